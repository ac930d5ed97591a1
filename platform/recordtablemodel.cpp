#include "platform/recordtablemodel.h"

#include <QSqlDriver>
#include <QSqlRecord>

RecordTableModel::RecordTableModel(QObject *parent, const QSqlDatabase &db)
    : QSqlTableModel(parent, db)
{
    setEditStrategy(QSqlTableModel::OnRowChange);
}

void RecordTableModel::setSortWithKey(const QString &column, const QString &keyColumn)
{
    m_sortColumn = column;
    m_keyColumn = keyColumn;
}

void RecordTableModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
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
    return QStringLiteral("ORDER BY %1, %2")
        .arg(driver->escapeIdentifier(m_sortColumn, QSqlDriver::FieldName),
             driver->escapeIdentifier(m_keyColumn, QSqlDriver::FieldName));
}

bool RecordTableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // Only one new row at a time is pending, as in the lists' grids.
    if (!submit())
        return false;
    if (!QSqlTableModel::insertRows(row, count, parent))
        return false;
    m_newRow = row;
    return true;
}

bool RecordTableModel::newRowUntouched() const
{
    if (m_newRow < 0 || m_newRow >= rowCount())
        return false;
    for (int column = 0; column < columnCount(); ++column) {
        if (isDirty(index(m_newRow, column)) && !data(index(m_newRow, column)).isNull())
            return false;
    }
    return true;
}

bool RecordTableModel::submit()
{
    if (newRowUntouched()) {
        const int row = m_newRow;
        m_newRow = -1;
        revertRow(row);
        return true;
    }
    const bool stored = QSqlTableModel::submit();
    if (stored)
        m_newRow = -1;
    return stored;
}

void RecordTableModel::revert()
{
    m_newRow = -1;
    QSqlTableModel::revert();
}
