#include "editor/amountlimits.h"

#include "page/pagerenderer.h"
#include "platform/numbers.h"

#include <QFont>
#include <QFontMetrics>

#include <cmath>

namespace amountlimits {

namespace {

constexpr double kLargestCents = 9999999999.0;
// The screen page's resolution, at which its boxes are measured.
constexpr double kDotsPerInch = 96.0;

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
    QFont font(box.family);
    font.setPixelSize(qRound(box.points * kDotsPerInch / 72.0));
    font.setBold(box.bold);
    return QFontMetrics(font).horizontalAdvance(text) <= box.width;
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
