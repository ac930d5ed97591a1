/*
 * Reads one stored invoice, its FAKTURY row and at most kPageItemRows of its Polozky rows with
 * every text cut to its declared column length, and answers the page renderer's questions from
 * those records through the PageValues overrides. Each lookup goes by column name through field(),
 * so a column missing from a record reads as a null value, which then becomes an empty text, 0 or
 * the date zero. Item amounts come from storedPricedItem, steered by the invoice row's VAT switch.
 * The logo and signature are loaded only when the renderer asks for them.
 */
#include "records/register/storedinvoicepage.h"

#include "platform/shortdate.h"
#include "platform/numbers.h"
#include "records/columnlengths.h"
#include "records/database.h"
#include "records/register/registerschema.h"

#include <QSqlQuery>

namespace records {

namespace {

using T = page::PageText;

// The FAKTURY column of each text the page shows as it is stored.
struct TextColumn
{
    // The page text this entry answers; text() compares it against each entry in turn.
    T field;
    // The column name as passed to field(), so its case need not match the stored name.
    const char *column;
};

// Holds only the texts shown exactly as stored; dates, payment and the two numeric symbols are
// handled by the switch in text() before this table is searched.
constexpr TextColumn kTextColumns[] = {
    {T::edFaktura, "DOKLAD"},
    {T::edDodavatel, "Meno_dod"}, {T::edUlicaDod, "Ulica_dod"}, {T::edPscDod, "PSC_dod"},
    {T::edMestoDod, "Mesto_dod"}, {T::edTelDod, "Telefon_dod"}, {T::edIcoDod, "Ico_dod"},
    {T::edMobilDod, "Mobil_dod"}, {T::edDicDod, "Dic_dod"}, {T::edFaxDod, "Fax_dod"},
    {T::edIcdphDod, "Icdph_dod"}, {T::edMailDod, "Mail_dod"}, {T::edWebDod, "Web_dod"},
    {T::edUcetDod, "Ucet_dod"}, {T::edKodDod, "Kodb_dod"}, {T::edSwiftDod, "BIC_DOD"},
    {T::edBankaDod, "Banka_dod"}, {T::edIbanDod, "IBAN_DOD"},
    {T::sgPoznamky1, "Poznamka1_dod"}, {T::sgPoznamky2, "Poznamka2_dod"},
    {T::edMenoOdb, "Meno_odb"}, {T::edUlicaOdb, "Ulica_odb"}, {T::edPscOdb, "PSC_odb"},
    {T::edMestoOdb, "Mesto_odb"}, {T::edIcoOdb, "Ico_odb"}, {T::edDicOdb, "Dic_odb"},
    {T::edIcdphOdb, "Icdph_odb"}, {T::edTelefonOdb, "Telefon_odb"}, {T::edMobilOdb, "Mobil_odb"},
    {T::edFaxOdb, "Fax_odb"}, {T::edMailOdb, "Mail_odb"}, {T::edUcetOdb, "Ucet_odb"},
    {T::edKodOdb, "Kodb_odb"}, {T::edBankaOdb, "Banka_odb"}, {T::edIbanOdb, "IBAN_ODB"},
    {T::edOdbDodat, "DODAC_MENO"}, {T::edUlicaOdbDodat, "DODAC_ULICA"},
    {T::edPscOdbDodat, "DODAC_PSC"}, {T::edMestoOdbDodat, "DODAC_MESTO"},
    {T::edSpecif, "Specificky_s"}, {T::edPoznamka, "Poznamka"},
};

// What an empty date column shows: day 0 of the date arithmetic the
// register's dates were first kept in.
const QDate kDateZero(1899, 12, 30);

QVariant field(const QSqlRecord &record, const char *name)
{
    // SQLite keeps names as the statements spelt them; compare without case.
    const int index = record.indexOf(QString::fromLatin1(name));
    // A missing column gives a null QVariant, which the two helpers below turn into 0 and 0.0.
    return index < 0 ? QVariant() : record.value(index);
}

qint64 integerOf(const QSqlRecord &record, const char *name)
{
    // A null or non-numeric value converts to 0.
    return field(record, name).toLongLong();
}

double realOf(const QSqlRecord &record, const char *name)
{
    return field(record, name).toDouble();
}

// Every column of the table, each text cut to the bytes its column holds.
QString cutColumns(const QString &table, const QString &createStatement)
{
    // Builds the select list from the table's declared lengths and the columns its create
    // statement names; a column with no declared length is cut to kUndeclaredLimit.
    return columnlengths::cutSelectList(invoiceregister::declaredLengths(table),
                                        columnlengths::columnsOf(createStatement), columnlengths::kUndeclaredLimit);
}

} // namespace

// Rate and discount are read as integers and then widened, so a stored 20 becomes 20.0 percent.
// For a non-payer the rate is 0 and the item untaxed whatever DPH holds; for a payer DPH 0 gives
// rate 0.0 and taxed false, DPH 20 gives rate 20.0 and taxed true.
page::PricedItem storedPricedItem(const QSqlRecord &item, bool nonPayer)
{
    const qint64 rate = integerOf(item, "DPH");
    page::PricedItem amounts;
    amounts.quantity = realOf(item, "Pocet");
    amounts.price = realOf(item, "Cena_MJ");
    amounts.rate = nonPayer ? 0.0 : double(rate);
    amounts.taxed = !nonPayer && rate != 0;
    amounts.discount = double(integerOf(item, "ZLAVA"));
    amounts.advance = realOf(item, "Zaloha");
    return amounts;
}

StoredInvoice readStoredInvoice(const QSqlDatabase &db, std::optional<qint64> invoiceId)
{
    StoredInvoice stored;
    // Without a key nothing is queried; both records stay empty and the page shows its empty
    // defaults.
    if (!invoiceId)
        return stored;
    // The page only shows the texts: each is read cut to its column.
    static const QString invoiceSql = QStringLiteral("SELECT %1 FROM FAKTURY WHERE ID_FAKTURY = ?")
                                          .arg(cutColumns(QStringLiteral("FAKTURY"), invoiceregister::createFakturyStatement()));
    // LIMIT binds kPageItemRows, so rows after the 30th by ID_Polozky are never read.
    static const QString itemsSql = QStringLiteral("SELECT %1 FROM Polozky WHERE ID_Faktury = ? ORDER BY ID_Polozky LIMIT ?")
                                        .arg(cutColumns(QStringLiteral("Polozky"), invoiceregister::createPolozkyStatement()));
    QSqlQuery invoice = database::exec(db, invoiceSql, {*invoiceId});
    // With no row for the key the invoice record stays empty; the item query still runs with the
    // same key.
    if (invoice.next())
        stored.invoice = invoice.record();
    QSqlQuery items = database::exec(db, itemsSql, {*invoiceId, kPageItemRows});
    while (items.next())
        stored.items.append(items.record());
    return stored;
}

// Every argument is taken by value and moved in; either callback may be empty.
StoredInvoicePageValues::StoredInvoicePageValues(StoredInvoice invoice, QStringList currencyCodes,
                                                 PictureSource logo, PictureSource signature)
    : m_invoice(std::move(invoice))
    , m_currencyCodes(std::move(currencyCodes))
    , m_logo(std::move(logo))
    , m_signature(std::move(signature))
{
}

QVariant StoredInvoicePageValues::column(const char *name) const
{
    return field(m_invoice.invoice, name);
}

qint64 StoredInvoicePageValues::integer(const char *name) const
{
    return integerOf(m_invoice.invoice, name);
}

QString StoredInvoicePageValues::dateText(const char *name) const
{
    const QDate date = database::dateFromValue(column(name));
    // An empty or unreadable stored date is shown as kDateZero, not as an empty text.
    return formatShortDate(date.isValid() ? date : kDateZero);
}

QString StoredInvoicePageValues::text(page::PageText which) const
{
    switch (which) {
    case T::edDatVyst: return dateText("DAT_VZNIK");
    case T::edDatSplat: return dateText("DAT_SPLATNOST");
    case T::edDatPlnenie: return dateText("Zdanenie");
    case T::cbPlatba:
        // Only 0 and 1 have a payment text; any other stored value leaves the field empty.
        switch (integer("PLATBA")) {
        case 0: return QStringLiteral("Prevodom");
        case 1: return QStringLiteral("V hotovosti");
        default: return {};
        }
    case T::edVariab: return numbers::toText(integer("VARIABILNY_S"));
    case T::edKonst: return numbers::toText(integer("KONSTANTNY_S"));
    default:
        break;
    }
    // Reached for every text the switch does not handle; a text found in neither place reads as
    // empty.
    for (const TextColumn &entry : kTextColumns) {
        if (entry.field == which)
            return column(entry.column).toString();
    }
    return {};
}

bool StoredInvoicePageValues::isChecked(page::PageSwitch which) const
{
    switch (which) {
    // Only the value 2 of Vystavena sets the storno switch; every other value leaves it clear.
    case page::PageSwitch::chbStornoFaktura: return integer("Vystavena") == 2;
    case page::PageSwitch::chbZalohova: return integer("ZALOHOVA") != 0;
    // Any non-zero Platca_dph turns chbNeDph on, and item() passes this switch as the non-payer
    // flag to storedPricedItem.
    case page::PageSwitch::chbNeDph: return integer("Platca_dph") != 0;
    }
    return false;
}

page::VatRates StoredInvoicePageValues::vatRates() const
{
    // The three stored rates are narrowed to int; a missing column gives 0.
    return {int(integer("Dph_1")), int(integer("Dph_2")), int(integer("Dph_3"))};
}

page::CurrencyView StoredInvoicePageValues::currency() const
{
    // Mena_2 indexes m_currencyCodes directly, so 2 picks the third code of the list.
    const qint64 index = integer("Mena_2");
    // The program stores only 0 to 5; anything else has no code to show.
    const QString code = index >= 0 && index < m_currencyCodes.size() ? m_currencyCodes.at(int(index)) : QString();
    // Only the value 1 turns on the other-currency and dual switches; a missing Kurz reads as 0.0.
    return {integer("Ina_mena") == 1, integer("Dualne") == 1, column("Kurz").toDouble(), code};
}

int StoredInvoicePageValues::itemCount() const
{
    // The first line is drawn also for an invoice without items.
    return qBound(1, int(m_invoice.items.size()), kPageItemRows);
}

page::ItemRow StoredInvoicePageValues::item(int row)
{
    page::ItemRow item;
    // Rows are 1-based; row 1 of an invoice without items, or any row past the stored ones, gives
    // a default item.
    if (row < 1 || row > m_invoice.items.size())
        return item;
    const QSqlRecord &stored = m_invoice.items.at(row - 1);
    item.code = field(stored, "Kod").toString();
    item.name = field(stored, "Nazov").toString();
    item.unit = field(stored, "MJ").toString();
    // An unpriced row keeps only its code, name and unit, with no numbers or cells.
    if (!item.priced())
        return item;

    const page::PricedItem amounts = storedPricedItem(stored, isChecked(page::PageSwitch::chbNeDph));
    item.numbers = amounts;

    item.cells.quantity = numbers::toText(amounts.quantity);
    item.cells.price = numbers::toFixed(amounts.price, 2);
    // The rate cell shows the stored DPH even for a non-payer, whose amounts.rate is 0; price is
    // always shown with two decimals.
    item.cells.rate = numbers::toText(integerOf(stored, "DPH"));
    item.cells.advance = numbers::toText(amounts.advance);
    item.cells.discount = numbers::toText(integerOf(stored, "ZLAVA"));
    return item;
}

QImage StoredInvoicePageValues::logo()
{
    // An empty callback gives a null image; otherwise the picture is loaded again at each call.
    return m_logo ? m_logo() : QImage();
}

QImage StoredInvoicePageValues::signature()
{
    return m_signature ? m_signature() : QImage();
}

} // namespace records
