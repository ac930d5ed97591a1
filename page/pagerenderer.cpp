/*
 * Draws one invoice page onto a PageCanvas in design units, taking texts and switches from
 * PageValues and the coordinates that move from PageProfile. draw fixes the page's state
 * (currency, VAT payer, cancelled) first, then draws the head, the item rows, and everything below
 * them relative to the base y that drawRows returns. Font size, bold, family and pen width are
 * canvas state that each step sets before it draws, so the steps rely on the order draw calls them
 * in. InvoiceAmounts collects the row figures in drawRows; the totals, second currency and
 * recapitulation read them afterwards.
 */
#include "page/pagerenderer.h"

#include "page/ownerline.h"

namespace page {

using T = PageText;

PageRenderer::PageRenderer(PageCanvas &canvas, PageValues &values, const PageProfile &profile)
    : m_canvas(canvas)
    , m_values(values)
    , m_profile(profile)
{
}

QString PageRenderer::text(PageText field) const
{
    return m_values.text(field);
}

bool PageRenderer::checked(PageSwitch which) const
{
    return m_values.isChecked(which);
}

// Leaves the font family as it was, so the caller's last family choice stays in force.
void PageRenderer::font(int points, bool bold)
{
    m_canvas.setFontSize(points);
    m_canvas.setBold(bold);
}

void PageRenderer::label(int x, int y, const QString &text)
{
    m_canvas.textAt(x, y, text);
}

// On a profile with boxTextAtBoxTop the given top is ignored: a recap amount given top base + 127
// in a box from base + 128 draws at base + 127 on the screen page but at base + 128 on the printed
// one.
void PageRenderer::boxText(int x1, int y1, int x2, int y2, int top, const QString &text)
{
    m_canvas.textInBox(x1, y1, x2, y2, m_profile.boxTextAtBoxTop ? y1 : top, text);
}

void PageRenderer::value(int x, int y, PageText field)
{
    m_canvas.textAt(x, y, text(field));
}

void PageRenderer::draw()
{
    // These three fields are read by every later step, so they must be set before anything is
    // drawn.
    m_currency = m_values.currency();
    m_payer = !checked(PageSwitch::chbNeDph);
    // A profile that does not show cancellation draws a cancelled invoice like any other.
    m_cancelled = m_profile.showsCancellation && checked(PageSwitch::chbStornoFaktura);

    drawHead();

    // Starts empty at the profile's precision; drawRows adds each priced row to it.
    InvoiceAmounts amounts(m_profile.precision, m_values.vatRates());
    const int base = drawRows(amounts);
    // The rows leave the narrow family in force, so the sans family is restored before any text
    // below them.
    m_canvas.setFontFamily(kSansFont);
    m_canvas.setPenWidth(1);
    m_canvas.line(50, base, 700, base);
    drawTotalsFrames(base);
    drawTotals(amounts, base);
    drawSecondCurrency(amounts, base);
    // Only a VAT payer gets the recapitulation table.
    if (m_payer)
        drawRecapitulation(amounts, base);
    drawClosingTexts(base);
    // Pictures come last, so they are drawn over whatever the earlier steps put inside their
    // boxes.
    drawPictures(base);
}

// Head ----------------------------------------------------------------------

void PageRenderer::drawHead()
{
    m_canvas.setFont(kSansFont, 14, true);
    m_canvas.setPenWidth(3);
    drawTitle();

    m_canvas.setPenWidth(1);
    m_canvas.line(50, 45, 700, 45);
    // Rectangles fill white inside, so the boxes go down before the texts that sit in them; the
    // customer's box alone has the 3-unit pen.
    m_canvas.rectangle(50, 60, 335, 280);
    m_canvas.rectangle(50, 285, 700, 325);
    m_canvas.setPenWidth(3);
    m_canvas.rectangle(340, 60, 700, 280);
    m_canvas.setPenWidth(1);

    drawSupplier();
    drawCustomer();
    drawDatesRow();
    drawTableHeader();
}

void PageRenderer::drawTitle()
{
    // The cancellation title wins over the advance-invoice title when both switches are on.
    if (m_cancelled)
        label(50, 20, QStringLiteral("STORNO FAKTÚRA - opravná"));
    else if (checked(PageSwitch::chbZalohova))
        label(50, 20, QStringLiteral("Zálohová faktúra"));
    else
        label(50, 20, QStringLiteral("FAKTÚRA - Daňový doklad"));
    font(12, true);
    label(580, 22, QStringLiteral("č. ") + text(T::edFaktura));
}

void PageRenderer::drawSupplier()
{
    // The caption's white background interrupts the box's top edge.
    font(9, false);
    label(55, 52, QStringLiteral(" Dodávateľ "));
    font(11, true);
    value(55, 70, T::edDodavatel);
    font(10, false);
    value(55, 90, T::edUlicaDod);
    value(55, 108, T::edPscDod);
    value(110, 108, T::edMestoDod);

    font(8, false);
    label(197, 135, QStringLiteral("Tel.:"));
    value(232, 135, T::edTelDod);
    label(55, 135, QStringLiteral("IČO:"));
    value(95, 135, T::edIcoDod);
    label(197, 150, QStringLiteral("Mobil:"));
    value(232, 150, T::edMobilDod);
    label(55, 150, QStringLiteral("DIČ:"));
    value(95, 150, T::edDicDod);
    label(197, 165, QStringLiteral("Fax:"));
    value(232, 165, T::edFaxDod);
    label(55, 165, QStringLiteral("IČDPH:"));
    value(95, 165, T::edIcdphDod);
    label(55, 180, QStringLiteral("E-mail:"));
    value(95, 180, T::edMailDod);
    // Empty values draw nothing anyway; this check also drops the "Web:" label when there is no
    // web address.
    if (!text(T::edWebDod).isEmpty()) {
        label(197, 180, QStringLiteral("Web:"));
        value(232, 180, T::edWebDod);
    }
    const int bankX = m_profile.supplierBankValueX;
    label(55, 230, QStringLiteral("Č.účtu:"));
    label(bankX, 230, text(T::edUcetDod) + QStringLiteral(" / ") + text(T::edKodDod));
    label(235, 230, QStringLiteral("BIC:"));
    value(260, 230, T::edSwiftDod);

    font(7, false);
    value(55, 250, T::sgPoznamky1);
    value(55, 263, T::sgPoznamky2);

    // The bank lines come after the 7-point notes and each sets its own font, because "Banka:" is
    // bold and "IBAN:" is not.
    font(9, true);
    label(55, 199, QStringLiteral("Banka:"));
    value(bankX, 199, T::edBankaDod);
    font(9, false);
    label(55, 214, QStringLiteral("IBAN:"));
    value(bankX, 214, T::edIbanDod);
}

void PageRenderer::drawCustomer()
{
    font(9, true);
    label(350, 52, QStringLiteral(" Odberateľ "));
    font(12, true);
    value(350, 70, T::edMenoOdb);
    font(10, false);
    value(350, 90, T::edUlicaOdb);
    value(350, 108, T::edPscOdb);
    value(405, 108, T::edMestoOdb);

    // Drawn before the delivery box, which covers a value running into it.
    font(8, false);
    const int idX = m_profile.customerIdValueX;
    label(350, 143, QStringLiteral("IČO:"));
    value(idX, 143, T::edIcoOdb);
    label(350, 160, QStringLiteral("DIČ:"));
    value(idX, 160, T::edDicOdb);
    label(350, 178, QStringLiteral("IČDPH:"));
    value(idX, 178, T::edIcdphOdb);

    m_canvas.rectangle(480, 135, 690, 198);
    font(9, true);
    // The caption's y comes from the profile: 128 on the screen page, 127 on the printed one.
    label(490, m_profile.deliveryCaptionY, QStringLiteral(" Dodacia adresa "));
    font(9, false);
    value(487, 143, T::edOdbDodat);
    value(487, 160, T::edUlicaOdbDodat);
    value(487, 178, T::edPscOdbDodat);
    value(535, 178, T::edMestoOdbDodat);

    font(8, false);
    const int contactX = m_profile.customerContactValueX;
    label(350, 209, QStringLiteral("Tel.:"));
    value(contactX, 209, T::edTelefonOdb);
    label(350, 226, QStringLiteral("Mobil:"));
    value(contactX, 226, T::edMobilOdb);
    label(350, 243, QStringLiteral("Fax:"));
    value(contactX, 243, T::edFaxOdb);
    label(350, 260, QStringLiteral("E-mail:"));
    value(contactX, 260, T::edMailOdb);
    label(480, 243, QStringLiteral("Č.účtu:"));
    label(520, 243, text(T::edUcetOdb) + QStringLiteral(" / ") + text(T::edKodOdb));
    label(480, 208, QStringLiteral("Banka:"));
    value(520, 208, T::edBankaOdb);
    label(480, 226, QStringLiteral("IBAN:"));
    value(520, 226, T::edIbanOdb);
}

void PageRenderer::drawDatesRow()
{
    font(9, false);
    label(55, 288, QStringLiteral("Dátum vystavenia:"));
    label(55, 305, QStringLiteral("Dátum splatnosti:"));
    label(280, 288, QStringLiteral("Spôsob platby:"));
    label(280, 305, QStringLiteral("Variabilný symbol:"));
    label(500, 288, QStringLiteral("Konštantný symbol:"));
    label(500, 305, QStringLiteral("Špecifický symbol:"));
    font(9, true);
    value(160, 288, T::edDatVyst);
    value(160, 305, T::edDatSplat);
    value(385, 288, T::cbPlatba);
    value(385, 305, T::edVariab);
    value(610, 288, T::edKonst);
    value(610, 305, T::edSpecif);
}

void PageRenderer::drawTableHeader()
{
    const int upper = m_profile.headerUpperY;
    font(8, false);
    label(50, upper, QStringLiteral("Kód"));
    label(50, 338, QStringLiteral("položky"));
    label(125, upper, QStringLiteral("Názov  položky"));
    label(125, 338, QStringLiteral("(popis)"));
    label(430, upper, QStringLiteral("Počet"));
    label(437, 338, QStringLiteral("MJ"));
    label(490, upper, QStringLiteral("Cena"));
    label(m_profile.headerPerUnitX, 338, QStringLiteral("za MJ"));
    label(527, upper, QStringLiteral("Zľava"));
    label(534, 338, QStringLiteral("[%]"));
    // The VAT and net column headings appear only for a VAT payer, matching the row columns drawn
    // only for payers.
    if (m_payer) {
        label(m_profile.headerVatX, upper, QStringLiteral("DPH"));
        label(m_profile.headerVatPercentX, 338, QStringLiteral("[%]"));
        label(605, upper, QStringLiteral("Bez"));
        label(604, 338, QStringLiteral("DPH"));
    }
    label(650, 338, QStringLiteral("K úhrade"));
    m_canvas.line(50, m_profile.headerRuleY, 700, m_profile.headerRuleY);
}

// Body ----------------------------------------------------------------------

int PageRenderer::drawRows(InvoiceAmounts &amounts)
{
    // The rows keep the 8-point regular size the table header set last and change only the family.
    m_canvas.setFontFamily(kNarrowFont);
    const bool nonPayer = !m_payer;
    const int count = m_values.itemCount();
    // Item rows are numbered from 1; rowTop gives each row's top in design units.
    for (int row = 1; row <= count; ++row) {
        const int top = rowTop(row);
        const ItemRow item = m_values.item(row);
        // A row without a price shows only its name and adds nothing to the amounts.
        if (!item.priced()) {
            m_canvas.textAt(125, top, item.name);
            continue;
        }
        // Computed before anything of the row is drawn: a cell that does not
        // convert leaves the rows above it on the page.
        const PricedItem priced = m_values.pricedItem(item, nonPayer);
        // Adds the row to the invoice's running totals and returns that row's own price, net and
        // gross figures.
        const RowAmounts rowAmounts = amounts.addRow(priced);
        drawPricedRow(item, priced.rate, rowAmounts, top);
    }
    // The base y that every element below the rows is placed from depends only on the number of
    // item rows.
    return baseBelowRows(count);
}

void PageRenderer::drawPricedRow(const ItemRow &row, double rate, const RowAmounts &amounts, int top)
{
    // Each row's boxes are 15 design units high.
    const int bottom = top + 15;
    m_canvas.textAt(50, top, row.code);
    m_canvas.textAt(125, top, row.name);
    boxText(420, top, 465, bottom, top, row.cells.quantity + QLatin1Char(' ') + row.unit);
    // The printed profile places price, rate and amounts from left x values; the discount stays
    // right-aligned in its box.
    if (m_profile.rowNumbersFromLeft) {
        drawRowNumbersFromLeft(*m_profile.rowNumbersFromLeft, row, rate, amounts, top);
        return;
    }
    boxText(468, top, 527, bottom, top, rowAmountText(amounts.price));
    boxText(533, top, m_profile.discountBoxRight, bottom, top, row.cells.discount);
    if (m_payer)
        boxText(555, top, 572, bottom, top, row.cells.rate);
    // showNet decides whether the net column is filled for this row.
    if (amounts.showNet)
        boxText(575, top, 635, bottom, top, rowAmountText(amounts.net));
    boxText(640, top, 700, bottom, top, rowAmountText(amounts.gross));
}

void PageRenderer::drawRowNumbersFromLeft(const RowNumbersFromLeft &xs, const ItemRow &row, double rate,
                                          const RowAmounts &amounts, int top)
{
    const int bottom = top + 15;
    // The left x follows the value's size: a price of 5 starts at 506, one of 250 (below 1000) at
    // 496, and a negative one at 506.
    m_canvas.textAt(leftXForValue(xs.priceX, amounts.price), top, rowAmountText(amounts.price));
    boxText(533, top, m_profile.discountBoxRight, bottom, top, row.cells.discount);
    if (m_payer)
        m_canvas.textAt(rate < 10 ? xs.rateXBelowTen : xs.rateX, top, row.cells.rate);
    if (amounts.showNet)
        m_canvas.textAt(leftXForValue(xs.netX, amounts.net), top, rowAmountText(amounts.net));
    m_canvas.textAt(leftXForValue(xs.grossX, amounts.gross), top, rowAmountText(amounts.gross));
}

void PageRenderer::drawTotalsFrames(int base)
{
    m_canvas.setPenWidth(3);
    // The 3-unit pen frames the total-to-pay box from x 410 to 560.
    m_canvas.rectangle(410, base + 15, 560, base + 44);
    m_canvas.setPenWidth(1);
    m_canvas.line(410, base + 44, 410, base + 68);
    // With a second currency the frames extend to x 700 to hold its column; otherwise they end at
    // x 560.
    if (m_currency.dual) {
        m_canvas.rectangle(561, base + 15, 700, base + 44);
        m_canvas.rectangle(410, base + 68, 700, base + 90);
        m_canvas.line(560, base + 44, 560, base + 90);
        m_canvas.line(699, base + 44, 699, base + 68);
    } else {
        m_canvas.rectangle(410, base + 68, 560, base + 90);
        m_canvas.line(559, base + 44, 559, base + 68);
    }
}

void PageRenderer::drawTotals(const InvoiceAmounts &amounts, int base)
{
    font(11, true);
    const QString suffix = amountSuffix(m_currency);
    // Three lines share one layout: the total, what advances paid, and what remains to pay, which
    // a cancelled invoice replaces with "Neplatiť-zrušená".
    const struct
    {
        int top;
        int bottom;
        QString label;
        QString amount;
    } lines[] = {
        {base + 20, base + 47, QStringLiteral("Celkom k úhrade:"), moneyText(amounts.total(), suffix)},
        {base + 48, base + 70, QStringLiteral("Uhradené zálohou:"), moneyText(amounts.advances(), suffix)},
        {base + 70, base + 95, QStringLiteral("Uhradiť:"),
         m_cancelled ? QStringLiteral("Neplatiť-zrušená") : moneyText(amounts.toPay(), suffix)},
    };
    for (const auto &line : lines) {
        // Labels end at x 400 and amounts at x 550, both right-aligned in 11-point bold.
        boxText(200, line.top, 400, line.bottom, line.top, line.label);
        boxText(420, line.top, 550, line.bottom, line.top, line.amount);
    }
}

void PageRenderer::drawSecondCurrency(const InvoiceAmounts &amounts, int base)
{
    if (!m_currency.dual)
        return;
    // The second-currency texts use the regular narrow font; the family is set back to sans
    // afterwards, but bold stays off.
    m_canvas.setBold(false);
    m_canvas.setFontFamily(kNarrowFont);
    const QStringList texts = secondCurrencyTexts(amounts, m_currency, m_cancelled);
    const int tops[] = {base + 20, base + 48, base + 70};
    const int bottoms[] = {base + 47, base + 70, base + 95};
    // At most three texts are drawn; any beyond three are ignored, and a shorter list leaves the
    // lower lines empty.
    for (int i = 0; i < texts.size() && i < 3; ++i)
        boxText(560, tops[i], 690, bottoms[i], tops[i], texts[i]);
    m_canvas.setFontFamily(kSansFont);
}

void PageRenderer::drawRecapitulation(const InvoiceAmounts &amounts, int base)
{
    // The table spans x 50 to 270 and base + 110 to 185, with four row rules and column rules at x
    // 100 and 185.
    font(9, true);
    label(50, base + 95, QStringLiteral("Rekapitulácia DPH"));
    m_canvas.rectangle(50, base + 110, 270, base + 185);
    for (const int ruleY : {125, 140, 155, 170})
        m_canvas.line(50, base + ruleY, 270, base + ruleY);
    m_canvas.line(100, base + 110, 100, base + 185);
    m_canvas.line(185, base + 110, 185, base + 185);

    font(7, false);
    const int headTop = base + m_profile.recapHeadTop;
    label(55, headTop, QStringLiteral("Sadzba"));
    label(118, headTop, QStringLiteral("Základ DPH"));
    label(225, headTop, QStringLiteral("DPH"));

    const VatRates &rates = amounts.rates();
    const QString suffix = amountSuffix(m_currency);
    // The euro flag selects which text tops of each recap row place is used.
    const bool euro = !m_currency.otherCurrency;
    // The row order (second reduced, reduced, basic, total) matches the order of the profile's
    // recapRows.
    const struct
    {
        QString label;
        int labelX;
        double base;
        double vat;
    } rows[] = {
        {rateText(rates.secondReduced), 60, amounts.secondReduced().base, amounts.secondReduced().vat},
        {rateText(rates.reduced), 60, amounts.reduced().base, amounts.reduced().vat},
        {rateText(rates.basic), 60, amounts.basic().base, amounts.basic().vat},
        {QStringLiteral("CELKOM"), 55, amounts.baseTotal(), amounts.vatTotal()},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const RecapRowPlace &place = m_profile.recapRows[i];
        const int boxTop = base + place.boxTop;
        const int boxBottom = base + place.boxBottom;
        // On the screen page the first row of a euro invoice puts its label at base + 128 and its
        // amounts at base + 127; in another currency both are at base + 128.
        const int labelTop = base + (euro ? place.labelTopEuro : place.labelTopOther);
        const int amountTop = base + (euro ? place.amountTopEuro : place.amountTopOther);
        label(rows[i].labelX, labelTop, rows[i].label);
        // Base amounts end at x 180 and VAT amounts at x 265, right-aligned in their columns.
        boxText(105, boxTop, 180, boxBottom, amountTop, moneyText(rows[i].base, suffix));
        boxText(190, boxTop, 265, boxBottom, amountTop, moneyText(rows[i].vat, suffix));
    }
}

void PageRenderer::drawClosingTexts(int base)
{
    const QString supplyDate = text(T::edDatPlnenie);
    // The supply date shows only for a VAT payer whose date is filled in.
    if (m_payer && !supplyDate.isEmpty()) {
        font(8, false);
        label(50, base + 190, QStringLiteral("Dátum zdaniteľného plnenia: "));
        font(8, true);
        label(210, base + 190, supplyDate);
    }

    font(7, false);
    if (m_currency.dual)
        label(m_profile.conversionLineX, base + 93, conversionLine(m_currency));
    // A row of 85 dots forms the signature line the caption below it names.
    label(m_profile.signatureDotsX, base + 170, QString(85, QLatin1Char('.')));
    label(530, base + 185, QStringLiteral("podpis a pečiatka dodávateľa"));
    font(8, false);
    // The note line sits at a fixed y, not relative to base, and its prefix is drawn even when the
    // note is empty.
    label(50, 1015, QStringLiteral("*Poznámka: ") + text(T::edPoznamka));

    font(7, false);
    // The footer lines sit at fixed y values below the rule at y 1034, whatever the number of
    // rows.
    label(50, 1038, ownerLine());
    // The program's mark ends at x 700; the profile's left edge (320 or 330) limits how much of it
    // shows.
    boxText(m_profile.footerBoxLeft, 1038, 700, 1052, 1038, footerText());
    m_canvas.setPenWidth(1);
    m_canvas.line(50, 1034, 700, 1034);
}

void PageRenderer::drawPictures(int base)
{
    const QImage logo = m_values.logo();
    // The logo is stretched to fill x 50 to 250 and base + 10 to 90; a null image leaves the space
    // empty.
    if (!logo.isNull())
        m_canvas.picture(50, base + 10, 250, base + 90, logo);
    const QImage signature = m_values.signature();
    // The signature fills x 500 to 700 and base + 105 to 175, over the dotted line at base + 170.
    if (!signature.isNull())
        m_canvas.picture(500, base + 105, 700, base + 175, signature);
}

} // namespace page
