#pragma once

#include "platform/recordtablemodel.h"

// The customer list's rows. Each text is read cut to its column, so that a
// text another tool stored far beyond it is never taken whole into the grid
// or the side panel. A cut text is never written back: a change to a field
// whose stored text does not fit its column is refused, because storing
// what the user saw would drop the rest of it. The other fields of such a
// customer can still be changed, and the customer deleted. A typed text
// its column does not hold is refused as well.
class CustomerTableModel final : public RecordTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerTableModel)

public:
    CustomerTableModel(QObject *parent, const QSqlDatabase &db);

protected:
    QString selectStatement() const override;
    bool insertRowIntoTable(const QSqlRecord &values) override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;
};
