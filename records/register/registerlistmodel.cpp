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
// The longest text or blob, in bytes, kept as the place a read starts from.
constexpr int kMarkBytes = 1024;

// The order value in column as a mark holds it: its kind, then the number
// or the bytes of the text or blob ("long" and no bytes past kMarkBytes).
QString markColumns(const QString &column)
{
    return QStringLiteral("CASE WHEN typeof(%1) IN ('text', 'blob') AND length(CAST(%1 AS BLOB)) > %2 THEN 'long' "
                          "ELSE typeof(%1) END, "
                          "CASE WHEN typeof(%1) IN ('integer', 'real') THEN %1 "
                          "WHEN length(CAST(%1 AS BLOB)) <= %2 THEN CAST(%1 AS BLOB) END")
        .arg(column, QString::number(kMarkBytes));
}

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
                           "+ (SELECT count(*) FROM %3 WHERE %2 = own.%2 AND %4 > own.%4) END, %5 "
                           "FROM %3 AS own WHERE own.%4 = ?")
                .arg(counts, sortColumn, m_table, key, markColumns(QStringLiteral("own.") + sortColumn)),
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
        anchor = {int(found.value(2).toBool() ? counted : rows - 1 - counted), keep, found.value(4).toString(),
                  found.value(5)};
    }
    found = QSqlQuery();
    if (rows > std::numeric_limits<int>::max())
        throw DatabaseError(database::errorText(db, QStringLiteral("zoznam má priveľa riadkov.")));

    beginResetModel();
    m_connection = db.connectionName();
    m_sortColumn = sortColumn;
    m_readMark = markColumns(m_table + u'.' + sortColumn);
    m_rows = int(rows);
    m_emptyRows = int(emptyRows);
    m_anchor = anchor.row >= 0 && anchor.row < m_rows ? anchor : Mark();
    m_pages.clear();
    m_recent.clear();
    m_shown.clear();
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
    m_shown.clear();
    endResetModel();
}

qint64 RegisterListModel::key(int row) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    return page(row / kPageRows).rows.value(row % kPageRows).value(0).toLongLong();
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
    return page(index.row() / kPageRows).rows.value(index.row() % kPageRows).value(index.column());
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
    Rows rows;
    try {
        rows = readRows(first, qMin(kPageRows, m_rows - first));
    } catch (const DatabaseError &) {
        // A grid cannot report while it paints: a page the file refuses (a
        // lock held past the wait) shows empty and is read again next time.
        static const Page none;
        return none;
    }
    Page read;
    if (!rows.isEmpty()) {
        read.first = markOf(first, rows.constFirst());
        read.last = markOf(first + int(rows.size()) - 1, rows.constLast());
    }
    for (QVariantList &row : rows) {
        if (row.size() > m_columns.size())
            row.resize(m_columns.size());
    }
    read.rows = std::move(rows);
    if (m_recent.size() >= kKeptPages)
        forget(m_recent.takeFirst());
    m_recent.append(number);
    for (const QVariantList &row : std::as_const(read.rows)) {
        if (const qint64 key = row.value(0).toLongLong())
            ++m_shown[key];
    }
    return *m_pages.insert(number, std::move(read));
}

void RegisterListModel::forget(int number) const
{
    for (const QVariantList &row : m_pages.value(number).rows) {
        const auto shown = m_shown.find(row.value(0).toLongLong());
        if (shown != m_shown.end() && --*shown <= 0)
            m_shown.erase(shown);
    }
    m_pages.remove(number);
}

RegisterListModel::Mark RegisterListModel::markOf(int row, const QVariantList &values) const
{
    if (values.isEmpty())
        return {};
    const qsizetype kind = m_columns.size();
    return {row, values.value(0).toLongLong(), values.value(kind).toString(), values.value(kind + 1)};
}

bool RegisterListModel::holdsValue(const Mark &mark)
{
    static const QStringList kinds{QStringLiteral("integer"), QStringLiteral("real"), QStringLiteral("text"),
                                   QStringLiteral("blob")};
    return mark.key != 0 && kinds.contains(mark.kind);
}

bool RegisterListModel::usable(const Mark &mark) const
{
    // Marks lie below the rows with an empty order value: a comparison with
    // an empty value would not follow the order.
    return mark.row >= m_emptyRows && mark.row < m_rows && holdsValue(mark);
}

RegisterListModel::Rows RegisterListModel::readRows(int first, int count) const
{
    // From the top or the bottom of the list, or from a known row: whichever
    // passes over the fewest rows of the index to get there. A known row
    // next to the rows wins over an end as near: the list goes on from what
    // it showed, also where another copy moved a row meanwhile.
    int distance = 0;
    const Mark mark = nearestMark(first, count, distance);
    const int fromBottom = m_rows - first - count;
    if (mark.row >= 0 && first >= distance && fromBottom >= distance) {
        Rows rows = readNear(mark, first, count);
        if (!rows.isEmpty())
            return rows;
    }
    return readFromEnd(first, count);
}

RegisterListModel::Rows RegisterListModel::readFromEnd(int first, int count) const
{
    const int fromBottom = m_rows - first - count;
    if (first <= fromBottom)
        return query(QString(), {}, true, first, count);
    Rows rows = query(QString(), {}, false, fromBottom, count);
    std::reverse(rows.begin(), rows.end());
    // Rows missing since the list was counted are missing at the top.
    while (rows.size() < count)
        rows.prepend({});
    return rows;
}

RegisterListModel::Rows RegisterListModel::readNear(const Mark &mark, int first, int count) const
{
    if (mark.row < first)
        return readFrom(mark, true, false, first - mark.row - 1, count);
    const int before = qMin(mark.row, first + count) - first;
    Rows rows = readFrom(mark, false, false, mark.row - (first + before), before);
    if (rows.isEmpty() && before > 0)
        return {};
    std::reverse(rows.begin(), rows.end());
    while (rows.size() < before)
        rows.prepend({});
    if (mark.row < first + count) {
        // The mark lies within: it and the rows after it follow.
        const Rows after = readFrom(mark, true, true, 0, first + count - mark.row);
        if (after.isEmpty())
            return {};
        rows << after;
    }
    return rows;
}

RegisterListModel::Mark RegisterListModel::nearestMark(int first, int count, int &distance) const
{
    // No mark lies among the rows with an empty order value at the top.
    Mark best;
    if (first < m_emptyRows)
        return best;
    distance = std::numeric_limits<int>::max();
    const auto consider = [&](const Mark &mark) {
        if (!usable(mark))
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
        consider(kept.key() * kPageRows < first ? kept->last : kept->first);
    }
    return best;
}

RegisterListModel::Rows RegisterListModel::readFrom(const Mark &mark, bool forward, bool inclusive, int skip,
                                                    int count) const
{
    // An invoice another copy moved after the list showed it stays at the
    // place it was shown at: where it is read again, it is passed over and
    // the rows go on past it.
    Rows rows;
    Mark from = mark;
    while (count > 0) {
        const Rows read = readPast(from, forward, inclusive, skip, count);
        for (const QVariantList &row : read) {
            if (!m_shown.contains(row.value(0).toLongLong())) {
                rows << row;
                --count;
            }
        }
        if (read.isEmpty() || count == 0)
            break;
        from = markOf(-1, read.constLast());
        if (!holdsValue(from))
            break;
        inclusive = false;
        skip = 0;
    }
    return rows;
}

RegisterListModel::Rows RegisterListModel::readPast(const Mark &mark, bool forward, bool inclusive, int skip,
                                                    int count) const
{
    // The mark's order value as it was read, of its kind and with every
    // byte. Rows with an empty order value fail the comparison and are left
    // out: they sort before every mark.
    QString value = QStringLiteral("?");
    QVariantList values;
    const bool empty = mark.value.toByteArray().isEmpty();
    if (mark.kind == QLatin1String("text")) {
        // A text from its bytes; the unary plus takes away the affinity of
        // the cast, so that the column's values are compared as stored.
        value = empty ? QStringLiteral("''") : QStringLiteral("+CAST(? AS TEXT)");
    } else if (mark.kind == QLatin1String("blob") && empty) {
        value = QStringLiteral("x''");
    }
    if (value.contains(u'?'))
        values << mark.value;
    values << mark.key;
    const QString comparison = forward ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                                       : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
    return query(QStringLiteral("(%1.%2, %1.%3) %4 (%5, ?)").arg(m_table, m_sortColumn, m_columns[0], comparison, value),
                 values, forward, skip, count);
}

RegisterListModel::Rows RegisterListModel::query(const QString &where, const QVariantList &values, bool forward,
                                                 int skip, int count) const
{
    if (count <= 0)
        return {};
    // The order names the table's columns: the values read may be cut.
    const QString direction = forward ? QString() : QStringLiteral(" DESC");
    QSqlQuery query = database::exec(
        database(),
        QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %2.%4%5, %2.%6%5 LIMIT %7 OFFSET %8")
            .arg(m_read + QStringLiteral(", ") + m_readMark, m_table,
                 where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where, m_sortColumn, direction, m_columns[0])
            .arg(count)
            .arg(skip),
        values);
    Rows rows;
    const qsizetype read = m_columns.size() + 2;
    while (query.next()) {
        QVariantList row;
        for (qsizetype c = 0; c < read; ++c)
            row << query.value(int(c));
        rows << row;
    }
    return rows;
}
