#pragma once

#include <QSqlTableModel>

#include <exception>

// The current invoice's header for the register window's overview panel:
// each text read cut to its column, so that a text another tool stored far
// beyond it is never taken whole. Only the fields the user changed are
// written, and a change to a field whose stored text does not fit its
// column (longer than it holds, or holding a NUL) is refused: the panel showed the text cut, and writing what the
// user saw would drop the rest of it.
class OverviewModel final : public QSqlTableModel
{
public:
    using QSqlTableModel::QSqlTableModel;

    // Throws why the last submit refused the row (ConversionError, or
    // DatabaseError when the file refused the measure), if it did.
    void throwRefusal();

protected:
    QString selectStatement() const override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;

private:
    std::exception_ptr m_refusal;
};
