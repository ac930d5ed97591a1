/*
 * Hooks the overview model's select and row update. Selects cut each text to its declared length.
 * Before a row is written, columnlengths checks the written columns against the stored texts. A
 * refusal is kept as an exception and reported to Qt as a statement error, so the submit fails.
 * throwRefusal then rethrows it.
 */
#include "records/register/overviewmodel.h"

#include "platform/errors.h"
#include "records/columnlengths.h"
#include "records/register/registerschema.h"

#include <QSqlError>
#include <QSqlRecord>

#include <utility>

void OverviewModel::throwRefusal()
{
    // The exchange clears the refusal, so it is thrown once only.
    if (m_refusal)
        std::rethrow_exception(std::exchange(m_refusal, nullptr));
}

QString OverviewModel::selectStatement() const
{
    return columnlengths::cutSelectStatement(*this, invoiceregister::declaredLengths(QStringLiteral("FAKTURY")),
                                             orderByClause(), columnlengths::kUndeclaredLimit);
}

bool OverviewModel::updateRowInTable(int row, const QSqlRecord &values)
{
    // Cleared first so that a refusal from an earlier submit is not reported after this one
    // succeeds.
    m_refusal = nullptr;
    try {
        columnlengths::requireStored(database(), columnlabels::Table::Faktury,
                                     invoiceregister::declaredLengths(QStringLiteral("FAKTURY")),
                                     columnlengths::writtenColumns(values), QStringLiteral("FAKTURY WHERE ID_FAKTURY = ?"),
                                     {record(row).value(QStringLiteral("ID_FAKTURY"))},
                                     QStringLiteral("Zmenu faktúry nie je možné uložiť"));
    } catch (const AppError &error) {
        m_refusal = std::current_exception();
        setLastError(QSqlError(QString(), error.message(), QSqlError::StatementError));
        return false;
    }
    return QSqlTableModel::updateRowInTable(row, values);
}
