// Storing an invoice in the register: the conversion of every value first,
// then the number lookup, the first store or the overwrite, the invoicing
// movements and the recalculation, all in one transaction.

#include "records/register/register.h"

#include "page/amounts.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/shortdate.h"
#include "records/columnlabels.h"
#include "records/columnlengths.h"
#include "records/database.h"
#include "records/register/registerschema.h"
#include "records/register/storedinvoicepage.h"

#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <optional>

namespace invoiceregister {

namespace {

using registercolumns::Column;
using registercolumns::Kind;

// A field as the main window labels it.
QString fieldTitle(const Column &column)
{
    // The label comes from columnlabels for the FAKTURY column, so messages name the field as the
    // window shows it.
    return columnlabels::of(columnlabels::Table::Faktury, QLatin1String(column.column));
}

// A column of the item grid by its title.
QString itemTitle(int col)
{
    return columnlabels::of(columnlabels::Table::Polozky, QLatin1String(registercolumns::kItemColumns[col]));
}

// Both convert and recalculate refuse with this text, so a zero rate is stopped before the store
// and again when the amounts are computed.
const QString kZeroRate = QStringLiteral("Faktúra je v inej mene s kurzom 0: sumy sa nedajú prepočítať na eurá.");

// Adds the sentence that nothing was stored and throws ConversionError, which store does not catch
// or wrap.
[[noreturn]] void refuse(const QString &what)
{
    throw ConversionError(what + QStringLiteral(" Faktúra nebola uložená do zoznamu."));
}

// A QVariant that has a type but no value binds as SQL NULL in a text column.
QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

QVariant nullInteger()
{
    return QVariant(QMetaType::fromType<qlonglong>());
}

// A blank or whitespace-only text stores NULL; any other text that parseDateLenient cannot read
// refuses the whole invoice, naming the field and the text.
QVariant convertDate(const Column &column, const QString &text)
{
    if (text.trimmed().isEmpty())
        return nullText();
    const QDate date = parseDateLenient(text);
    if (!date.isValid())
        refuse(QStringLiteral("%1 „%2“ nie je platný dátum.").arg(fieldTitle(column), text));
    return database::dateValue(date);
}

// Only an exactly empty text gives NULL; " " goes on to tryToInt64. For VARIABILNY_S, "3000000000"
// parses as a 64-bit value but exceeds 2147483647 and is refused.
QVariant convertWholeText(const Column &column, const QString &text)
{
    if (text.isEmpty())
        return nullInteger();
    qint64 value = 0;
    if (!numbers::tryToInt64(text, value))
        refuse(QStringLiteral("%1 „%2“ nie je celé číslo.").arg(fieldTitle(column), text));
    // The variable symbol is kept as a signed 32-bit number.
    if (QLatin1String(column.column) == QLatin1String("VARIABILNY_S")
        && (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()))
        refuse(QStringLiteral("Variabilný symbol %1 je mimo povoleného rozsahu (od -2147483648 do 2147483647).")
                   .arg(text));
    return value;
}

// The register holds no text that does not fit its column, so that a load
// never meets one.
void requireFits(const QString &text, int limit, const QString &field)
{
    // misfit returns an empty text when the value fits, and otherwise the reason used for the
    // refusal.
    if (const QString why = columnlengths::misfit(field, text, limit); !why.isEmpty())
        refuse(why);
}

QVariant convertHeaderValue(const Column &column, const QVariant &raw)
{
    // Text and NoteLine are checked against FAKTURY's byte limit, Check becomes 1 or 0, Date and
    // WholeText may become NULL, and the raw value is returned for any kind outside the switch.
    switch (column.kind) {
    case Kind::Text:
    case Kind::NoteLine:
        requireFits(raw.toString(), byteLimit(QStringLiteral("FAKTURY"), QLatin1String(column.column)),
                    QStringLiteral("Pole „%1“").arg(fieldTitle(column)));
        return raw.toString();
    case Kind::Check:
        return raw.toBool() ? 1 : 0;
    case Kind::Date:
        return convertDate(column, raw.toString());
    case Kind::ItemIndex:
    case Kind::SpinValue:
    case Kind::IssueState:
        return raw.toInt();
    case Kind::WholeText:
        return convertWholeText(column, raw.toString());
    case Kind::Rate:
        return raw.toDouble();
    }
    return raw;
}

[[noreturn]] void refuseCell(int row, int col, const QString &text, const QString &expected)
{
    // The row number is the 1-based one that convert passes in.
    refuse(QStringLiteral("Položka v riadku %1, stĺpec „%2“: „%3“ %4.")
               .arg(row)
               .arg(itemTitle(col), text, expected));
}

QVariant decimalCell(const GridRow &row, int rowNumber, int col)
{
    double value = 0;
    if (!numbers::tryToDouble(row.cells[col], value))
        refuseCell(rowNumber, col, row.cells[col], QStringLiteral("nie je číslo"));
    return value;
}

QVariant wholeCell(const GridRow &row, int rowNumber, int col)
{
    qint32 value = 0;
    if (!numbers::tryToInt32(row.cells[col], value))
        refuseCell(rowNumber, col, row.cells[col], QStringLiteral("nie je celé číslo"));
    return value;
}

// Kod, Nazov, Pocet, MJ, Cena_MJ, DPH, Zaloha, ZLAVA, Typ.
QVariantList convertItem(const GridRow &row, int rowNumber)
{
    // Kod, Nazov and MJ (cells 0, 1 and 3) are checked for length on every row, text lines
    // included.
    const ItemCells &c = row.cells;
    for (int col : {0, 1, 3})
        requireFits(c[col], byteLimit(QStringLiteral("Polozky"), QLatin1String(registercolumns::kItemColumns[col])),
                    QStringLiteral("Položka v riadku %1, stĺpec „%2“,").arg(rowNumber).arg(itemTitle(col)));
    // A row without a code stores its name only; its other cells are not parsed, so any text left
    // in them cannot refuse the invoice.
    if (c[0].isEmpty()) // a text line: its name, the rest at the column defaults
        return {nullText(), c[1], QVariant(QMetaType::fromType<double>()), nullText(), 0.0, 0, 0.0, nullInteger(), 0};
    // The order matches kItemColumns and updateItem's SET list; row.kind becomes Typ.
    return {c[0], c[1], decimalCell(row, rowNumber, 2), c[3], decimalCell(row, rowNumber, 4),
            wholeCell(row, rowNumber, 5), decimalCell(row, rowNumber, 6), wholeCell(row, rowNumber, 7), row.kind};
}

// The names are in the order of registercolumns::header(), which is the order convert fills
// invoice.header, so names and values pair up.
QString headerColumnList()
{
    QStringList names;
    for (const Column &column : registercolumns::header())
        names << QLatin1String(column.column);
    return names.join(QStringLiteral(", "));
}

// For example, a count of 3 gives "?, ?, ?".
QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return marks.join(QStringLiteral(", "));
}

qint64 insertHeader(const QSqlDatabase &db, const InvoiceRecord &invoice)
{
    const QSqlQuery query = database::exec(
        db,
        QStringLiteral("INSERT INTO FAKTURY (%1) VALUES (%2)")
            .arg(headerColumnList(), placeholders(invoice.header.size())),
        invoice.header);
    // The returned number is the new row's ID_FAKTURY, used for its items and the recalculation.
    return query.lastInsertId().toLongLong();
}

void updateHeader(const QSqlDatabase &db, qint64 id, const InvoiceRecord &invoice)
{
    QStringList assignments;
    for (const Column &column : registercolumns::header())
        assignments << QLatin1String(column.column) + QStringLiteral(" = ?");
    // The id goes last to bind the WHERE placeholder after all the SET values.
    QVariantList values = invoice.header;
    values << id;
    database::exec(db, QStringLiteral("UPDATE FAKTURY SET %1 WHERE ID_FAKTURY = ?").arg(assignments.join(QStringLiteral(", "))),
                   values);
}

// Must list the columns in the order convertItem builds each item.
const QString kItemColumns = QStringLiteral("Kod, Nazov, Pocet, MJ, Cena_MJ, DPH, Zaloha, ZLAVA, Typ");

void insertItem(const QSqlDatabase &db, qint64 id, const QVariantList &item)
{
    QVariantList values{id};
    values << item;
    // With the id first there are 10 values, so 10 placeholders are made.
    database::exec(db, QStringLiteral("INSERT INTO Polozky (ID_Faktury, %1) VALUES (%2)").arg(kItemColumns, placeholders(values.size())),
                   values);
}

void updateItem(const QSqlDatabase &db, qint64 itemId, const QVariantList &item)
{
    QVariantList values = item;
    values << itemId;
    database::exec(db,
                   QStringLiteral("UPDATE Polozky SET Kod = ?, Nazov = ?, Pocet = ?, MJ = ?, Cena_MJ = ?, DPH = ?, "
                                  "Zaloha = ?, ZLAVA = ?, Typ = ? WHERE ID_Polozky = ?"),
                   values);
}

// Ascending ID order is the order in which overwriteItems pairs stored rows with the new items.
QList<qint64> storedItemIds(const QSqlDatabase &db, qint64 id)
{
    QList<qint64> ids;
    QSqlQuery query = database::exec(
        db, QStringLiteral("SELECT ID_Polozky FROM Polozky WHERE ID_Faktury = ? ORDER BY ID_Polozky"), {id});
    while (query.next())
        ids << query.value(0).toLongLong();
    return ids;
}

// The items rewritten in place, new ones appended, the surplus deleted
// from the end.
void overwriteItems(const QSqlDatabase &db, qint64 id, const QList<QVariantList> &items)
{
    // For example, 5 stored rows and 3 items update the first three and delete the 5th, then the
    // 4th; 2 stored rows and 4 items update two and insert two. Surviving rows keep their IDs.
    const QList<qint64> stored = storedItemIds(db, id);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i < stored.size())
            updateItem(db, stored[i], items[i]);
        else
            insertItem(db, id, items[i]);
    }
    for (qsizetype i = stored.size() - 1; i >= items.size(); --i)
        database::exec(db, QStringLiteral("DELETE FROM Polozky WHERE ID_Polozky = ?"), {stored[i]});
}

// The name the stock's file is attached under for a store.
const QString kStockSchema = QStringLiteral("sklad");

QString notStored(const QString &number, bool withStock)
{
    // The message names the stock too when a stock file is configured, since both files share the
    // rolled-back transaction.
    return withStock
               ? QStringLiteral("Faktúra číslo %1 nebola uložená: zoznam faktúr ani sklad sa nezmenili.").arg(number)
               : QStringLiteral("Faktúra číslo %1 nebola uložená: zoznam faktúr sa nezmenil.").arg(number);
}

// The issue state of the invoice's own row after it is stored again: the
// register window alone cancels an invoice, records its payment or takes
// that back, so such a state in the register or in the window's older copy
// leaves the register's; an issue is not taken back.
int keptIssueState(int stored, int window)
{
    // Traced: stored 0 and window 1 give 1; stored 1 and window 0 give 1; stored 3 and window 1
    // give 3; stored 1 and window 2 give 1.
    if (stored >= 2 || window >= 2)
        return stored;
    return std::max(stored, window);
}

void keepIssueState(const QSqlDatabase &db, qint64 id, QVariantList &header)
{
    // The index is the found column's offset within header(), so it points to the Vystavena value
    // in the header list.
    const qsizetype column = registercolumns::find(QStringLiteral("Vystavena")) - registercolumns::header().data();
    // COALESCE turns a NULL state into 0.
    const int stored =
        database::scalar(db, QStringLiteral("SELECT COALESCE(Vystavena, 0) FROM FAKTURY WHERE ID_FAKTURY = ?"), {id})
            .toInt();
    header[column] = keptIssueState(stored, header.value(column).toInt());
}

} // namespace

InvoiceRecord convert(const InvoiceInput &input)
{
    const auto columns = registercolumns::header();
    // Q_ASSERT checks only in debug builds; the conversion relies on one input value per header
    // column.
    Q_ASSERT(input.header.size() == qsizetype(columns.size()));
    InvoiceRecord record;
    // Each value is converted in column order, and the first one that fails throws, so no partial
    // record comes back.
    for (std::size_t i = 0; i < columns.size(); ++i)
        record.header << convertHeaderValue(columns[i], input.header.value(qsizetype(i)));

    // Rows 1, 2, ... up to the first without a name.
    for (qsizetype i = 0; i < input.rows.size() && i < registercolumns::kMaxItemRows; ++i) {
        const GridRow &row = input.rows[i];
        if (row.cells[1].isEmpty())
            break;
        const QVariantList item = convertItem(row, int(i + 1));
        record.items << item;
        // Only rows with a code and kind 1 count as goods, with the converted quantity from
        // item[2].
        if (!row.cells[0].isEmpty() && row.kind == 1)
            record.goods << InvoicedGoods{row.cells[0], item[2].toDouble()};
    }
    // The amounts of an invoice in another currency are divided by the rate.
    const auto valueOf = [&](const char *column) {
        return record.header.value(registercolumns::find(QLatin1String(column)) - columns.data());
    };
    // A zero rate is refused only for an invoice that has items and Ina_mena 1; without items
    // there is nothing to divide.
    if (!record.items.isEmpty() && valueOf("Ina_mena").toInt() == 1 && valueOf("Kurz").toDouble() == 0)
        refuse(kZeroRate);
    return record;
}

QString sortColumn(SortOrder order)
{
    switch (order) {
    case SortOrder::IssueDate: return QStringLiteral("DAT_VZNIK");
    case SortOrder::Number: return QStringLiteral("DOKLAD");
    case SortOrder::DueDate: return QStringLiteral("DAT_SPLATNOST");
    case SortOrder::Customer: return QStringLiteral("MENO_odb");
    case SortOrder::City: return QStringLiteral("MESTO_odb");
    case SortOrder::AmountDue: return QStringLiteral("UHRADA");
    }
    // Covers values outside the switch with the issue date.
    return QStringLiteral("DAT_VZNIK");
}

QString orderBy(SortOrder order)
{
    // ID_FAKTURY breaks ties, so among invoices that share a sort value the lowest ID comes first.
    return sortColumn(order) + QStringLiteral(", ID_FAKTURY");
}

std::optional<qint64> findNumber(const QSqlDatabase &db, const QString &number, SortOrder order)
{
    // "=" on text compares byte for byte: case and blanks count.
    const QVariant id = database::scalar(
        db, QStringLiteral("SELECT ID_FAKTURY FROM FAKTURY WHERE DOKLAD = ? ORDER BY %1 LIMIT 1").arg(orderBy(order)),
        {number});
    // No matching row gives an invalid value and so no id.
    if (!id.isValid())
        return std::nullopt;
    return id.toLongLong();
}

std::optional<qint64> findOwnRow(const QSqlDatabase &db, const QString &number, SortOrder order,
                                 std::optional<qint64> own)
{
    // The row the window loaded is preferred while it still carries this number; otherwise the
    // first row with the number in the given order is used.
    if (own
        && database::scalar(db, QStringLiteral("SELECT count(*) FROM FAKTURY WHERE ID_FAKTURY = ? AND DOKLAD = ?"),
                            {*own, number})
                   .toInt()
               > 0)
        return own;
    return findNumber(db, number, order);
}

StoreOutcome store(const QSqlDatabase &db, const InvoiceRecord &invoice, const StoreContext &context)
{
    const QString number = invoice.number();
    const QString stockFile = context.movements ? context.movements->stockFile() : QString();
    try {
        const std::optional<qint64> found = findOwnRow(db, number, context.order, context.storedAs);
        // A found row other than the window's own means another invoice already has this number.
        const bool ownRow = found && found == context.storedAs;
        // The store is declined unless a confirmOverwrite callback exists and agrees.
        if (found && !ownRow && !(context.confirmOverwrite && context.confirmOverwrite(number)))
            return {StoreResult::Declined, 0};

        // The stock's file joins the register's transaction when movements
        // may change: SQLite then commits both files at once, or neither.
        std::optional<database::Attachment> stock;
        // The stock is attached when a stock file is set and either goods are being invoiced or an
        // existing row is rewritten.
        if (!stockFile.isEmpty() && (found || !invoice.goods.isEmpty())) {
            context.movements->prepareAttach();
            // Attached before the transaction starts, since SQLite does not allow ATTACH inside a
            // transaction.
            stock.emplace(db, stockFile, kStockSchema);
        }
        database::Transaction transaction(db);
        ensureIndexes(db);
        // Another copy of the program may have stored or removed the number
        // while the user was asked.
        if (findOwnRow(db, number, context.order, context.storedAs) != found)
            throw DatabaseError(QStringLiteral("Faktúru číslo %1 medzitým uložil alebo odstránil iný program. "
                                               "Uložte ju znova.").arg(number));
        qint64 id = 0;
        if (found) {
            id = *found;
            // Only the header is copied, so that the kept issue state can replace the window's;
            // the items are written from the invoice as given.
            InvoiceRecord rewritten = invoice;
            // Overwriting another invoice's row takes the window's issue state unchanged.
            if (ownRow)
                keepIssueState(db, id, rewritten.header);
            updateHeader(db, id, rewritten);
            overwriteItems(db, id, invoice.items);
        } else {
            id = insertHeader(db, invoice);
            for (const QVariantList &item : invoice.items)
                insertItem(db, id, item);
        }
        if (stock)
            context.movements->write(stock->tables(), number, invoice.goods, found.has_value());
        // Runs after the items are written, so Uhrada and DPH come from the rows just stored.
        recalculate(db, id);
        transaction.commit();
        // The last field is set when goods were invoiced but no stock file is configured.
        return {found ? StoreResult::Overwritten : StoreResult::Stored, id,
                stockFile.isEmpty() && !invoice.goods.isEmpty()};
    } catch (const DatabaseError &error) {
        // Only DatabaseError is wrapped with the not-stored sentence; a ConversionError from
        // recalculate passes through as thrown.
        throw DatabaseError(notStored(number, !stockFile.isEmpty()) + u'\n' + error.message());
    }
}

void recalculate(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery invoice = database::exec(
        db, QStringLiteral("SELECT Platca_dph, Ina_mena, Kurz FROM FAKTURY WHERE ID_FAKTURY = ?"), {id});
    if (!invoice.next())
        throw DatabaseError(database::errorText(db, QStringLiteral("faktúra %1 sa v zozname nenašla.").arg(id)));
    // A non-zero Platca_dph makes this flag true; it is handed to storedPricedItem for every row.
    const bool nonPayer = invoice.value(0).toLongLong() != 0;
    const bool otherCurrency = invoice.value(1).toInt() == 1;
    const double rate = invoice.value(2).toDouble();

    // The items priced as the invoice's page prices them.
    page::InvoiceAmounts priced(page::Precision::Double, page::VatRates{});
    double vat = 0;
    bool hasItems = false;
    QSqlQuery items = database::exec(
        db,
        QStringLiteral("SELECT Kod, Nazov, Pocet, Cena_MJ, DPH, Zaloha, ZLAVA FROM Polozky WHERE ID_Faktury = ? "
                       "ORDER BY ID_Polozky"),
        {id});
    while (items.next()) {
        hasItems = true;
        // Rows without a code add nothing to the totals.
        if (!items.value(0).toString().isEmpty())
            vat += priced.addRow(records::storedPricedItem(items.record(), nonPayer)).vat;
        // The first row without a name is still priced above if it has a code, and ends the loop.
        if (items.value(1).toString().isEmpty())
            break;
    }
    const double gross = priced.total();
    const double advance = priced.advances();

    double due = gross - advance;
    if (otherCurrency && hasItems) {
        if (rate == 0)
            refuse(kZeroRate);
        // For example, gross 100, no advance and rate 25: 100 * 100 / 25 = 400, rounded half-even,
        // then / 100 gives 4.00; the VAT is divided the same way.
        due = numbers::roundHalfEven((gross - advance) * 100 / rate) / 100;
        vat = numbers::roundHalfEven(100 * vat / rate) / 100;
    }
    // Uhrada and DPH are written even when the invoice has no items, as 0 minus 0 and 0.
    database::exec(db, QStringLiteral("UPDATE FAKTURY SET Uhrada = ?, DPH = ? WHERE ID_FAKTURY = ?"), {due, vat, id});
}

} // namespace invoiceregister
