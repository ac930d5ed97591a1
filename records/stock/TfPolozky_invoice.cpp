// Putting the selected goods item or service on the invoice, and the
// write-off check before the invoice is printed or exported.

#include "records/stock/TfPolozky.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "page/itemgrid.h"
#include "platform/openedits.h"
#include "platform/stringgrid.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "records/stock/itemname.h"
#include "records/stock/stockmodels.h"
#include "records/stock/stockwriteoff.h"

#include <QSqlRecord>

namespace {

constexpr int kItemRows = itemgrid::kRows;
constexpr int kCodeColumn = itemgrid::Code;
constexpr int kNameColumn = itemgrid::Name;
constexpr int kQuantityColumn = itemgrid::Quantity;
constexpr int kUnitColumn = itemgrid::Unit;
constexpr int kPriceColumn = itemgrid::Price;
constexpr int kVatColumn = itemgrid::Vat;

enum class ItemKind : std::uint8_t { Goods = 1, Service = 2 };

const QString kNotInvoiced = QStringLiteral("Položku nie je možné faktúrovať");

// The first item line without a name, 0 when all are named.
int firstFreeLine()
{
    for (int row = 1; row <= kItemRows; ++row)
        if (fUdaje->sgPolozky->cells(kNameColumn, row).isEmpty())
            return row;
    return 0;
}

void warn(const QString &text)
{
    dialogs::message(QStringLiteral("Sklad"), text, dialogs::Icon::Warning, int(dialogs::Button::Ok));
}

// Asks until a number is typed; a cancelled box gives its default 1.
double askQuantity(const QString &prompt)
{
    while (true) {
        const QString text = dialogs::input({QStringLiteral("Durnel"), prompt, QStringLiteral("1")});
        double quantity = 0;
        if (numbers::tryToDouble(text.trimmed(), quantity))
            return quantity;
        warn(QStringLiteral("Zadajte číselný údaj!"));
    }
}

void writeLine(int row, const QSqlRecord &item, double quantity, ItemKind kind)
{
    StringGrid &grid = *fUdaje->sgPolozky;
    grid.setCells(kCodeColumn, row, QString::number(item.value(QStringLiteral("Cislo")).toLongLong()));
    grid.setCells(kQuantityColumn, row, numbers::toText(quantity));
    grid.setCells(kUnitColumn, row, item.value(QStringLiteral("MJ")).toString());
    grid.setCells(kPriceColumn, row, numbers::toText(item.value(QStringLiteral("Cena")).toDouble()));
    grid.setCells(kVatColumn, row, QString::number(item.value(QStringLiteral("DPH")).toInt()));
    gRowFlag[row] = std::uint8_t(kind);

    const itemname::WrappedName name = itemname::wrap(item.value(QStringLiteral("Nazov")).toString());
    grid.setCells(kNameColumn, row, name.first);
    // The rest of a long name continues on the next line, which keeps its
    // other cells and its kind; on the last line it is dropped.
    if (!name.rest.isEmpty() && row < kItemRows)
        grid.setCells(kNameColumn, row + 1, grid.cells(kNameColumn, row + 1) + name.rest);

    if (gStavFaktury == 0)
        gStavFaktury = 3;
}

bool answeredOk(const QString &text)
{
    return dialogs::message(QStringLiteral("Durnel"), text, dialogs::Icon::Warning,
                            int(dialogs::Button::Ok) | int(dialogs::Button::Cancel))
        == dialogs::Button::Ok;
}

bool isBlank(const QSqlRecord &values)
{
    for (int column = 0; column < values.count(); ++column) {
        if (!values.isNull(column) && !values.value(column).toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

stock::InvoiceLines invoiceLines()
{
    stock::InvoiceLines lines;
    const StringGrid &grid = *fUdaje->sgPolozky;
    for (int row = 1; row <= kItemRows; ++row)
        lines[row] = {grid.cells(kCodeColumn, row), grid.cells(kNameColumn, row), grid.cells(kQuantityColumn, row),
                      gRowFlag[row]};
    return lines;
}

} // namespace

// The item the user has selected, as the file holds it: what was typed into
// its row is stored first. Nothing (-1) when that is refused or the row is a
// new one left empty, which is no item.
int TfPolozky::storedCurrentRow(DataNavigator &navigator, QTableView &grid, StockTableModel &model)
{
    readRows();
    const int selected = grid.currentIndex().row();
    if (selected < 0 || (!model.rowId(selected) && isBlank(model.record(selected))) || !navigator.post())
        return -1;
    return grid.currentIndex().row();
}

void TfPolozky::btVlozTovarClick()
{
    if (!fUdaje)
        return;
    const int current = storedCurrentRow(*dbnPolozky, *dbGrid1, *m_goods);
    if (current < 0)
        return;
    // The grid holds its texts cut; the invoice takes none that is.
    m_goods->requireStoredLengths(current, kNotInvoiced);
    commitOpenEdits(*fUdaje);
    if (fUdaje->edFaktura->text().isEmpty()) {
        warn(QStringLiteral("Zadajte najprv číslo faktúry!!!"));
        return;
    }
    const int row = firstFreeLine();
    if (row == 0) {
        close();
        warn(QStringLiteral("Tabuľka položiek je naplnená! Položka nebude vložená do faktúry."));
        return;
    }
    const double quantity = askQuantity(QStringLiteral("Zadajte množstvo tovaru"));
    if (quantity == 0)
        return;
    const QSqlRecord item = m_goods->record(current);
    if (item.value(QStringLiteral("Stav")).toDouble() < quantity
        && !dialogs::confirm(QStringLiteral("Sklad"), QStringLiteral("Nedostatočné množstvo na sklade! Chcete "
                                                                     "napriek tomu faktúrovať zadané množstvo?")))
        return;
    writeLine(row, item, quantity, ItemKind::Goods);
}

void TfPolozky::btVlozSluzbuClick()
{
    if (!fUdaje)
        return;
    const int current = storedCurrentRow(*dbnPolozky1, *dbgSluzby, *m_services);
    if (current < 0)
        return;
    m_services->requireStoredLengths(current, kNotInvoiced);
    commitOpenEdits(*fUdaje);
    const int row = firstFreeLine();
    if (row == 0) {
        close();
        warn(QStringLiteral("Tabuľka položiek je naplnená! Položka nebude vložená do faktúry."));
        return;
    }
    const double quantity = askQuantity(QStringLiteral("Zadajte množstvo:"));
    if (quantity == 0)
        return;
    writeLine(row, m_services->record(current), quantity, ItemKind::Service);
}

bool TfPolozky::KontrolaOdpisu()
{
    if (!fUdaje)
        return true;
    try {
        // Without a stock database named there is nothing to write off.
        if (!connectNamedStock())
            return true;
    } catch (const DatabaseError &error) {
        // The state stays as it was, so the next print writes the goods off.
        dialogs::message(QStringLiteral("Durnel"),
                         QStringLiteral("Databázu skladu nie je možné otvoriť, odpis skladových položiek sa nevykonal. "
                                        "Vykoná sa pri ďalšej tlači faktúry.\n")
                             + error.message(),
                         dialogs::Icon::Warning, int(dialogs::Button::Ok));
        return true;
    }
    if (!dialogs::confirm(QStringLiteral("Durnel"),
                          QStringLiteral("Chcete vykonať kontrolu odpisu skladových položiek?")))
        return true;

    const stock::WriteOffQuestions questions{
        [](const QString &code) {
            return answeredOk(QStringLiteral("Fakturované možstvo položky \"%1\" nezodpovedá odpisu! "
                                             "Má sa vykonať oprava?")
                                  .arg(code));
        },
        [](const QString &code) {
            return answeredOk(
                QStringLiteral("Položka \"%1\" nemá záznam o pohybe! Má sa vykonať odpis zo skladu?").arg(code));
        }};
    // Edits still open in the grids belong to the stock the check compares.
    if (m_goods->isDirty())
        m_goods->submitAll();
    if (m_services->isDirty())
        m_services->submitAll();
    try {
        stock::writeOff(m_connection.db(), fUdaje->edFaktura->text(), invoiceLines(), questions);
    } catch (const AppError &error) {
        dialogs::message(QStringLiteral("Durnel - chyba"),
                         QStringLiteral("Kontrola odpisu skladových položiek sa nevykonala, sklad ostal bez zmeny.\n")
                             + error.message(),
                         dialogs::Icon::Error, int(dialogs::Button::Ok));
        refresh();
        return false;
    }
    gStavFaktury = 0;
    refresh();
    return true;
}
