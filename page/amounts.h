#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The invoice's money figures, computed row by row while the page is drawn.
// Nothing here is kept between drawings: a renderer makes one InvoiceAmounts
// per page and feeds it the priced rows in drawing order.
namespace page {

// Width of the floating-point variables that hold the amounts. The screen
// pages hold them in doubles; the printed page keeps every step's result in a
// 32-bit float and forms the products inside the roundings in 32 bits.
enum class Precision { Double, Single };

// The three configured VAT rates in whole percent.
struct VatRates
{
    int basic = 23;         // seDph20
    int reduced = 19;       // seDph10
    int secondReduced = 5;  // seDph5
};

// Texts of the numeric cells of one item row.
struct ItemCells
{
    QString quantity;  // "Počet"
    QString price;     // "Cena za MJ"
    QString rate;      // "Dph"
    QString advance;   // "Záloha"
    QString discount;  // "Zľava"
};

// Sets the empty quantity, price, rate and advance of a priced row to "0" so
// that they convert; an empty discount means none and stays empty. True when
// a cell changed.
bool fillEmptyCells(ItemCells &cells);

// The numbers of one priced row.
struct PricedItem
{
    double quantity = 0;
    double price = 0;
    double rate = 0;            // 0 for a supplier who is not a VAT payer
    bool taxed = false;         // counted by rate: rate text not "0", VAT payer
    std::optional<double> discount;
    double advance = 0;
};

// Converts the cells of a prepared priced row. The rate cell is not converted
// for a supplier who is not a VAT payer. Throws ConversionError.
PricedItem pricedItemFromCells(const ItemCells &cells, bool nonPayer);

// What the page draws for a priced row.
struct RowAmounts
{
    double price = 0;
    double net = 0;     // rounded to cents
    double vat = 0;     // rounded to cents; 0 for an untaxed row
    double gross = 0;   // net + vat
    bool showNet = false;
};

struct RateSum
{
    double base = 0;
    double vat = 0;
};

class InvoiceAmounts
{
public:
    InvoiceAmounts(Precision precision, VatRates rates);

    // Prices one row and adds it to the totals and the sums by rate.
    RowAmounts addRow(const PricedItem &item);

    double total() const { return m_total; }
    double advances() const { return m_advances; }
    double toPay() const { return m_total - m_advances; }

    const VatRates &rates() const { return m_rates; }
    RateSum basic() const { return m_basic; }
    RateSum reduced() const { return m_reduced; }
    RateSum secondReduced() const { return m_secondReduced; }
    // Summed second reduced, reduced, basic, in that order.
    double baseTotal() const;
    double vatTotal() const;

private:
    double stored(double value) const;
    double roundCents(double value) const;
    double rowVat(double net, double rate) const;
    void addToRate(RateSum &sum, double net, double vat) const;

    Precision m_precision;
    VatRates m_rates;
    double m_total = 0;
    double m_advances = 0;
    RateSum m_basic;
    RateSum m_reduced;
    RateSum m_secondReduced;
};

// Currency data of the invoice as the page shows it.
struct CurrencyView
{
    bool otherCurrency = false;  // the typed amounts are in the other currency
    bool dual = false;           // amounts shown in the second currency too
    double exchangeRate = 0;     // units of the other currency for one euro
    QString code;                // the other currency's code
};

// " €" for a euro invoice, else a blank and the currency code.
QString amountSuffix(const CurrencyView &currency);

// Unit price, row net and row gross: two decimals, not grouped.
QString rowAmountText(double value);
// Totals and recapitulation: two decimals, grouped, with the suffix.
QString moneyText(double value, const QString &suffix);
// A configured rate in the recapitulation: "23%".
QString rateText(int rate);
// "*Konverzný kurz: 1,00 € = 30,126 SKK".
QString conversionLine(const CurrencyView &currency);

// Texts of the second-currency column: total, advances and, unless the
// invoice is cancelled, the amount to pay. Empty without dual display, and
// empty for an invoice in another currency at a rate of 0, which has no euro
// amounts to show.
QStringList secondCurrencyTexts(const InvoiceAmounts &amounts, const CurrencyView &currency,
                                bool cancelled);

} // namespace page
