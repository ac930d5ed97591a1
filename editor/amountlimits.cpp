#include "editor/amountlimits.h"

#include "platform/numbers.h"

#include <cmath>

namespace amountlimits {

namespace {

constexpr double kLargestCents = 9999999999.0;

struct Named
{
    QString name;
    double amount;
};

QStringList beyond(std::initializer_list<Named> amounts)
{
    QStringList names;
    for (const Named &entry : amounts) {
        if (!fits(entry.amount))
            names << entry.name;
    }
    return names;
}

} // namespace

bool fits(double amount)
{
    return std::isfinite(amount) && numbers::roundHalfEven(std::fabs(amount) * 100.0) <= kLargestCents;
}

QStringList rowColumnsBeyond(const page::RowAmounts &row)
{
    QStringList columns = beyond({{QStringLiteral("Cena za M.J."), row.price}});
    if (row.showNet)
        columns << beyond({{QStringLiteral("Bez DPH"), row.net}});
    columns << beyond({{QStringLiteral("K úhrade"), row.gross}});
    return columns;
}

QStringList totalsBeyond(const page::InvoiceAmounts &amounts, const page::CurrencyView &currency, bool payer)
{
    // A cancelled invoice shows no amount to pay, but it may be shown as not
    // cancelled elsewhere, so that amount is held to the limit too.
    QStringList names = beyond({{QStringLiteral("Celkom k úhrade"), amounts.total()},
                                {QStringLiteral("Uhradené zálohou"), amounts.advances()},
                                {QStringLiteral("Uhradiť"), amounts.toPay()}});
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
            names << beyond({{QStringLiteral("Základ DPH ") + line.label, line.sum.base},
                             {QStringLiteral("DPH ") + line.label, line.sum.vat}});
        }
    }

    if (currency.dual && !(currency.otherCurrency && currency.exchangeRate == 0)) {
        const QString unit = currency.otherCurrency ? QStringLiteral("€") : currency.code;
        const auto convert = [&](double value) {
            return currency.otherCurrency ? value / currency.exchangeRate : currency.exchangeRate * value;
        };
        names << beyond({{QStringLiteral("Celkom k úhrade v ") + unit, convert(amounts.total())},
                         {QStringLiteral("Uhradené zálohou v ") + unit, convert(amounts.advances())},
                         {QStringLiteral("Uhradiť v ") + unit, convert(amounts.toPay())}});
    }
    return names;
}

} // namespace amountlimits
