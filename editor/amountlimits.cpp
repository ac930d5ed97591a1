#include "editor/amountlimits.h"

#include "page/pageprofile.h"
#include "page/pagerenderer.h"
#include "platform/numbers.h"

#include <QFont>
#include <QFontMetrics>

#include <cmath>

namespace amountlimits {

namespace {

constexpr double kLargestCents = 9999999999.0;

// One page the program draws, as far as a box's text is concerned: the pixel
// size its font takes and the width in pixels its box keeps.
struct DrawnPage
{
    int (*fontPixels)(int points);
    int (*boxPixels)(int width);
};

// The screen page at 96 dpi, the page the boxes are laid out on.
int screenFont(int points)
{
    return qRound(points * 96.0 / 72.0);
}
int screenBox(int width)
{
    return width;
}

// The PDF's page: font sizes and coordinates scaled by the export's factor.
// Both ends of a box are rounded, so its width may lose a pixel.
int pdfFont(int points)
{
    const double scaledPoints = numbers::roundHalfEven(static_cast<float>(points) * page::kPdfScale);
    return qRound(scaledPoints * 96.0 / 72.0);
}
int pdfBox(int width)
{
    return int(std::floor(width * double(page::kPdfScale))) - 1;
}

// The printed page keeps the fonts at their size in points while its
// coordinates fill the printable width: a narrow printable area makes the
// texts larger against their boxes. Measured for 7,5 inches at 600 dpi,
// narrower than A4 or Letter with their usual margins.
constexpr double kPrintDotsPerInch = 600.0;
constexpr double kPrintableInches = 7.5;
int printFont(int points)
{
    return qRound(points * kPrintDotsPerInch / 72.0);
}
int printBox(int width)
{
    return int(std::floor(width * kPrintableInches * kPrintDotsPerInch / 750.0)) - 1;
}

constexpr DrawnPage kDrawnPages[] = {{screenFont, screenBox}, {pdfFont, pdfBox}, {printFont, printBox}};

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
    for (const DrawnPage &drawn : kDrawnPages) {
        QFont font(box.family);
        font.setPixelSize(drawn.fontPixels(box.points));
        font.setBold(box.bold);
        if (QFontMetrics(font).horizontalAdvance(text) > drawn.boxPixels(box.width))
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
