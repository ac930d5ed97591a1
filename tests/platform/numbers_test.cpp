/*
 * Checks the numbers conversions. It covers decimals written with a decimal comma and an optional
 * exponent, whole numbers in the 32- and 64-bit ranges, and the single-precision range. It also
 * covers general and fixed-point text, the thousands separator and half-to-even rounding. Each try
 * function returns a bool and leaves its output untouched on failure, while each to function
 * throws ConversionError with a Slovak message that names the text. The thousands separator is
 * process-wide state, so the NumbersGrouping fixture clears it after every test.
 */
#include "platform/errors.h"
#include "platform/numbers.h"
#include "tests/support/qtprinters.h"

#include <QLocale>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

using namespace numbers;

namespace {

// The value is compared only when converts is true.
struct DecimalCase
{
    const char *text;
    bool converts;
    double value;
};

TEST(Numbers, DecimalsAcceptOnlyTheDecimalCommaFormat)
{
    // A dot, any space (including a non-breaking one), hex, Arabic-Indic digits, a bare sign or
    // comma, a missing exponent and an exponent beyond double range all fail.
    const DecimalCase cases[] = {
        {"12,50", true, 12.5}, {"-3", true, -3}, {"+3,25", true, 3.25}, {"0,001", true, 0.001},
        {"1,5E3", true, 1500}, {"2e-2", true, 0.02},
        {"12.50", false, 0}, {"12A", false, 0}, {"", false, 0}, {" ", false, 0}, {" 12", false, 0},
        {"12 ", false, 0}, {"1 000", false, 0}, {"1\u00a0000", false, 0}, {"1,000,5", false, 0},
        {"-", false, 0}, {",", false, 0}, {"1E", false, 0}, {"0x10", false, 0}, {"1E999", false, 0},
        {"abc", false, 0}, {"\u0661\u0662", false, 0},
    };
    for (const DecimalCase &c : cases) {
        // -999 is a marker: if it changes after a failed conversion, the function wrote to its
        // output.
        double value = -999;
        EXPECT_EQ(tryToDouble(QString::fromUtf8(c.text), value), c.converts) << c.text;
        if (c.converts)
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        else
            EXPECT_EQ(value, -999) << "a failed conversion must not touch the value: " << c.text;
    }
}

TEST(Numbers, ToDoubleThrowsConversionErrorNamingTheText)
{
    try {
        toDouble(QStringLiteral("12.50"));
        FAIL() << "no exception";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'12.50' nie je platné číslo"));
    }
    EXPECT_DOUBLE_EQ(toDouble(QStringLiteral("12,50")), 12.5);
}

TEST(Numbers, WholeNumbersRejectAnythingButDigitsAndKeepTheirRanges)
{
    struct Case { const char *text; bool int32; bool int64; qint64 value; };
    // The boundaries: one past the int32 limits still converts as int64, one past the int64 limits
    // fails both, and any comma, dot, space, exponent or hex prefix fails both.
    const Case cases[] = {
        {"42", true, true, 42},
        {"-42", true, true, -42},
        {"+7", true, true, 7},
        {"2147483647", true, true, 2147483647LL},
        {"-2147483648", true, true, -2147483648LL},
        {"2147483648", false, true, 2147483648LL},
        {"-2147483649", false, true, -2147483649LL},
        {"9223372036854775807", false, true, std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", false, true, std::numeric_limits<qint64>::min()},
        {"9223372036854775808", false, false, 0},
        {"-9223372036854775809", false, false, 0},
        {"99999999999999999999", false, false, 0},
        {"12,0", false, false, 0},
        {"12,5", false, false, 0},
        {"12.0", false, false, 0},
        {"12A", false, false, 0},
        {"", false, false, 0},
        {" 1", false, false, 0},
        {"1 000", false, false, 0},
        {"1E3", false, false, 0},
        {"0x1F", false, false, 0},
        {"$1F", false, false, 0},
        {"-", false, false, 0},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        qint32 v32 = 0;
        qint64 v64 = 0;
        // Both parsers run on every text, so the 32-bit and 64-bit ranges are checked on the same
        // inputs.
        EXPECT_EQ(tryToInt32(text, v32), c.int32) << c.text;
        EXPECT_EQ(tryToInt64(text, v64), c.int64) << c.text;
        if (c.int32) {
            EXPECT_EQ(v32, c.value) << c.text;
        }
        if (c.int64) {
            EXPECT_EQ(v64, c.value) << c.text;
        }
    }
}

TEST(Numbers, WholeNumberErrorsAndRanges)
{
    try {
        toInt32(QStringLiteral("12A"));
        FAIL() << "no exception";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'12A' nie je platné celé číslo"));
    }
    EXPECT_THROW(toInt32(QStringLiteral("2147483648")), ConversionError);
    EXPECT_THROW(toInt64(QStringLiteral("12,0")), ConversionError);
    EXPECT_EQ(toInt64(QStringLiteral("-9223372036854775808")), std::numeric_limits<qint64>::min());

    // -1 is overwritten by the first success; after the three failures below, v still holds 255
    // from the last success.
    qint64 v = -1;
    EXPECT_TRUE(tryToIntInRange(QStringLiteral("0"), 0, 255, v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(tryToIntInRange(QStringLiteral("255"), 0, 255, v));
    EXPECT_EQ(v, 255);
    // 256 and -1 lie one step outside the inclusive 0..255 range.
    EXPECT_FALSE(tryToIntInRange(QStringLiteral("256"), 0, 255, v));
    EXPECT_FALSE(tryToIntInRange(QStringLiteral("-1"), 0, 255, v));
    EXPECT_FALSE(tryToIntInRange(QStringLiteral("12,5"), 0, 255, v));
    EXPECT_EQ(v, 255);
}

TEST(Numbers, SinglePrecisionRangeLimitsDecimals)
{
    double v = 0;
    // The largest float is about 3,40282E38, so 3,4E38 fits and 3,5E38 does not.
    EXPECT_TRUE(tryToSingle(QStringLiteral("3,4E38"), v));
    EXPECT_TRUE(tryToSingle(QStringLiteral("-3,4E38"), v));
    EXPECT_FALSE(tryToSingle(QStringLiteral("3,5E38"), v));
    EXPECT_FALSE(tryToSingle(QStringLiteral("-1E39"), v));
    EXPECT_TRUE(tryToDouble(QStringLiteral("1E39"), v)) << "double range is wider";
    EXPECT_TRUE(tryToSingle(QStringLiteral("12,50"), v));
    EXPECT_DOUBLE_EQ(v, 12.5) << "the value itself is not stepped through single precision";
    EXPECT_FALSE(tryToSingle(QStringLiteral("12.50"), v));
    // toSingle(double) gives the nearest float, widened back to double.
    EXPECT_EQ(toSingle(0.1), double(0.1f));
}

TEST(Numbers, GeneralTextUsesCommaAndFifteenSignificantDigits)
{
    // With fifteen significant digits, 0.1 + 0.2 prints as 0,3 and 1/3 as fifteen threes.
    // 123456789012345 stays plain while 1e15 turns into 1E15. 0,0001 stays plain while 1e-7 uses
    // an exponent.
    const std::pair<double, const char *> cases[] = {
        {30.126, "30,126"}, {42, "42"}, {0.1, "0,1"}, {1.1, "1,1"}, {0.001, "0,001"},
        {-3.5, "-3,5"}, {0, "0"}, {-0.0, "0"}, {100, "100"}, {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E15"}, {1.5e20, "1,5E20"}, {1e-7, "1E-7"}, {-2.5e-5, "-2,5E-5"}, {0.0001, "0,0001"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(toText(value), QString::fromLatin1(expected)) << value;
}

TEST(Numbers, GeneralTextRoundTrips)
{
    for (double value : {30.126, 1.1, 0.001, -7.25, 12345.678, 1e-7, 2.5e20, 0.3}) {
        const QString text = toText(value);
        EXPECT_FALSE(text.contains(u'.')) << text.toStdString();
        EXPECT_DOUBLE_EQ(toDouble(text), value) << text.toStdString();
    }
}

class NumbersGrouping : public ::testing::Test
{
protected:
    // Clearing the separator makes later tests see the system locale's separator again.
    void TearDown() override { setThousandsSeparator(QChar()); }
};

TEST_F(NumbersGrouping, FixedTextWithDecimalsAndGrouping)
{
    setThousandsSeparator(u'\u00a0');
    const QString nb(u'\u00a0');
    struct Case { double value; int decimals; bool grouping; QString expected; };
    // 999.999 rounds up to 1000 and only then gains a separator; -0.001 at two decimals prints
    // without a sign. toFixed gives 0,53 for 0.525, while roundCents below gives 0.52 for the same
    // value.
    const Case cases[] = {
        {12.5, 2, false, QStringLiteral("12,50")},
        {1234567.891, 2, false, QStringLiteral("1234567,89")},
        {1234567.891, 2, true, "1" + nb + "234" + nb + "567,89"},
        {-1234.5, 2, true, "-1" + nb + "234,50"},
        {999.999, 2, true, QStringLiteral("1") + nb + "000,00"},
        {123, 2, true, QStringLiteral("123,00")},
        {1234.5678, 3, true, "1" + nb + "234,568"},
        {30.126, 3, false, QStringLiteral("30,126")},
        {0.525, 2, false, QStringLiteral("0,53")},
        {-0.001, 2, false, QStringLiteral("0,00")},
        {0, 2, true, QStringLiteral("0,00")},
        {7, 0, false, QStringLiteral("7")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toFixed(c.value, c.decimals, c.grouping), c.expected) << c.value;

    setThousandsSeparator(u'.');
    // A dot is a valid group separator because it differs from the decimal comma.
    EXPECT_EQ(toFixed(1234567.5, 2, true), QStringLiteral("1.234.567,50"));
}

TEST_F(NumbersGrouping, SeparatorComesFromTheSystemLocaleUnlessSet)
{
    const QChar system = thousandsSeparatorOf(QLocale::system());
    EXPECT_EQ(thousandsSeparator(), system);
    setThousandsSeparator(u'\'');
    EXPECT_EQ(thousandsSeparator(), QChar(u'\''));
    // An empty QChar removes the override, so the system locale's separator returns.
    setThousandsSeparator(QChar());
    EXPECT_EQ(thousandsSeparator(), system);
}

TEST(Numbers, LocaleSeparatorNeverClashesWithTheDecimalComma)
{
    // The comma that en_US and the C locale group with would clash with the decimal comma, so a
    // non-breaking space is used; the German dot is kept.
    EXPECT_EQ(thousandsSeparatorOf(QLocale(QLocale::English, QLocale::UnitedStates)), QChar(u'\u00a0'));
    EXPECT_EQ(thousandsSeparatorOf(QLocale::c()), QChar(u'\u00a0'));
    EXPECT_EQ(thousandsSeparatorOf(QLocale(QLocale::German, QLocale::Germany)), QChar(u'.'));
    EXPECT_EQ(thousandsSeparatorOf(QLocale(QLocale::Slovak, QLocale::Slovakia)), QChar(u'\u00a0'));
}

TEST(Numbers, RoundingIsHalfToEvenOnTheBinaryValue)
{
    // -0.5 gives -0.0; EXPECT_EQ treats it as equal to 0, so the sign itself is not checked.
    const std::pair<double, double> halfEven[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {-0.5, -0.0}, {3.5, 4}, {2.4999, 2}, {2.5001, 3}, {-1.6, -2},
    };
    for (const auto &[value, expected] : halfEven)
        EXPECT_EQ(roundHalfEven(value), expected) << value;

    // The expected cents follow how the decimal is stored: 1,005 lands just below the half and
    // goes down, while 3 * 0,335 lands just above it and goes up.
    EXPECT_EQ(roundCents(0.125), 0.12) << "12,5 cents is exact, so it goes to the even 12";
    EXPECT_EQ(roundCents(0.135), 0.14);
    EXPECT_EQ(roundCents(1.005), 1.0) << "1,005 is stored just below the half";
    EXPECT_EQ(roundCents(3 * 0.335), 1.01) << "the product is stored just above the half";
    EXPECT_EQ(roundCents(0.525), 0.52);
    EXPECT_EQ(roundCents(10.455), 10.46);
    EXPECT_EQ(roundCents(-0.125), -0.12);
}

TEST(Numbers, RoundingIgnoresTheCurrentRoundingMode)
{
    // Under upward rounding, a result that depended on the current mode would give 3 for 2,2. The
    // mode is restored before the check, so a failure cannot leave it changed for later tests.
    std::fesetround(FE_UPWARD);
    const double rounded = roundHalfEven(2.2);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(rounded, 2);
}

} // namespace
