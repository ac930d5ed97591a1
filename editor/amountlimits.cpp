#include "editor/amountlimits.h"

#include "page/canvas.h"
#include "page/pageprint.h"
#include "page/pageprofile.h"
#include "page/pagerenderer.h"
#include "platform/numbers.h"

#include <QFont>
#include <QFontMetrics>

#include <array>
#include <cmath>

namespace amountlimits {

namespace {

constexpr double kLargestCents = 9999999999.0;

// One output the program draws the page on, as far as a box's text is
// concerned: the scale its design units and fonts take and the resolution
// its fonts' points are turned into pixels at.
struct Output
{
    page::PageScale scale;
    double dotsPerInch;
};

// The screen page, the page the boxes are laid out on; the PDF's page, fonts
// and coordinates scaled by the export's factor; and a printed page, fonts at
// their size in points (no larger than the screen's at the page's scale)
// while its coordinates fill the printable width. Printed on 7,5 inches at
// 600 dpi, narrower than A4 or Letter with their usual margins.
const std::array<Output, 3> &outputs()
{
    constexpr double kPrintDotsPerInch = 600.0;
    // Only the printable width bears on a box; the height is any page's.
    const QSize printableArea(qRound(7.5 * kPrintDotsPerInch), qRound(10.0 * kPrintDotsPerInch));
    static const std::array<Output, 3> all{{
        {page::PageScale{}, page::kScreenDotsPerInch},
        {{page::kPdfScale, page::kPdfScale, page::kPdfScale}, page::kScreenDotsPerInch},
        {page::printedPageScale(printableArea), kPrintDotsPerInch},
    }};
    return all;
}

// The pixel size of a box's font on the output, as the page's canvas sets it.
int fontPixels(const Output &output, const AmountBox &box)
{
    return page::fontPixelSize(page::PageCanvas::fontAt(box.family, box.points, box.bold, output.scale),
                               output.dotsPerInch);
}

// The fewest pixels a box of that design width keeps on the output. The
// screen draws it at its width; where the page is scaled, both ends of the
// box are rounded, so its width may lose a pixel.
int boxPixels(const Output &output, int width)
{
    if (output.scale.sx == 1.0f)
        return width;
    return int(std::floor(width * double(output.scale.sx))) - 1;
}

struct Shown
{
    QString name;
    double amount;
    QString text;
};

QStringList beyond(std::initializer_list<Shown> amounts, const AmountBox &box)
{
    QStringList names;
    for (const Shown &entry : amounts) {
        if (!fits(entry.amount) || !showsWhole(entry.text, box))
            names << entry.name;
    }
    return names;
}

Shown rowAmount(const QString &column, double amount)
{
    return {column, amount, page::rowAmountText(amount)};
}

Shown money(const QString &name, double amount, const QString &suffix)
{
    return {name, amount, page::moneyText(amount, suffix)};
}

} // namespace

AmountBox rowBox()
{
    return {page::kNarrowFont, 8, false, 59};
}

AmountBox totalsBox()
{
    return {page::kSansFont, 11, true, 130};
}

AmountBox secondCurrencyBox()
{
    return {page::kNarrowFont, 11, false, 130};
}

AmountBox recapitulationBox()
{
    return {page::kSansFont, 7, false, 75};
}

bool fits(double amount)
{
    return std::isfinite(amount) && numbers::roundHalfEven(std::fabs(amount) * 100.0) <= kLargestCents;
}

bool showsWhole(const QString &text, const AmountBox &box)
{
    for (const Output &output : outputs()) {
        QFont font(box.family);
        font.setPixelSize(fontPixels(output, box));
        font.setBold(box.bold);
        if (QFontMetrics(font).horizontalAdvance(text) > boxPixels(output, box.width))
            return false;
    }
    return true;
}

QStringList rowColumnsBeyond(const page::RowAmounts &row)
{
    QStringList columns = beyond({rowAmount(QStringLiteral("Cena za M.J."), row.price)}, rowBox());
    if (row.showNet)
        columns << beyond({rowAmount(QStringLiteral("Bez DPH"), row.net)}, rowBox());
    columns << beyond({rowAmount(QStringLiteral("K úhrade"), row.gross)}, rowBox());
    return columns;
}

QStringList totalsBeyond(const page::InvoiceAmounts &amounts, const page::CurrencyView &currency, bool payer)
{
    const QString suffix = page::amountSuffix(currency);
    // A cancelled invoice shows no amount to pay, but another copy of its
    // page may, so that amount is held to the limit too.
    QStringList names = beyond({money(QStringLiteral("Celkom k úhrade"), amounts.total(), suffix),
                                money(QStringLiteral("Uhradené zálohou"), amounts.advances(), suffix),
                                money(QStringLiteral("Uhradiť"), amounts.toPay(), suffix)},
                               totalsBox());
    if (payer) {
        const page::VatRates &rates = amounts.rates();
        const struct
        {
            QString label;
            page::RateSum sum;
        } recap[] = {
            {page::rateText(rates.secondReduced), amounts.secondReduced()},
            {page::rateText(rates.reduced), amounts.reduced()},
            {page::rateText(rates.basic), amounts.basic()},
            {QStringLiteral("CELKOM"), {amounts.baseTotal(), amounts.vatTotal()}},
        };
        for (const auto &line : recap) {
            names << beyond({money(QStringLiteral("Základ DPH ") + line.label, line.sum.base, suffix),
                             money(QStringLiteral("DPH ") + line.label, line.sum.vat, suffix)},
                            recapitulationBox());
        }
    }

    if (currency.dual && !(currency.otherCurrency && currency.exchangeRate == 0)) {
        const QString unit = currency.otherCurrency ? QStringLiteral("€") : currency.code;
        const QString otherSuffix = QLatin1Char(' ') + unit;
        const auto convert = [&](double value) {
            return currency.otherCurrency ? value / currency.exchangeRate : currency.exchangeRate * value;
        };
        names << beyond({money(QStringLiteral("Celkom k úhrade v ") + unit, convert(amounts.total()), otherSuffix),
                         money(QStringLiteral("Uhradené zálohou v ") + unit, convert(amounts.advances()), otherSuffix),
                         money(QStringLiteral("Uhradiť v ") + unit, convert(amounts.toPay()), otherSuffix)},
                        secondCurrencyBox());
    }
    return names;
}

} // namespace amountlimits
