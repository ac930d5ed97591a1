// The largest amounts an invoice may carry: each shows whole in its box on
// the page, and one cent more is refused.

#include "editor/amountlimits.h"
#include "page/canvas.h"
#include "page/pageprofile.h"
#include "page/pagerenderer.h"
#include "platform/numbers.h"
#include "tests/page/fakepagevalues.h"
#include "tests/support/qtprinters.h"

#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace page;

class AmountLimits : public ::testing::Test
{
protected:
    void SetUp() override { numbers::setThousandsSeparator(QChar(u' ')); }
    void TearDown() override { numbers::setThousandsSeparator(QChar()); }
};

TEST_F(AmountLimits, AnAmountFitsUpToTheLargestInEitherDirection)
{
    const struct
    {
        double amount;
        bool fits;
    } cases[] = {
        {99999999.99, true}, {-99999999.99, true}, {0, true},
        {100000000.00, false}, {-100000000.00, false},
        // Shown rounded to cents: half a cent more is a cent more.
        {99999999.994, true}, {99999999.996, false},
        {8596145152.0, false}, {1e24, false}, {std::numeric_limits<double>::infinity(), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(amountlimits::fits(c.amount), c.fits) << c.amount;
}

TEST_F(AmountLimits, RowsAndTotalsBeyondTheLimitAreNamedByTheirColumn)
{
    InvoiceAmounts amounts(Precision::Double, VatRates{});
    // 10 x 9 999 999,999 = 99 999 999,99 without VAT; with 23 % the gross is beyond.
    const RowAmounts taxed = amounts.addRow(PricedItem{10, 9999999.999, 23, true, std::nullopt, 0});
    EXPECT_EQ(amountlimits::rowColumnsBeyond(taxed), QStringList{"K úhrade"});
    EXPECT_EQ(amountlimits::totalsBeyond(amounts, CurrencyView{}, true),
              (QStringList{"Celkom k úhrade", "Uhradiť"}));

    InvoiceAmounts priced(Precision::Double, VatRates{});
    const RowAmounts row = priced.addRow(PricedItem{1, -100000000, 0, false, std::nullopt, 0});
    EXPECT_EQ(amountlimits::rowColumnsBeyond(row), (QStringList{"Cena za M.J.", "K úhrade"}));

    // Within the limit in euro, beyond it in the second currency.
    InvoiceAmounts euro(Precision::Double, VatRates{});
    euro.addRow(PricedItem{1, 5000000, 0, false, std::nullopt, 0});
    const CurrencyView dual{false, true, 30.126, QStringLiteral("SKK")};
    EXPECT_EQ(amountlimits::totalsBeyond(euro, dual, true),
              (QStringList{"Celkom k úhrade v SKK", "Uhradiť v SKK"}));
    EXPECT_EQ(amountlimits::totalsBeyond(euro, CurrencyView{}, true), QStringList());
}

// The amount texts the page draws in boxes, which cut what does not fit.
bool isAmount(const QString &text)
{
    static const QRegularExpression amount(QStringLiteral("^-?\\d[\\d ]*,\\d\\d( \\S+)?$"));
    return amount.match(text).hasMatch();
}

TEST_F(AmountLimits, TheCheckMeasuresTheBoxesOfThePage)
{
    using amountlimits::AmountBox;
    const AmountBox models[] = {amountlimits::rowBox(), amountlimits::totalsBox(), amountlimits::secondCurrencyBox(),
                                amountlimits::recapitulationBox()};
    FakePageValues values;
    values.currencyView = CurrencyView{false, true, 30.126, "SKK"};
    values.rows = {FakePageValues::priced("A1", "Tovar", "1", "ks", "1,5", "23", "0,5"),
                   FakePageValues::priced("A2", "Tovar", "1", "ks", "1", "19"),
                   FakePageValues::priced("A3", "Tovar", "1", "ks", "1", "5")};
    RecordingBackend backend;
    PageCanvas canvas(backend, {});
    PageRenderer(canvas, values, editorPageProfile()).draw();

    int amounts = 0;
    for (const TextInBoxCall &call : callsOf<TextInBoxCall>(backend)) {
        if (!isAmount(call.text))
            continue;
        ++amounts;
        const AmountBox *model = nullptr;
        for (const AmountBox &box : models) {
            if (box.family == call.font.family && box.points == call.font.size && box.bold == call.font.bold)
                model = &box;
        }
        ASSERT_NE(model, nullptr) << call.text.toStdString();
        EXPECT_LE(model->width, call.box.width()) << call.text.toStdString();
        EXPECT_GE(model->width, call.box.width() - 1) << call.text.toStdString();
    }
    // Price, net and gross of three rows, three totals in two currencies and
    // eight sums by rate.
    EXPECT_EQ(amounts, 9 + 6 + 8);
}

TEST_F(AmountLimits, InEuroTheLargestAmountShowsWholeInEveryBox)
{
    EXPECT_TRUE(amountlimits::showsWhole("-99999999,99", amountlimits::rowBox()));
    EXPECT_TRUE(amountlimits::showsWhole("-99 999 999,99 €", amountlimits::totalsBox()));
    EXPECT_TRUE(amountlimits::showsWhole("-99 999 999,99 €", amountlimits::recapitulationBox()));
    for (const QString code : {"SKK", "CZK", "PLN", "HUF", "USD", "RON"})
        EXPECT_TRUE(amountlimits::showsWhole("-99 999 999,99 " + code, amountlimits::secondCurrencyBox())) << code.toStdString();
    // The page's cut text of the largest quantity at a price of 45.
    EXPECT_FALSE(amountlimits::showsWhole("4499999955,00", amountlimits::rowBox()));
}

} // namespace
