/*
 * Checks the customer grid's reads and writes against the column sizes of Zoznam. Reading goes
 * through a SELECT that cuts each text to its declared length. Inserts test the typed values,
 * updates also the stored ones, and a failed test is handed to the base model as a refusal instead
 * of a write.
 */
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
    // Texts are cut to the lengths parsed from createTableSql, and the rows keep the model's sort
    // clause.
    return columnlengths::cutSelectStatement(*this, customerlist::declaredLengths(), orderByClause(),
                                             columnlengths::kUndeclaredLimit);
}

namespace {

// Throws ConversionError for a typed text its column does not hold.
void requireTypedLengths(const QSqlRecord &values, const QString &what)
{
    // Only the columns this record writes are checked, so an untouched field does not block the
    // row.
    const QStringList columns = columnlengths::writtenColumns(values);
    QStringList texts;
    for (const QString &column : columns)
        texts << values.value(column).toString();
    customerlist::requireDeclaredLengths(columns, texts, what);
}

} // namespace

bool CustomerTableModel::insertRowIntoTable(const QSqlRecord &values)
{
    try {
        requireTypedLengths(values, QStringLiteral("Odberateľa nie je možné uložiť"));
    } catch (const AppError &error) {
        // The refusal's result is returned and the base insert never runs, so nothing reaches the
        // file.
        return refuse(error.message());
    }
    return RecordTableModel::insertRowIntoTable(values);
}

bool CustomerTableModel::updateRowInTable(int row, const QSqlRecord &values)
{
    try {
        const QString what = QStringLiteral("Odberateľa nie je možné zmeniť");
        // The stored texts are measured before the typed ones: a field already longer than its
        // column is refused even when the typed text fits, because the user saw only its cut form.
        customerlist::requireStoredLengths(database(), record(row).value(QStringLiteral("Cislo")).toLongLong(),
                                           columnlengths::writtenColumns(values), what);
        requireTypedLengths(values, what);
    } catch (const AppError &error) {
        return refuse(error.message());
    }
    return RecordTableModel::updateRowInTable(row, values);
}
