/*
 * Converts the cell texts of a row into numbers and adds up one invoice's money figures, in double
 * or 32-bit float precision as chosen at construction. addRow rounds each row's net to cents,
 * works out its VAT from that rounded net, and adds the pair to every configured rate equal to the
 * row's rate. It then adds the gross, rounded to cents, to the total. The formatting functions
 * turn the figures into page texts, including the second-currency column.
 */
#include "page/amounts.h"

#include "platform/numbers.h"

namespace page {

namespace {

// Both the fill for empty cells and the only rate text that marks a row untaxed.
const QString kZero = QStringLiteral("0");

void fillIfEmpty(QString &cell, bool &changed)
{
    if (cell.isEmpty()) {
        cell = kZero;
        changed = true;
    }
}

} // namespace

bool fillEmptyCells(ItemCells &cells)
{
    bool changed = false;
    fillIfEmpty(cells.quantity, changed);
    fillIfEmpty(cells.price, changed);
    fillIfEmpty(cells.rate, changed);
    fillIfEmpty(cells.advance, changed);
    return changed;
}

PricedItem pricedItemFromCells(const ItemCells &cells, bool nonPayer)
{
    PricedItem item;
    item.price = numbers::toDouble(cells.price);
    item.rate = nonPayer ? 0.0 : numbers::toDouble(cells.rate);
    // Taxed is decided by the text, not the number: only exactly "0" makes a row untaxed.
    item.taxed = !nonPayer && cells.rate != kZero;
    item.quantity = numbers::toDouble(cells.quantity);
    // An empty discount is never converted and stays unset, meaning no discount.
    if (!cells.discount.isEmpty())
        item.discount = numbers::toDouble(cells.discount);
    item.advance = numbers::toDouble(cells.advance);
    return item;
}

InvoiceAmounts::InvoiceAmounts(Precision precision, VatRates rates)
    : m_precision(precision)
    , m_rates(rates)
{
}

double InvoiceAmounts::stored(double value) const
{
    // In single precision each kept step is passed through numbers::toSingle; in double it is kept
    // as it is.
    return m_precision == Precision::Single ? numbers::toSingle(value) : value;
}

double InvoiceAmounts::roundCents(double value) const
{
    if (m_precision == Precision::Single) {
        // The product is formed in float before rounding to whole cents; 0.125 gives 12.5 cents,
        // which rounds to 12, so the result is 0.12.
        const float cents = static_cast<float>(value) * 100.0f;
        return stored(numbers::roundHalfEven(cents) / 100.0);
    }
    return numbers::roundHalfEven(value * 100.0) / 100.0;
}

// The row's VAT in cents, rounded, back in currency units.
double InvoiceAmounts::rowVat(double net, double rate) const
{
    if (m_precision == Precision::Single) {
        const float cents = static_cast<float>(net) * static_cast<float>(rate);
        return stored(numbers::roundHalfEven(cents) / 100.0);
    }
    // The rate is in percent, so net times rate is the VAT in cents; a net of 10.00 at 23 gives
    // 230 cents, or 2.30.
    return numbers::roundHalfEven(net * rate) / 100.0;
}

void InvoiceAmounts::addToRate(RateSum &sum, double net, double vat) const
{
    sum.base = stored(sum.base + net);
    sum.vat = stored(sum.vat + vat);
}

RowAmounts InvoiceAmounts::addRow(const PricedItem &item)
{
    RowAmounts row;
    row.price = stored(item.price);
    const double rate = item.rate;

    // A net of 3 × 2.50 with a 10 % discount is 7.50 - 0.75 = 6.75 before the rounding to cents.
    double net = stored(item.quantity * row.price);
    if (item.discount)
        net = stored(net - (*item.discount * net) / 100.0);
    net = roundCents(net);
    row.net = net;

    // An untaxed row has rate 0 and no VAT.
    double vat = 0;
    if (item.taxed) {
        row.showNet = true;
        vat = rowVat(net, rate);
        // Independent tests: equal configured rates each take the row.
        if (static_cast<double>(m_rates.reduced) == rate)
            addToRate(m_reduced, net, vat);
        if (static_cast<double>(m_rates.basic) == rate)
            addToRate(m_basic, net, vat);
        if (static_cast<double>(m_rates.secondReduced) == rate)
            addToRate(m_secondReduced, net, vat);
    }

    // The net and the VAT as the recapitulation adds them: rounding the
    // row's gross on its own could differ from them by a cent.
    row.vat = vat;
    row.gross = stored(net + vat);
    // The total adds each gross rounded again to cents; the advances are added as typed, without
    // rounding.
    m_total = stored(m_total + roundCents(row.gross));
    m_advances = stored(m_advances + item.advance);
    return row;
}

double InvoiceAmounts::baseTotal() const
{
    // The parentheses fix the order of the additions, which can change the last digit in float.
    return (m_secondReduced.base + m_reduced.base) + m_basic.base;
}

double InvoiceAmounts::vatTotal() const
{
    return (m_secondReduced.vat + m_reduced.vat) + m_basic.vat;
}

QString amountSuffix(const CurrencyView &currency)
{
    return currency.otherCurrency ? QStringLiteral(" ") + currency.code : QStringLiteral(" €");
}

QString rowAmountText(double value)
{
    return numbers::toFixed(value, 2);
}

QString moneyText(double value, const QString &suffix)
{
    return numbers::toFixed(value, 2, true) + suffix;
}

QString rateText(int rate)
{
    return QString::number(rate) + QLatin1Char('%');
}

QString conversionLine(const CurrencyView &currency)
{
    return QStringLiteral("*Konverzný kurz: 1,00 € = ") + numbers::toFixed(currency.exchangeRate, 3, true)
        + QLatin1Char(' ') + currency.code;
}

QStringList secondCurrencyTexts(const InvoiceAmounts &amounts, const CurrencyView &currency,
                                bool cancelled)
{
    if (!currency.dual)
        return {};
    const double rate = currency.exchangeRate;
    // An invoice in another currency divides by the rate, so a rate of 0 gives no texts; a euro
    // invoice multiplies and shows zeros.
    if (currency.otherCurrency && rate == 0)
        return {};
    const auto convert = [&](double value) {
        return currency.otherCurrency ? value / rate : rate * value;
    };
    // The suffix names the opposite currency; in another currency at a rate of 30.126, a total of
    // 301.26 shows as 10.00 €.
    const QString suffix = currency.otherCurrency ? QStringLiteral(" €") : QStringLiteral(" ") + currency.code;
    QStringList texts{moneyText(convert(amounts.total()), suffix),
                      moneyText(convert(amounts.advances()), suffix)};
    // A cancelled invoice omits the amount to pay, leaving two texts.
    if (!cancelled)
        texts << moneyText(convert(amounts.toPay()), suffix);
    return texts;
}

} // namespace page
