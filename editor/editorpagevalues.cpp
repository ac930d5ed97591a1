/*
 * Answers the page code's questions about the invoice by reading the main window's widgets
 * directly: texts, switches, VAT rates, currency and item rows by grid row. Reading an item row
 * may write filled values back into the grid, with grid signals blocked and the change flag
 * restored, so drawing never marks the invoice changed. Logo and signature are switched by the
 * print or PDF switch according to gPrePDF, and each non-null picture loaded is also kept in the
 * preview window's hidden holder.
 */
#include "editor/editorpagevalues.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "page/itemgrid.h"
#include "page/pagepictures.h"
#include "platform/pageimage.h"

#include <QSignalBlocker>

namespace page {

namespace {

// The preview window keeps the last loaded picture in its hidden holder.
QImage keptIn(PageImage *holder, const QImage &picture)
{
    // A null picture leaves the holder's earlier image in place; the picture is returned either
    // way.
    if (holder && !picture.isNull())
        holder->setImage(picture);
    return picture;
}

using namespace itemgrid;

} // namespace

// Only a reference to the window is held, so the window must outlive these values.
EditorPageValues::EditorPageValues(TfUdaje &window, const PagePictureSetup &pictures)
    : m_window(window)
    , m_pictures(pictures)
{
}

// Maps each page field to its widget; the two note lines are cells 0 and 1 of the notes grid's
// first column. A value outside the enumeration gives an empty string.
QString EditorPageValues::text(PageText field) const
{
    const TfUdaje &w = m_window;
    switch (field) {
    case PageText::edFaktura: return w.edFaktura->text();
    case PageText::edDodavatel: return w.edDodavatel->text();
    case PageText::edUlicaDod: return w.edUlicaDod->text();
    case PageText::edPscDod: return w.edPscDod->text();
    case PageText::edMestoDod: return w.edMestoDod->text();
    case PageText::edTelDod: return w.edTelDod->text();
    case PageText::edIcoDod: return w.edIcoDod->text();
    case PageText::edMobilDod: return w.edMobilDod->text();
    case PageText::edDicDod: return w.edDicDod->text();
    case PageText::edFaxDod: return w.edFaxDod->text();
    case PageText::edIcdphDod: return w.edIcdphDod->text();
    case PageText::edMailDod: return w.edMailDod->text();
    case PageText::edWebDod: return w.edWebDod->text();
    case PageText::edUcetDod: return w.edUcetDod->text();
    case PageText::edKodDod: return w.edKodDod->text();
    case PageText::edSwiftDod: return w.edSwiftDod->text();
    case PageText::edBankaDod: return w.edBankaDod->text();
    case PageText::edIbanDod: return w.edIbanDod->text();
    case PageText::sgPoznamky1: return w.sgPoznamky->cells(0, 0);
    case PageText::sgPoznamky2: return w.sgPoznamky->cells(0, 1);
    case PageText::edMenoOdb: return w.edMenoOdb->text();
    case PageText::edUlicaOdb: return w.edUlicaOdb->text();
    case PageText::edPscOdb: return w.edPscOdb->text();
    case PageText::edMestoOdb: return w.edMestoOdb->text();
    case PageText::edIcoOdb: return w.edIcoOdb->text();
    case PageText::edDicOdb: return w.edDicOdb->text();
    case PageText::edIcdphOdb: return w.edIcdphOdb->text();
    case PageText::edTelefonOdb: return w.edTelefonOdb->text();
    case PageText::edMobilOdb: return w.edMobilOdb->text();
    case PageText::edFaxOdb: return w.edFaxOdb->text();
    case PageText::edMailOdb: return w.edMailOdb->text();
    case PageText::edUcetOdb: return w.edUcetOdb->text();
    case PageText::edKodOdb: return w.edKodOdb->text();
    case PageText::edBankaOdb: return w.edBankaOdb->text();
    case PageText::edIbanOdb: return w.edIbanOdb->text();
    case PageText::edOdbDodat: return w.edOdbDodat->text();
    case PageText::edUlicaOdbDodat: return w.edUlicaOdbDodat->text();
    case PageText::edPscOdbDodat: return w.edPscOdbDodat->text();
    case PageText::edMestoOdbDodat: return w.edMestoOdbDodat->text();
    case PageText::edDatVyst: return w.edDatVyst->text();
    case PageText::edDatSplat: return w.edDatSplat->text();
    case PageText::cbPlatba: return w.cbPlatba->currentText();
    case PageText::edVariab: return w.edVariab->text();
    case PageText::edKonst: return w.edKonst->text();
    case PageText::edSpecif: return w.edSpecif->text();
    case PageText::edDatPlnenie: return w.edDatPlnenie->text();
    case PageText::edPoznamka: return w.edPoznamka->text();
    }
    return {};
}

// A value outside the enumeration gives false.
bool EditorPageValues::isChecked(PageSwitch which) const
{
    switch (which) {
    case PageSwitch::chbStornoFaktura: return m_window.chbStornoFaktura->isChecked();
    case PageSwitch::chbZalohova: return m_window.chbZalohova->isChecked();
    case PageSwitch::chbNeDph: return m_window.chbNeDph->isChecked();
    }
    return false;
}

// Read afresh at each call, so the page uses the rates shown at that moment.
VatRates EditorPageValues::vatRates() const
{
    return {m_window.seDph20->value(), m_window.seDph10->value(), m_window.seDph5->value()};
}

// The other-currency and dual switches, the exchange rate from edEuro and the code of the chosen
// entry in gMeny.
CurrencyView EditorPageValues::currency() const
{
    const int index = m_window.cbMena->currentIndex();
    // With no currency chosen there is no code to show.
    const QString code = index >= 0 && index < gMeny.size() ? gMeny.at(index) : QString();
    return {m_window.chbInaMena->isChecked(), m_window.chbDualne->isChecked(), m_window.edEuro->value(), code};
}

int EditorPageValues::itemCount() const
{
    return m_window.itemListLength();
}

// Returns the row's texts as they stand when the row is not priced or fillEmptyCells returns
// false; otherwise returns the filled cells and writes quantity, price, rate and advance back to
// the grid.
ItemRow EditorPageValues::item(int row)
{
    StringGrid &grid = *m_window.sgPolozky;
    ItemRow item;
    item.code = grid.cells(Code, row);
    item.name = grid.cells(Name, row);
    item.unit = grid.cells(Unit, row);
    item.cells = {grid.cells(Quantity, row), grid.cells(Price, row), grid.cells(Vat, row),
                  grid.cells(Advance, row), grid.cells(Discount, row)};
    if (!item.priced() || !fillEmptyCells(item.cells))
        return item;

    // The filled cells are not a change of the invoice.
    const bool changed = gZmena;
    {
        // Blocked so the grid emits no change signals while the cells are written back.
        const QSignalBlocker blocker(&grid);
        grid.setCells(Quantity, row, item.cells.quantity);
        grid.setCells(Price, row, item.cells.price);
        grid.setCells(Vat, row, item.cells.rate);
        grid.setCells(Advance, row, item.cells.advance);
    }
    gZmena = changed;
    return item;
}

QImage EditorPageValues::logo()
{
    // The print and PDF switches, with gPrePDF, which PdfExportScope sets for one export, decide
    // through pictureSwitch whether the logo is loaded from gLogoFile.
    const bool on = pictureSwitch(m_pictures.logoPrint, m_pictures.logoPdf, gPrePDF);
    return keptIn(m_pictures.logoHolder, loadPagePicture(on, gLogoFile));
}

QImage EditorPageValues::signature()
{
    // As for the logo, with the signature switches and gPodpisFile.
    const bool on = pictureSwitch(m_pictures.signaturePrint, m_pictures.signaturePdf, gPrePDF);
    return keptIn(m_pictures.signatureHolder, loadPagePicture(on, gPodpisFile));
}

} // namespace page
