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

// The widest text an amount within the limit gives in a box that shows
// text now: the item rows' plain numbers, the totals' grouped ones with
// their suffix.
QString widestLike(const QString &text)
{
    static const QRegularExpression amount(QStringLiteral("^-?\\d[\\d ]*,\\d\\d(?<suffix> \\S+)?$"));
    const QRegularExpressionMatch found = amount.match(text);
    if (!found.hasMatch())
        return QString();
    const QString suffix = found.captured(QStringLiteral("suffix"));
    return suffix.isEmpty() ? QStringLiteral("-99999999,99") : QStringLiteral("-99 999 999,99") + suffix;
}

TEST_F(AmountLimits, TheLargestAmountsShowWholeInEveryBoxOfThePage)
{
    const QStringList codes = {"SKK", "CZK", "PLN", "HUF", "USD", "RON"};
    struct Setting
    {
        QString what;
        CurrencyView currency;
    };
    QList<Setting> settings{{"euro", CurrencyView{false, false, 30.126, "SKK"}}};
    for (const QString &code : codes) {
        settings.append({"euro and " + code, CurrencyView{false, true, 30.126, code}});
        settings.append({"in " + code, CurrencyView{true, true, 30.126, code}});
    }
    for (const Setting &setting : settings) {
        FakePageValues values;
        values.currencyView = setting.currency;
        values.rows = {FakePageValues::priced("A1", "Tovar", "1", "ks", "1,5", "23", "0,5"),
                       FakePageValues::priced("A2", "Tovar", "1", "ks", "1", "19"),
                       FakePageValues::priced("A3", "Tovar", "1", "ks", "1", "5")};
        RecordingBackend backend;
        PageCanvas canvas(backend, {});
        PageRenderer(canvas, values, editorPageProfile()).draw();

        int amounts = 0;
        for (const TextInBoxCall &call : callsOf<TextInBoxCall>(backend)) {
            const QString widest = widestLike(call.text);
            if (widest.isEmpty())
                continue;
            ++amounts;
            QFont font(call.font.family);
            font.setPixelSize(qRound(call.font.size * 96.0 / 72.0));
            font.setBold(call.font.bold);
            const int needed = QFontMetrics(font).horizontalAdvance(widest);
            EXPECT_LE(needed, call.box.width())
                << setting.what.toStdString() << ": \"" << widest.toStdString() << "\" in the box of \""
                << call.text.toStdString() << "\" at " << call.box.x() << "," << call.box.y();
        }
        // Price, net and gross of three rows, three totals, eight sums by
        // rate and, shown in two currencies, three more.
        EXPECT_EQ(amounts, 9 + 3 + 8 + (setting.currency.dual ? 3 : 0)) << setting.what.toStdString();
    }
}

} // namespace
