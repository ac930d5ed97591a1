#include "records/register/registerlistmodel.h"

#include "platform/errors.h"
#include "records/database.h"
#include "records/columnlengths.h"
#include "records/register/registerschema.h"

#include <QSqlQuery>
#include <algorithm>
#include <limits>

namespace {

constexpr int kPageRows = 64;
// Pages kept in memory: a few screens up and down the list.
constexpr int kKeptPages = 128;

} // namespace

RegisterListModel::RegisterListModel(QString table, QStringList columns, QObject *parent)
    : QSqlQueryModel(parent)
    , m_table(std::move(table))
    , m_columns(std::move(columns))
{
    m_read = columnlengths::cutSelectList(invoiceregister::declaredLengths(m_table), m_columns,
                                          columnlengths::kUndeclaredLimit);
}

int RegisterListModel::select(const QSqlDatabase &db, const QString &sortColumn, qint64 keep)
{
    if (!db.isOpen())
        throw DatabaseError(database::errorText(db, QStringLiteral("databáza nie je pripojená.")));
    const QString &key = m_columns.value(0);
    // One statement, so that the counts and the place agree with each other.
    // The kept row's place is counted from the bottom, where a new invoice
    // usually sorts: the rows after it; for an empty order value, the empty
    // ones before it (they come first).
    const QString counts = QStringLiteral("(SELECT count(*) FROM %1), (SELECT count(*) FROM %1 WHERE %2 IS NULL)")
                               .arg(m_table, sortColumn);
    // The order values are compared in the statement, as stored.
    QSqlQuery found;
    if (keep != 0) {
        found = database::exec(
            db,
            QStringLiteral("SELECT %1, own.%2 IS NULL, CASE WHEN own.%2 IS NULL "
                           "THEN (SELECT count(*) FROM %3 WHERE %2 IS NULL AND %4 < own.%4) "
                           "ELSE (SELECT count(*) FROM %3 WHERE %2 > own.%2) "
                           "+ (SELECT count(*) FROM %3 WHERE %2 = own.%2 AND %4 > own.%4) END "
                           "FROM %3 AS own WHERE own.%4 = ?")
                .arg(counts, sortColumn, m_table, key),
            {keep});
    }
    if (keep == 0 || !found.next()) {
        found = database::exec(db, QStringLiteral("SELECT ") + counts);
        found.next();
        keep = 0;
    }
    const qint64 rows = found.value(0).toLongLong();
    const qint64 emptyRows = found.value(1).toLongLong();
    Mark anchor;
    if (keep != 0) {
        const qint64 counted = found.value(3).toLongLong();
        anchor = {int(found.value(2).toBool() ? counted : rows - 1 - counted), keep};
    }
    found = QSqlQuery();
    if (rows > std::numeric_limits<int>::max())
        throw DatabaseError(database::errorText(db, QStringLiteral("zoznam má priveľa riadkov.")));

    beginResetModel();
    m_connection = db.connectionName();
    m_sortColumn = sortColumn;
    m_rows = int(rows);
    m_emptyRows = int(emptyRows);
    m_anchor = anchor.row >= 0 && anchor.row < m_rows ? anchor : Mark();
    m_pages.clear();
    m_recent.clear();
    endResetModel();
    return m_anchor.row;
}

void RegisterListModel::clear()
{
    beginResetModel();
    m_connection.clear();
    m_rows = 0;
    m_emptyRows = 0;
    m_anchor = Mark();
    m_pages.clear();
    m_recent.clear();
    endResetModel();
}

qint64 RegisterListModel::key(int row) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    return page(row / kPageRows).value(row % kPageRows).value(0).toLongLong();
}

int RegisterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RegisterListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RegisterListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return page(index.row() / kPageRows).value(index.row() % kPageRows).value(index.column());
}

QSqlDatabase RegisterListModel::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

const RegisterListModel::Page &RegisterListModel::page(int number) const
{
    const auto kept = m_pages.constFind(number);
    if (kept != m_pages.cend()) {
        m_recent.removeOne(number);
        m_recent.append(number);
        return *kept;
    }
    const int first = number * kPageRows;
    Page rows;
    try {
        rows = readRows(first, qMin(kPageRows, m_rows - first));
    } catch (const DatabaseError &) {
        // A grid cannot report while it paints: a page the file refuses (a
        // lock held past the wait) shows empty and is read again next time.
        static const Page none;
        return none;
    }
    if (m_recent.size() >= kKeptPages)
        m_pages.remove(m_recent.takeFirst());
    m_recent.append(number);
    return *m_pages.insert(number, rows);
}

RegisterListModel::Page RegisterListModel::readRows(int first, int count) const
{
    // From the top or the bottom of the list, or from a known row: whichever
    // passes over the fewest rows of the index to get there.
    int distance = 0;
    const Mark mark = nearestMark(first, count, distance);
    const int fromBottom = m_rows - first - count;
    if (mark.row >= 0 && first > distance && fromBottom > distance) {
        Page rows = readNear(mark, first, count);
        if (!rows.isEmpty())
            return rows;
    }
    return readFromEnd(first, count);
}

RegisterListModel::Page RegisterListModel::readFromEnd(int first, int count) const
{
    const int fromBottom = m_rows - first - count;
    if (first <= fromBottom)
        return query(QString(), {}, true, first, count);
    Page rows = query(QString(), {}, false, fromBottom, count);
    std::reverse(rows.begin(), rows.end());
    // Rows missing since the list was counted are missing at the top.
    while (rows.size() < count)
        rows.prepend({});
    return rows;
}

RegisterListModel::Page RegisterListModel::readNear(const Mark &mark, int first, int count) const
{
    if (mark.row < first)
        return readFrom(mark, true, false, first - mark.row - 1, count);
    const int before = qMin(mark.row, first + count) - first;
    Page rows = readFrom(mark, false, false, mark.row - (first + before), before);
    if (rows.isEmpty() && before > 0)
        return {};
    std::reverse(rows.begin(), rows.end());
    while (rows.size() < before)
        rows.prepend({});
    if (mark.row < first + count) {
        // The mark lies within: it and the rows after it follow.
        const Page after = readFrom(mark, true, true, 0, first + count - mark.row);
        if (after.isEmpty())
            return {};
        rows << after;
    }
    return rows;
}

RegisterListModel::Mark RegisterListModel::nearestMark(int first, int count, int &distance) const
{
    // Marks lie below the rows with an empty order value: a comparison with
    // an empty value would not follow the order.
    Mark best;
    if (first < m_emptyRows)
        return best;
    distance = std::numeric_limits<int>::max();
    const auto consider = [&](const Mark &mark) {
        if (mark.row < m_emptyRows || mark.key == 0)
            return;
        const int away = mark.row < first ? first - mark.row - 1
                         : mark.row >= first + count ? mark.row - (first + count) : 0;
        if (away < distance) {
            distance = away;
            best = mark;
        }
    };
    consider(m_anchor);
    for (auto kept = m_pages.cbegin(); kept != m_pages.cend(); ++kept) {
        // The page's row nearest to the rows wanted.
        const Page &rows = kept.value();
        const int start = kept.key() * kPageRows;
        const int row = start < first ? start + int(rows.size()) - 1 : start;
        const QVariantList &values = rows.value(row - start);
        if (!values.isEmpty())
            consider({row, values.value(0).toLongLong()});
    }
    return best;
}

RegisterListModel::Page RegisterListModel::readFrom(const Mark &mark, bool forward, bool inclusive, int skip,
                                                    int count) const
{
    // The mark's order value is taken from its stored row: it keeps its kind
    // and every byte. Rows with an empty order value fail the comparison and
    // are left out: they sort before every mark.
    const QString comparison = forward ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                                       : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
    return query(QStringLiteral("(%1.%2, %1.%3) %4 ((SELECT mark.%2 FROM %1 AS mark WHERE mark.%3 = ?), ?)")
                     .arg(m_table, m_sortColumn, m_columns[0], comparison),
                 {mark.key, mark.key}, forward, skip, count);
}

RegisterListModel::Page RegisterListModel::query(const QString &where, const QVariantList &values, bool forward,
                                                 int skip, int count) const
{
    if (count <= 0)
        return {};
    // The order names the table's columns: the values read may be cut.
    const QString direction = forward ? QString() : QStringLiteral(" DESC");
    QSqlQuery query = database::exec(
        database(),
        QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %2.%4%5, %2.%6%5 LIMIT %7 OFFSET %8")
            .arg(m_read, m_table,
                 where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where, m_sortColumn, direction, m_columns[0])
            .arg(count)
            .arg(skip),
        values);
    Page rows;
    while (query.next()) {
        QVariantList row;
        for (qsizetype c = 0; c < m_columns.size(); ++c)
            row << query.value(int(c));
        rows << row;
    }
    return rows;
}
