/*
 * Extends QSqlTableModel so that rows are stored one at a time, an untouched new row is dropped, a
 * required column is checked, and every refused write is reported through refused(). Writes reach
 * the table only through the protected overrides. hasRequired checks the row first, and reported
 * turns a failed statement into a message. insertRows submits any pending row before adding one
 * and remembers the new row in m_newRow. submit reverts that row when no column holds visible
 * text. select reads every row so that no query stays open on the file.
 */
#include "platform/recordtablemodel.h"

#include "platform/readtoend.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

RecordTableModel::RecordTableModel(QObject *parent, const QSqlDatabase &db)
    : QSqlTableModel(parent, db)
{
    // OnRowChange writes a row when the view moves to another row. This is why insertRows can rely
    // on submit to settle the previous row.
    setEditStrategy(QSqlTableModel::OnRowChange);
}

void RecordTableModel::setSortWithKey(const QString &column, const QString &keyColumn)
{
    m_sortColumn = column;
    m_keyColumn = keyColumn;
}

void RecordTableModel::setRequired(const QString &column, const QString &message)
{
    m_requiredColumn = column;
    m_requiredMessage = message;
}

void RecordTableModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    // Only the columns given here answer the alignment role; the others fall through to the base
    // model.
    m_alignments.insert(column, alignment);
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole && m_alignments.contains(index.column()))
        return QVariant::fromValue(m_alignments.value(index.column()));
    return QSqlTableModel::data(index, role);
}

QString RecordTableModel::orderByClause() const
{
    if (m_sortColumn.isEmpty())
        return QSqlTableModel::orderByClause();
    const QSqlDriver *driver = database().driver();
    // Both names are escaped by the driver. Rows with equal values in the sort column are then
    // ordered by the key column, so their order stays the same from one select to the next.
    return QStringLiteral("ORDER BY %1, %2")
        .arg(driver->escapeIdentifier(m_sortColumn, QSqlDriver::FieldName),
             driver->escapeIdentifier(m_keyColumn, QSqlDriver::FieldName));
}

bool RecordTableModel::select()
{
    if (!QSqlTableModel::select())
        return false;
    // Without this the model reads rows lazily, and its query keeps a statement open on the file.
    readToEnd(*this);
    m_rowsRead = true;
    return true;
}

bool RecordTableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // Only one new row at a time is pending, as in the lists' grids.
    if (!submit())
        return false;
    // submit refuses when the pending row cannot be stored, and then no new row is added on top of
    // it.
    if (!QSqlTableModel::insertRows(row, count, parent))
        return false;
    // The persistent index follows the new row if rows above it are added or removed before it is
    // submitted.
    m_newRow = QPersistentModelIndex(index(row, 0));
    return true;
}

bool RecordTableModel::newRowUntouched() const
{
    if (!m_newRow.isValid())
        return false;
    const QSqlRecord values = record(m_newRow.row());
    for (int column = 0; column < values.count(); ++column) {
        // A column counts as touched only when it holds something besides blanks, so a cell of
        // spaces still leaves the row untouched.
        if (!values.isNull(column) && !values.value(column).toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

bool RecordTableModel::submit()
{
    if (newRowUntouched()) {
        const int row = m_newRow.row();
        m_newRow = QPersistentModelIndex();
        // Reverting an inserted row removes it from the model, so the base submit finds nothing of
        // it to store.
        revertRow(row);
    }
    return QSqlTableModel::submit();
}

bool RecordTableModel::hasRequired(const QSqlRecord &values)
{
    if (m_requiredColumn.isEmpty() || !values.value(m_requiredColumn).toString().trimmed().isEmpty())
        return true;
    return refuse(m_requiredMessage);
}

bool RecordTableModel::refuse(const QString &message)
{
    // An empty driver text with the message as database text means reported and callers of
    // lastError read the message itself.
    setLastError(QSqlError(QString(), message, QSqlError::StatementError));
    emit refused(message);
    return false;
}

bool RecordTableModel::reported(bool stored)
{
    if (!stored) {
        const QSqlError error = lastError();
        // The database's own text is preferred; the whole error text is used when the database
        // gave none.
        const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        // Without describeError the raw text reaches the user.
        emit refused(describeError ? describeError(text) : text);
    }
    return stored;
}

bool RecordTableModel::insertRowIntoTable(const QSqlRecord &values)
{
    // The && order means a row missing its required column never reaches the database. refuse has
    // already emitted refused(), so it is not reported twice.
    return hasRequired(values) && reported(QSqlTableModel::insertRowIntoTable(values));
}

bool RecordTableModel::updateRowInTable(int row, const QSqlRecord &values)
{
    // values holds only the changed columns: the name is checked as the row
    // will be.
    return hasRequired(record(row)) && reported(QSqlTableModel::updateRowInTable(row, values));
}

bool RecordTableModel::deleteRowFromTable(int row)
{
    return reported(QSqlTableModel::deleteRowFromTable(row));
}
