/*
 * Supplies an in-memory page::PageValues whose public members a test sets directly, together with
 * helpers that search the calls a page::RecordingBackend recorded. A test fills texts, the three
 * switches, rates, the currency view, rows and images, then hands the object to a renderer and
 * queries the recording afterwards with callsOf, textAt, textInBox or indexOfText. item() fills a
 * priced row's empty cells in the stored row itself, so after drawing a test can read back what
 * the renderer received. kPageTextNames pairs each page text with the name of the control holding
 * it.
 */
#pragma once

#include "page/canvas.h"
#include "page/pagevalues.h"

#include <QHash>
#include <utility>
#include <QList>
#include <optional>

// A value source held in plain members, for drawing pages without windows.
class FakePageValues final : public page::PageValues
{
public:
    // Fields never inserted read back as an empty QString, because text() uses QHash::value with
    // its default.
    QHash<page::PageText, QString> texts;
    bool cancelled = false;
    bool advance = false;
    bool nonPayer = false;
    page::VatRates rates;
    // Defaults to both flags off with 30.126 SKK; the page tests expect "*Konverzný kurz: 1,00 € =
    // 30,126 SKK" from these values once the dual flag is turned on.
    page::CurrencyView currencyView{false, false, 30.126, QStringLiteral("SKK")};
    // Starts with one default row, so itemCount() is 1 and item(1) works in a test that sets no
    // rows.
    QList<page::ItemRow> rows{page::ItemRow{}};  // row 1 .. n
    QImage logoImage;
    QImage signatureImage;

    QString text(page::PageText field) const override { return texts.value(field); }
    bool isChecked(page::PageSwitch which) const override
    {
        switch (which) {
        case page::PageSwitch::chbStornoFaktura: return cancelled;
        case page::PageSwitch::chbZalohova: return advance;
        case page::PageSwitch::chbNeDph: return nonPayer;
        }
        // Reached only for a PageSwitch value outside the three cases handled above.
        return false;
    }
    page::VatRates vatRates() const override { return rates; }
    page::CurrencyView currency() const override { return currencyView; }
    int itemCount() const override { return int(rows.size()); }
    // Rows are numbered from 1, so the argument must lie in 1 .. itemCount().
    page::ItemRow item(int row) override
    {
        page::ItemRow &r = rows[row - 1];
        // Only a priced row is filled, and it is filled in place, so the stored row keeps the
        // filled cells after drawing while text lines stay untouched.
        if (r.priced())
            page::fillEmptyCells(r.cells);
        return r;
    }
    QImage logo() override { return logoImage; }
    QImage signature() override { return signatureImage; }

    // A priced row.
    static page::ItemRow priced(const QString &code, const QString &name, const QString &quantity,
                                const QString &unit, const QString &price, const QString &rate,
                                const QString &advance = QString(), const QString &discount = QString())
    {
        // The braced cells go in the order quantity, price, rate, advance, discount, which differs
        // from the parameter order; the unit comes before the cells.
        return page::ItemRow{code, name, unit, {quantity, price, rate, advance, discount}, std::nullopt};
    }
    // A text line has an empty code, unit and cell set; the body tests rely on item() leaving such
    // a row unfilled.
    static page::ItemRow textLine(const QString &name) { return page::ItemRow{QString(), name, QString(), {}, std::nullopt}; }
};

// Every page text with the name of the control that holds it.
inline const std::pair<page::PageText, const char *> kPageTextNames[] = {
    {page::PageText::edFaktura, "edFaktura"}, {page::PageText::edDodavatel, "edDodavatel"}, {page::PageText::edUlicaDod, "edUlicaDod"},
    {page::PageText::edPscDod, "edPscDod"}, {page::PageText::edMestoDod, "edMestoDod"}, {page::PageText::edTelDod, "edTelDod"},
    {page::PageText::edIcoDod, "edIcoDod"}, {page::PageText::edMobilDod, "edMobilDod"}, {page::PageText::edDicDod, "edDicDod"},
    {page::PageText::edFaxDod, "edFaxDod"}, {page::PageText::edIcdphDod, "edIcdphDod"}, {page::PageText::edMailDod, "edMailDod"},
    {page::PageText::edWebDod, "edWebDod"}, {page::PageText::edUcetDod, "edUcetDod"}, {page::PageText::edKodDod, "edKodDod"},
    {page::PageText::edSwiftDod, "edSwiftDod"}, {page::PageText::edBankaDod, "edBankaDod"}, {page::PageText::edIbanDod, "edIbanDod"},
    {page::PageText::sgPoznamky1, "sgPoznamky1"}, {page::PageText::sgPoznamky2, "sgPoznamky2"}, {page::PageText::edMenoOdb, "edMenoOdb"},
    {page::PageText::edUlicaOdb, "edUlicaOdb"}, {page::PageText::edPscOdb, "edPscOdb"}, {page::PageText::edMestoOdb, "edMestoOdb"},
    {page::PageText::edIcoOdb, "edIcoOdb"}, {page::PageText::edDicOdb, "edDicOdb"}, {page::PageText::edIcdphOdb, "edIcdphOdb"},
    {page::PageText::edTelefonOdb, "edTelefonOdb"}, {page::PageText::edMobilOdb, "edMobilOdb"}, {page::PageText::edFaxOdb, "edFaxOdb"},
    {page::PageText::edMailOdb, "edMailOdb"}, {page::PageText::edUcetOdb, "edUcetOdb"}, {page::PageText::edKodOdb, "edKodOdb"},
    {page::PageText::edBankaOdb, "edBankaOdb"}, {page::PageText::edIbanOdb, "edIbanOdb"}, {page::PageText::edOdbDodat, "edOdbDodat"},
    {page::PageText::edUlicaOdbDodat, "edUlicaOdbDodat"}, {page::PageText::edPscOdbDodat, "edPscOdbDodat"},
    {page::PageText::edMestoOdbDodat, "edMestoOdbDodat"}, {page::PageText::edDatVyst, "edDatVyst"}, {page::PageText::edDatSplat, "edDatSplat"},
    {page::PageText::cbPlatba, "cbPlatba"}, {page::PageText::edVariab, "edVariab"}, {page::PageText::edKonst, "edKonst"},
    {page::PageText::edSpecif, "edSpecif"}, {page::PageText::edDatPlnenie, "edDatPlnenie"},
    {page::PageText::edPoznamka, "edPoznamka"},
};

// Finding recorded primitives.
template <typename Call>
QList<Call> callsOf(const page::RecordingBackend &backend)
{
    // Keeps only the calls holding the Call alternative of the variant, copied in the order they
    // were recorded.
    QList<Call> out;
    for (const page::CanvasCall &call : backend.calls())
        if (const auto *c = std::get_if<Call>(&call))
            out.append(*c);
    return out;
}

// Returns the first plain text call whose text matches exactly; later draws of the same text are
// never seen, and nullopt means the text was not drawn as plain text.
inline std::optional<page::TextAtCall> textAt(const page::RecordingBackend &backend, const QString &text)
{
    for (const auto &call : callsOf<page::TextAtCall>(backend))
        if (call.text == text)
            return call;
    return std::nullopt;
}

// Same search as textAt, over boxed text calls only.
inline std::optional<page::TextInBoxCall> textInBox(const page::RecordingBackend &backend, const QString &text)
{
    for (const auto &call : callsOf<page::TextInBoxCall>(backend))
        if (call.text == text)
            return call;
    return std::nullopt;
}

// Position of the first call of any kind whose text is text, -1 if none.
inline int indexOfText(const page::RecordingBackend &backend, const QString &text)
{
    // Indexes the full call list across every call kind, so two positions can be compared to check
    // which text was drawn first.
    const auto &calls = backend.calls();
    for (int i = 0; i < calls.size(); ++i) {
        if (const auto *t = std::get_if<page::TextAtCall>(&calls[i]); t && t->text == text)
            return i;
        if (const auto *b = std::get_if<page::TextInBoxCall>(&calls[i]); b && b->text == text)
            return i;
    }
    return -1;
}
