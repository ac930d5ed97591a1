#include "records/customers/customertablemodel.h"

#include "platform/errors.h"
#include "records/columnlengths.h"
#include "records/customers/customerlist.h"

#include <QSqlRecord>

CustomerTableModel::CustomerTableModel(QObject *parent, const QSqlDatabase &db)
    : RecordTableModel(parent, db)
{
    setTable(customerlist::kTable);
}

QString CustomerTableModel::selectStatement() const
{
    return columnlengths::cutSelectStatement(*this, customerlist::declaredLengths(), orderByClause());
}

bool CustomerTableModel::updateRowInTable(int row, const QSqlRecord &values)
{
    try {
        customerlist::requireStoredLengths(database(), record(row).value(QStringLiteral("Cislo")).toLongLong(),
                                           columnlengths::writtenColumns(values),
                                           QStringLiteral("Odberateľa nie je možné zmeniť"));
    } catch (const AppError &error) {
        return refuse(error.message());
    }
    return RecordTableModel::updateRowInTable(row, values);
}
