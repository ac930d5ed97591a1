/*
 * Checks how item rows given as cell texts become priced items, how InvoiceAmounts prices each row
 * and sums the rows by VAT rate, and how the amounts become texts. Cells go through fillEmptyCells
 * and pricedItemFromCells, which throws ConversionError on text that is no number. Each item is
 * then passed to addRow in order, which returns the row's amounts and adds to the total, the
 * advances and the three rate sums of the recapitulation. Money texts use a decimal comma; the
 * grouped ones use the separator set by FixedSeparator, which must stay alive for the whole test.
 * secondCurrencyTexts converts the finished totals with a CurrencyView.
 */
#include "page/amounts.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>
#include <vector>

using namespace page;

namespace {

// Fixes the thousands separator for the duration of a test.
class FixedSeparator
{
public:
    // A fixed space makes the expected grouped texts exact; the destructor sets an empty QChar
    // back when the test ends.
    FixedSeparator() { numbers::setThousandsSeparator(QChar(u' ')); }
    ~FixedSeparator() { numbers::setThousandsSeparator(QChar()); }
};

// One item row as its cells hold it, plus the texts its priced row must show.
struct Row
{
    const char *quantity;
    const char *price;
    const char *rate;
    const char *advance;
    const char *discount;
    const char *netText;    // "" when the net is not shown
    const char *grossText;
};

// Rows are added in order to one InvoiceAmounts. The expected sums are kept per configured rate,
// each with base and VAT, and are {} where no row falls in that rate.
struct AmountCase
{
    const char *name;
    std::vector<Row> rows;
    bool nonPayer;
    VatRates rates;
    double total;
    double advances;
    RateSum basic;
    RateSum reduced;
    RateSum secondReduced;
};

// Gives gtest the case's name to print instead of a byte dump of the struct.
void PrintTo(const AmountCase &c, std::ostream *out)
{
    *out << c.name;
}

class InvoiceAmountsTable : public ::testing::TestWithParam<AmountCase>
{
};

TEST_P(InvoiceAmountsTable, PricesRowsAndSumsThemByRate)
{
    const AmountCase &c = GetParam();
    // Double precision here; the single-precision path is tested on its own below.
    InvoiceAmounts amounts(Precision::Double, c.rates);
    for (const Row &r : c.rows) {
        const ItemCells cells{QString::fromUtf8(r.quantity), QString::fromUtf8(r.price),
                              QString::fromUtf8(r.rate), QString::fromUtf8(r.advance),
                              QString::fromUtf8(r.discount)};
        // nonPayer is passed through so a non-payer's rate cell is skipped. The net text is
        // compared only when the row shows a net.
        const RowAmounts row = amounts.addRow(pricedItemFromCells(cells, c.nonPayer));
        EXPECT_EQ(row.showNet ? rowAmountText(row.net) : QString(), QString::fromUtf8(r.netText));
        EXPECT_EQ(rowAmountText(row.gross), QString::fromUtf8(r.grossText));
    }
    EXPECT_DOUBLE_EQ(amounts.total(), c.total);
    EXPECT_DOUBLE_EQ(amounts.advances(), c.advances);
    // The amount to pay is checked as total minus advances in every case, and it goes negative
    // where the advances exceed the total.
    EXPECT_DOUBLE_EQ(amounts.toPay(), c.total - c.advances);
    EXPECT_DOUBLE_EQ(amounts.basic().base, c.basic.base);
    EXPECT_DOUBLE_EQ(amounts.basic().vat, c.basic.vat);
    EXPECT_DOUBLE_EQ(amounts.reduced().base, c.reduced.base);
    EXPECT_DOUBLE_EQ(amounts.reduced().vat, c.reduced.vat);
    EXPECT_DOUBLE_EQ(amounts.secondReduced().base, c.secondReduced.base);
    EXPECT_DOUBLE_EQ(amounts.secondReduced().vat, c.secondReduced.vat);
    // With equal configured rates a row counts in two sums, so in that case these totals exceed
    // what the rows add up to: base 200 against a total of 120.
    EXPECT_DOUBLE_EQ(amounts.baseTotal(),
                     c.secondReduced.base + c.reduced.base + c.basic.base);
    EXPECT_DOUBLE_EQ(amounts.vatTotal(), c.secondReduced.vat + c.reduced.vat + c.basic.vat);
}

// Basic 23 %, reduced 19 %, second reduced 5 %, which is how the cases below sort their rows.
const VatRates kRates{23, 19, 5};

// The lambda at the end names each instance after its case. In discount_then_vat, 10 less 15 % is
// 8,50 and its 23 % VAT comes to 1,96, for a gross of 10,46. In advances_above_total, 25,5 + 0,25
// = 25,75 against a total of 10.
INSTANTIATE_TEST_SUITE_P(Amounts, InvoiceAmountsTable, ::testing::Values(
    // 12,5 cents round to the even 12.
    AmountCase{"half_cent_to_even", {{"1", "0,125", "0", "0", "", "", "0,12"}}, false, kRates,
               0.12, 0, {}, {}, {}},
    // 3 x 0,335 lies just above 1,005 in binary.
    AmountCase{"binary_product_above_half", {{"3", "0,335", "0", "0", "", "", "1,01"}}, false, kRates,
               1.01, 0, {}, {}, {}},
    // VAT round(2,5) = 2 cents; the row's amount and the total are 0,50 + 0,02.
    AmountCase{"row_vat_rounds_on_cents", {{"1", "0,5", "5", "0", "", "0,50", "0,52"}}, false, kRates,
               0.52, 0, {}, {}, {0.5, 0.02}},
    AmountCase{"discount_then_vat", {{"1", "10", "23", "0", "15", "8,50", "10,46"}}, false, kRates,
               10.46, 0, {8.5, 1.96}, {}, {}},
    // Equal configured rates both take the row; the total counts it once.
    AmountCase{"equal_rates_counted_twice", {{"2", "50", "20", "0", "", "100,00", "120,00"}}, false,
               VatRates{20, 20, 5}, 120, 0, {100, 20}, {100, 20}, {}},
    AmountCase{"unmatched_rate_in_no_sum", {{"1", "100", "7", "0", "", "100,00", "107,00"}}, false, kRates,
               107, 0, {}, {}, {}},
    // A non-payer's rate cell is not even converted.
    AmountCase{"non_payer_gross_is_net", {{"2", "10", "abc", "1", "", "", "20,00"}}, true, kRates,
               20, 1, {}, {}, {}},
    AmountCase{"rate_text_zero_only_in_total", {{"1", "40", "0", "0", "", "", "40,00"},
                                                 {"1", "10", "19", "0", "", "10,00", "11,90"}},
               false, kRates, 51.9, 0, {}, {10, 1.9}, {}},
    AmountCase{"advances_above_total", {{"1", "10", "0", "25,5", "", "", "10,00"},
                                        {"1", "0", "0", "0,25", "", "", "0,00"}},
               false, kRates, 10, 25.75, {}, {}, {}},
    AmountCase{"negative_quantity_credits", {{"-2", "10", "23", "0", "", "-20,00", "-24,60"}}, false,
               kRates, -24.6, 0, {-20, -4.6}, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// 999999,99 has no closer 32-bit float than 1000000, so in single precision the price and the
// total come out at 1000000,00 while double keeps the cents.
TEST(Amounts, SinglePrecisionKeepsEveryStepInThirtyTwoBits)
{
    const PricedItem item{1, 999999.99, 0, false, std::nullopt, 0};
    InvoiceAmounts single(Precision::Single, kRates);
    InvoiceAmounts wide(Precision::Double, kRates);
    const RowAmounts singleRow = single.addRow(item);
    const RowAmounts wideRow = wide.addRow(item);
    EXPECT_EQ(rowAmountText(singleRow.price), QStringLiteral("1000000,00"));
    EXPECT_EQ(rowAmountText(wideRow.price), QStringLiteral("999999,99"));
    EXPECT_DOUBLE_EQ(single.total(), 1000000.0);
    EXPECT_DOUBLE_EQ(wide.total(), 999999.99);
    // Small amounts come out the same.
    InvoiceAmounts smallSingle(Precision::Single, kRates);
    // 10 less 15 % at 23 % still gives 8,50 net and 1,96 VAT in 32 bits.
    const RowAmounts small = smallSingle.addRow({1, 10, 23, true, 15.0, 0});
    EXPECT_EQ(rowAmountText(small.net), QStringLiteral("8,50"));
    EXPECT_FLOAT_EQ(smallSingle.basic().vat, 1.96f);
    EXPECT_FLOAT_EQ(smallSingle.total(), 10.46f);
}

// The invoice's total is its recapitulation's base plus VAT, also where a
// row's VAT falls on a half cent (rounding the row's gross on its own gave a
// cent more or less there).
TEST(Amounts, TotalIsTheRecapitulationsBasePlusVatAtAHalfCent)
{
    // Each case adds one taxed row whose VAT is an exact half cent on paper: 15,50 x 23 % = 3,565,
    // 4,30 x 5 % = 0,215, 0,10 x 5 % = 0,005 and 7,50 x 19 % = 1,425.
    struct Case
    {
        double net;
        int rate;
    } cases[] = {{15.50, 23}, {4.30, 5}, {0.10, 5}, {7.50, 19}};
    for (const Case &c : cases) {
        InvoiceAmounts amounts(Precision::Double, kRates);
        amounts.addRow(PricedItem{1, c.net, double(c.rate), true, std::nullopt, 0});
        // The sums are compared as texts, so only the cents count and not the binary remainders.
        EXPECT_EQ(rowAmountText(amounts.total()), rowAmountText(amounts.baseTotal() + amounts.vatTotal()))
            << c.net << " at " << c.rate << " %";
    }
}

TEST(Amounts, PreparationFillsNumericCellsButNotTheDiscount)
{
    // With every cell empty, the four numeric cells become "0" and the call reports that it filled
    // something. The discount stays empty, so the item has no discount, and it comes out untaxed.
    ItemCells cells{"", "", "", "", ""};
    EXPECT_TRUE(fillEmptyCells(cells));
    EXPECT_EQ(cells.quantity, QStringLiteral("0"));
    EXPECT_EQ(cells.price, QStringLiteral("0"));
    EXPECT_EQ(cells.rate, QStringLiteral("0"));
    EXPECT_EQ(cells.advance, QStringLiteral("0"));
    EXPECT_EQ(cells.discount, QString());
    const PricedItem item = pricedItemFromCells(cells, false);
    EXPECT_FALSE(item.discount.has_value());
    EXPECT_FALSE(item.taxed);

    // With no cell empty, the call returns false and the cells keep their texts.
    ItemCells full{"2", "3,5", "23", "1", "10"};
    EXPECT_FALSE(fillEmptyCells(full));
    EXPECT_EQ(full.quantity, QStringLiteral("2"));
}

TEST(Amounts, CellThatIsNoNumberThrows)
{
    // Each of these throws: a word as price, a decimal point instead of a comma, a letter as
    // discount and a blank inside the rate.
    EXPECT_THROW(pricedItemFromCells({"1", "abc", "0", "0", ""}, false), ConversionError);
    EXPECT_THROW(pricedItemFromCells({"1", "12.50", "0", "0", ""}, false), ConversionError);
    EXPECT_THROW(pricedItemFromCells({"1", "1", "0", "0", "x"}, false), ConversionError);
    EXPECT_THROW(pricedItemFromCells({"1", "1", "2 3", "0", ""}, false), ConversionError);
}

TEST(Amounts, TotalsAndRecapitulationTextsAreGroupedWithTheirSuffix)
{
    FixedSeparator separator;
    // The amount is grouped with the fixed space, rounded to two decimals and followed by the
    // suffix; rowAmountText below uses no grouping.
    EXPECT_EQ(moneyText(1234567.891, QStringLiteral(" €")), QStringLiteral("1 234 567,89 €"));
    EXPECT_EQ(moneyText(-40, QStringLiteral(" €")), QStringLiteral("-40,00 €"));
    EXPECT_EQ(rowAmountText(1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(rateText(19), QStringLiteral("19%"));
    // With both flags false the suffix is " €"; with both true it is the other currency's code.
    // The conversion line shows 1,00 € against the rate, grouped and with three decimals.
    EXPECT_EQ(amountSuffix({false, false, 30.126, QStringLiteral("CZK")}), QStringLiteral(" €"));
    EXPECT_EQ(amountSuffix({true, true, 30.126, QStringLiteral("CZK")}), QStringLiteral(" CZK"));
    EXPECT_EQ(conversionLine({false, true, 1234.5, QStringLiteral("HUF")}),
              QStringLiteral("*Konverzný kurz: 1,00 € = 1 234,500 HUF"));
}

// A currency view and the texts expected for the total, the advances and the amount to pay, in
// that order.
struct SecondCurrencyCase
{
    const char *name;
    CurrencyView currency;
    bool cancelled;
    QStringList texts;
};

void PrintTo(const SecondCurrencyCase &c, std::ostream *out)
{
    *out << c.name;
}

class SecondCurrencyTable : public ::testing::TestWithParam<SecondCurrencyCase>
{
};

TEST_P(SecondCurrencyTable, ConvertsTotalAdvancesAndAmountToPay)
{
    FixedSeparator separator;
    const SecondCurrencyCase &c = GetParam();
    InvoiceAmounts amounts(Precision::Double, kRates);
    // One row of 1000 with an advance of 100: total 1000, advances 100, to pay 900.
    amounts.addRow({1, 1000, 0, false, std::nullopt, 100});
    EXPECT_EQ(secondCurrencyTexts(amounts, c.currency, c.cancelled), c.texts);
}

// At rate 30,126 the euro amounts are multiplied, giving 30 126,00, 3 012,60 and 27 113,40. For an
// invoice in another currency they are divided, so 1000 / 25 = 40,00 €. A cancelled invoice drops
// the amount to pay, and no dual display or a zero rate gives no texts at all.
INSTANTIATE_TEST_SUITE_P(Amounts, SecondCurrencyTable, ::testing::Values(
    SecondCurrencyCase{"euro_invoice_in_other_code", {false, true, 30.126, "SKK"}, false,
                       {"30 126,00 SKK", "3 012,60 SKK", "27 113,40 SKK"}},
    SecondCurrencyCase{"other_currency_invoice_in_euro", {true, true, 25, "CZK"}, false,
                       {"40,00 €", "4,00 €", "36,00 €"}},
    SecondCurrencyCase{"cancelled_euro_has_no_amount_to_pay", {false, true, 30.126, "SKK"}, true,
                       {"30 126,00 SKK", "3 012,60 SKK"}},
    SecondCurrencyCase{"cancelled_other_has_no_amount_to_pay", {true, true, 25, "CZK"}, true,
                       {"40,00 €", "4,00 €"}},
    SecondCurrencyCase{"no_dual_display", {false, false, 30.126, "SKK"}, false, {}},
    SecondCurrencyCase{"zero_rate_cannot_divide", {true, true, 0, "CZK"}, false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
