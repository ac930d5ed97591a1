// Reading a stored invoice back for the main window, and the register
// window's commands on one stored invoice.

#include "records/register/register.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "records/database.h"
#include "records/register/registerschema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace invoiceregister {

namespace {

using registercolumns::Column;
using registercolumns::Kind;

// Turns one stored FAKTURY value into the variant that a control of its kind takes. A Check is
// true only for a stored 1. A WholeText goes through a 64-bit whole number before numbers::toText.
// The switch names every Kind, so the final return of the value unchanged is reached only for a
// value outside the enum.
QVariant loadedValue(const Column &column, const QVariant &stored)
{
    switch (column.kind) {
    case Kind::Text:
    case Kind::NoteLine:
        return stored.toString();
    case Kind::Check:
        return stored.toInt() == 1;
    case Kind::Date:
        return database::dateFromValue(stored);
    case Kind::ItemIndex:
    case Kind::SpinValue:
    case Kind::IssueState:
        return stored.toInt();
    case Kind::WholeText:
        return numbers::toText(stored.toLongLong());
    case Kind::Rate:
        return stored.toDouble();
    }
    return stored;
}

// Used for item cells held as decimals (Pocet, Cena_MJ, Zaloha), which are shown as text through a
// double.
QString generalText(const QVariant &stored)
{
    return numbers::toText(stored.toDouble());
}

// Used for whole-number item cells (DPH, ZLAVA), which are read as a 64-bit integer before being
// turned into text.
QString wholeText(const QVariant &stored)
{
    return numbers::toText(stored.toLongLong());
}

} // namespace

// The value sits at the entry's offset within header(), because load appends one value per header
// entry in that same order. A name that header() does not hold, compared without case, gives an
// empty string.
QString LoadedInvoice::value(const char *column) const
{
    const Column *entry = registercolumns::find(QLatin1String(column));
    if (!entry)
        return {};
    const auto columns = registercolumns::header();
    return header.value(entry - columns.data()).toString();
}

LoadedInvoice load(const QSqlDatabase &db, qint64 id)
{
    requireStoredLengths(db, id);
    LoadedInvoice invoice;
    // The texts are within their columns now; a column that declares no
    // length, or one another tool added, may still hold any size.
    QStringList columns;
    for (const Column &column : registercolumns::header())
        columns << QLatin1String(column.column);
    QSqlQuery row = database::exec(
        db,
        QStringLiteral("SELECT %1 FROM FAKTURY WHERE ID_FAKTURY = ?")
            .arg(columnlengths::cutSelectList(declaredLengths(QStringLiteral("FAKTURY")), columns,
                                                columnlengths::kUndeclaredLimit)),
        {id});
    // No row for id means no invoice with that key is stored. This is thrown as DatabaseError
    // carrying the connection's error text.
    if (!row.next())
        throw DatabaseError(database::errorText(db, QStringLiteral("faktúra %1 sa v zozname nenašla.").arg(id)));
    const QSqlRecord record = row.record();
    // Appending in header() order keeps invoice.header[i] paired with header()[i], which is what
    // value() relies on.
    for (const Column &column : registercolumns::header())
        invoice.header << loadedValue(column, record.value(QLatin1String(column.column)));

    // Built once per process: the eight item columns, then Typ. Typ is therefore result column 8,
    // which is read below as the item's kind.
    static const QStringList itemColumns = [] {
        QStringList names;
        for (const char *column : registercolumns::kItemColumns)
            names << QLatin1String(column);
        return names << QStringLiteral("Typ");
    }();
    // Reads at most kMaxItemRows (30) items, in the order of their keys. The columns are cut to
    // their declared lengths in the same way as the header.
    QSqlQuery items = database::exec(
        db,
        QStringLiteral("SELECT %1 FROM Polozky WHERE ID_Faktury = ? ORDER BY ID_Polozky LIMIT %2")
            .arg(columnlengths::cutSelectList(declaredLengths(QStringLiteral("Polozky")), itemColumns,
                                                columnlengths::kUndeclaredLimit),
                 QString::number(registercolumns::kMaxItemRows)),
        {id});
    while (items.next()) {
        LoadedItem item;
        item.cells = {items.value(0).toString(), items.value(1).toString(), generalText(items.value(2)),
                      items.value(3).toString(),  generalText(items.value(4)), wholeText(items.value(5)),
                      generalText(items.value(6)), wholeText(items.value(7))};
        item.kind = items.value(8).toInt();
        invoice.items << item;
    }
    return invoice;
}

// Sets the state to 2 and clears the payment date in one statement, so the two never disagree.
void cancelInvoice(const QSqlDatabase &db, qint64 id)
{
    database::exec(db, QStringLiteral("UPDATE FAKTURY SET Vystavena = 2, DATUM_UHRADY = NULL WHERE ID_FAKTURY = ?"), {id});
}

// Stores the payment date and state 3 together.
void setPaymentDate(const QSqlDatabase &db, qint64 id, const QDate &date)
{
    database::exec(db, QStringLiteral("UPDATE FAKTURY SET DATUM_UHRADY = ?, Vystavena = 3 WHERE ID_FAKTURY = ?"),
                   {database::dateValue(date), id});
}

// Reverses setPaymentDate: state 1, no payment date.
void removePaymentDate(const QSqlDatabase &db, qint64 id)
{
    database::exec(db, QStringLiteral("UPDATE FAKTURY SET Vystavena = 1, DATUM_UHRADY = NULL WHERE ID_FAKTURY = ?"), {id});
}

// Updates only while the stored state (NULL counted as 0) is below 2 and differs from state.
// Example: stored NULL with state 1 gives 0 < 2 and 0 ≠ 1, so one row is updated and the call
// returns true. Stored 1 with state 1, or stored 2 or 3, updates nothing and returns false.
bool setIssueState(const QSqlDatabase &db, qint64 id, int state)
{
    const QSqlQuery update = database::exec(
        db,
        QStringLiteral("UPDATE FAKTURY SET Vystavena = ? WHERE ID_FAKTURY = ? AND COALESCE(Vystavena, 0) < 2 "
                       "AND COALESCE(Vystavena, 0) <> ?"),
        {state, id, state});
    return update.numRowsAffected() > 0;
}

void deleteInvoice(const QSqlDatabase &db, qint64 id)
{
    database::exec(db, QStringLiteral("DELETE FROM FAKTURY WHERE ID_FAKTURY = ?"), {id});
}

// The count and the sum come from one statement, so they agree. SQLite's total() gives 0.0 where
// sum() would give NULL, and rows at state 2 add 0. Example: Uhrada 100 at state 1 plus 50 at
// state 2 gives 100.0. An empty table gives nullopt instead of 0.
std::optional<double> totalDue(const QSqlDatabase &db)
{
    QSqlQuery query = database::exec(
        db, QStringLiteral("SELECT count(*), total(CASE WHEN Vystavena = 2 THEN 0 ELSE Uhrada END) FROM FAKTURY"));
    if (!query.next() || query.value(0).toLongLong() == 0)
        return std::nullopt;
    return query.value(1).toDouble();
}

} // namespace invoiceregister
