#include "records/register/registerlistmodel.h"

#include "platform/errors.h"
#include "records/database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int kPageRows = 256;
// Pages kept in memory: a few screens up and down the list.
constexpr int kKeptPages = 32;

} // namespace

RegisterListModel::RegisterListModel(QString table, QStringList columns, QObject *parent)
    : QSqlQueryModel(parent)
    , m_table(std::move(table))
    , m_columns(std::move(columns))
{
}

void RegisterListModel::select(const QSqlDatabase &db, const QString &orderBy)
{
    QList<qint64> keys;
    {
        // Forward only: the keys are not kept twice.
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!db.isOpen() || !query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(m_columns.value(0), m_table, orderBy)))
            throw DatabaseError(database::errorText(db, db.isOpen() ? query.lastError().databaseText()
                                                                    : QStringLiteral("databáza nie je pripojená.")));
        while (query.next())
            keys << query.value(0).toLongLong();
        if (query.lastError().isValid())
            throw DatabaseError(database::errorText(db, query.lastError().databaseText()));
    }
    beginResetModel();
    m_connection = db.connectionName();
    m_keys = std::move(keys);
    m_pages.clear();
    m_recent.clear();
    endResetModel();
}

void RegisterListModel::clear()
{
    beginResetModel();
    m_connection.clear();
    m_keys.clear();
    m_pages.clear();
    m_recent.clear();
    endResetModel();
}

int RegisterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

int RegisterListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RegisterListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_keys.size() || index.column() >= m_columns.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (index.column() == 0)
        return m_keys[index.row()];
    return page(index.row() / kPageRows).value(index.row() % kPageRows).value(index.column());
}

const RegisterListModel::Page &RegisterListModel::page(int number) const
{
    const auto kept = m_pages.constFind(number);
    if (kept != m_pages.cend()) {
        m_recent.removeOne(number);
        m_recent.append(number);
        return *kept;
    }
    const qsizetype first = qsizetype(number) * kPageRows;
    const qsizetype count = qMin<qsizetype>(kPageRows, m_keys.size() - first);
    QVariantList keys;
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i) {
        keys << m_keys[first + i];
        marks << QStringLiteral("?");
    }
    QHash<qint64, QVariantList> byKey;
    try {
        const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        QSqlQuery query = database::exec(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                                                   .arg(m_columns.join(QStringLiteral(", ")), m_table, m_columns[0],
                                                        marks.join(u',')),
                                         keys);
        while (query.next()) {
            QVariantList values;
            for (qsizetype c = 0; c < m_columns.size(); ++c)
                values << query.value(int(c));
            byKey.insert(values[0].toLongLong(), values);
        }
    } catch (const DatabaseError &) {
        // A grid cannot report while it paints: a page the file refuses (a
        // lock held past the wait) shows empty and is read again next time.
        static const Page none;
        return none;
    }
    // A row another program removed meanwhile shows empty.
    Page rows;
    for (const QVariant &key : std::as_const(keys))
        rows << byKey.value(key.toLongLong());
    if (m_recent.size() >= kKeptPages)
        m_pages.remove(m_recent.takeFirst());
    m_recent.append(number);
    return *m_pages.insert(number, rows);
}
