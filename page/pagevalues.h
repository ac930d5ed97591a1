#pragma once

#include "page/amounts.h"

#include <QImage>
#include <QString>

#include <optional>

namespace page {

// The texts of the page, named after the main window's controls that hold
// them for the invoice being edited. Another source (a stored invoice) gives
// the same texts from its own data.
enum class PageText {
    edFaktura,
    // supplier
    edDodavatel, edUlicaDod, edPscDod, edMestoDod, edTelDod, edIcoDod, edMobilDod, edDicDod,
    edFaxDod, edIcdphDod, edMailDod, edWebDod, edUcetDod, edKodDod, edSwiftDod, edBankaDod,
    edIbanDod, sgPoznamky1, sgPoznamky2,
    // customer and delivery address
    edMenoOdb, edUlicaOdb, edPscOdb, edMestoOdb, edIcoOdb, edDicOdb, edIcdphOdb, edTelefonOdb,
    edMobilOdb, edFaxOdb, edMailOdb, edUcetOdb, edKodOdb, edBankaOdb, edIbanOdb,
    edOdbDodat, edUlicaOdbDodat, edPscOdbDodat, edMestoOdbDodat,
    // dates, payment, symbols
    edDatVyst, edDatSplat, cbPlatba, edVariab, edKonst, edSpecif,
    // body
    edDatPlnenie, edPoznamka,
};

// Switches of the invoice, named after the main window's check boxes.
enum class PageSwitch {
    chbStornoFaktura,  // cancelled
    chbZalohova,       // advance invoice
    chbNeDph,          // the supplier is not a VAT payer
};

// One row of the item list. The cells are texts as the page draws them; the
// amounts come from pricedItem(). A source that holds the numbers themselves
// (a stored invoice) gives them in numbers, and they are used as they are.
struct ItemRow
{
    QString code;
    QString name;
    QString unit;
    ItemCells cells;
    std::optional<PricedItem> numbers;
    bool priced() const { return !code.isEmpty(); }
};

// Where the renderer takes the invoice from.
class PageValues
{
public:
    virtual ~PageValues() = default;

    // Texts are drawn as given; an empty text draws nothing.
    virtual QString text(PageText field) const = 0;
    virtual bool isChecked(PageSwitch which) const = 0;
    virtual VatRates vatRates() const = 0;
    virtual CurrencyView currency() const = 0;

    // Number of item rows to draw, 1 to itemgrid::kRows: row 1 is always drawn.
    virtual int itemCount() const = 0;
    // Row 1 .. itemCount(). A priced row is prepared before it is returned:
    // empty numeric cells hold "0" (fillEmptyCells), also in the source when
    // the source is the invoice being edited.
    virtual ItemRow item(int row) = 0;
    // The numbers of a priced row. Throws ConversionError for a cell that is
    // not a number.
    virtual PricedItem pricedItem(const ItemRow &row, bool nonPayer) const
    {
        return row.numbers ? *row.numbers : pricedItemFromCells(row.cells, nonPayer);
    }

    // The logo and the signature picture for the current target, or a null
    // image when switched off or missing. Throws IoError for a picture file
    // that exists but cannot be read.
    virtual QImage logo() = 0;
    virtual QImage signature() = 0;
};

} // namespace page
