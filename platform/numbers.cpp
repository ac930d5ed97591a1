#include "platform/numbers.h"

#include "platform/errors.h"

#include <QLocale>
#include <QRegularExpression>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>

namespace numbers {

namespace {

QChar g_separatorOverride;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Optional sign followed by ASCII digits only; nothing around them.
bool parseWhole(const QString &text, qint64 &value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // An empty text or a lone sign is not a number.
    if (i == text.size())
        return false;
    // Accumulate negatively so that the lowest value fits.
    qint64 result = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return false;
        const int digit = text[i].unicode() - u'0';
        // result is never positive here, and the next step must stay at or above min, so result
        // must be at least (min + digit) / 10. C++ division truncates toward zero, which for this
        // negative quotient is the ceiling, so the test is exact.
        if (result < (std::numeric_limits<qint64>::min() + digit) / 10)
            return false;
        result = result * 10 - digit;
    }
    // "9223372036854775808" accumulates exactly to min; it is kept with a minus sign but has no
    // positive counterpart, so without the minus it fails.
    if (!negative) {
        if (result == std::numeric_limits<qint64>::min())
            return false;
        result = -result;
    }
    value = result;
    return true;
}

// Optional sign, digits with at most one decimal comma, optional exponent.
// Returns the text in the form the C conversion reads, or an empty array.
QByteArray normalizedDecimal(const QString &text)
{
    QByteArray out;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        out += char(text[i++].unicode());
    int digits = 0;
    bool comma = false;
    // Digits and one comma may come in any order, so ",5" and "5," pass. A second comma, a point
    // or a blank ends the loop and is then caught as leftover text.
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            out += char(c.unicode());
            ++digits;
        } else if (c == u',' && !comma) {
            out += '.';
            comma = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return {};
    // An exponent needs at least one digit: "1,5E3" becomes "1.5e3", but "1,5E" and "1,5E+" fail.
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        out += 'e';
        ++i;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            out += char(text[i++].unicode());
        int expDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++expDigits)
            out += char(text[i].unicode());
        if (expDigits == 0)
            return {};
    }
    // Leftover text fails the whole conversion, so "1.5", "12 " and "1,2,3" do not convert.
    if (i != text.size())
        return {};
    return out;
}

ConversionError notWhole(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' nie je platné celé číslo").arg(text));
}

ConversionError notNumber(const QString &text)
{
    return ConversionError(QStringLiteral("'%1' nie je platné číslo").arg(text));
}

} // namespace

bool tryToInt64(const QString &text, qint64 &value)
{
    return parseWhole(text, value);
}

bool tryToInt32(const QString &text, qint32 &value)
{
    qint64 wide = 0;
    // The 32-bit form parses to 64 bits first, so "2147483648" fails the range test rather than
    // wrapping.
    if (!tryToIntInRange(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), wide))
        return false;
    value = static_cast<qint32>(wide);
    return true;
}

qint32 toInt32(const QString &text)
{
    qint32 value = 0;
    if (!tryToInt32(text, value))
        throw notWhole(text);
    return value;
}

qint64 toInt64(const QString &text)
{
    qint64 value = 0;
    if (!tryToInt64(text, value))
        throw notWhole(text);
    return value;
}

bool tryToIntInRange(const QString &text, qint64 min, qint64 max, qint64 &value)
{
    qint64 parsed = 0;
    if (!parseWhole(text, parsed) || parsed < min || parsed > max)
        return false;
    value = parsed;
    return true;
}

bool tryToDouble(const QString &text, double &value)
{
    const QByteArray normalized = normalizedDecimal(text);
    if (normalized.isEmpty())
        return false;
    bool ok = false;
    // QByteArray::toDouble ignores the process locale.
    const double parsed = normalized.toDouble(&ok);
    // A value too large for a double, such as "1E400", does not convert.
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

double toDouble(const QString &text)
{
    double value = 0;
    if (!tryToDouble(text, value))
        throw notNumber(text);
    return value;
}

bool tryToSingle(const QString &text, double &value)
{
    double parsed = 0;
    // Only the magnitude is checked against FLT_MAX (about 3.4E38); the value given back is the
    // unrounded double, so "3,5E38" fails and "1,1" stays 1.1.
    if (!tryToDouble(text, parsed) || std::fabs(parsed) > double(FLT_MAX))
        return false;
    value = parsed;
    return true;
}

QString toText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("Nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+Inf") : QStringLiteral("-Inf");
    if (value == 0)
        return QStringLiteral("0");

    // Digits and decimal exponent of the value rounded to 15 significant digits.
    const QByteArray sci = QByteArray::number(value, 'e', 14); // "-d.dddddddddddddde+XX"
    const qsizetype ePos = sci.indexOf('e');
    const int exponent = sci.mid(ePos + 1).toInt();
    const bool negative = sci.startsWith('-');
    QByteArray digits = sci.left(ePos);
    digits.remove(0, negative ? 1 : 0);
    digits.remove(1, 1); // the point
    // For 30.126 the digits "301260000000000" shrink to "30126" with exponent 1.
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);

    QString out = negative ? QStringLiteral("-") : QString();
    // Scientific form: 0.00001 gives "1E-5", and 1e15 gives "1E15".
    if (exponent < -4 || exponent >= 15) {
        out += QChar(digits[0]);
        if (digits.size() > 1)
            out += u',' + QString::fromLatin1(digits.mid(1));
        out += u'E' + QString::number(exponent);
    } else if (exponent < 0) {
        // For 0.0123 the exponent is -2: "0," then one zero then "123", giving "0,0123".
        out += QStringLiteral("0,") + QString(-exponent - 1, u'0') + QString::fromLatin1(digits);
    } else if (digits.size() <= exponent + 1) {
        // A whole value is padded with zeros: 1500 has digits "15" and exponent 3, so it becomes
        // "1500".
        out += QString::fromLatin1(digits) + QString(exponent + 1 - digits.size(), u'0');
    } else {
        // The comma falls after exponent + 1 digits: "30126" with exponent 1 gives "30,126".
        out += QString::fromLatin1(digits.left(exponent + 1)) + u',' + QString::fromLatin1(digits.mid(exponent + 1));
    }
    return out;
}

QString toFixed(double value, int decimals, bool grouping)
{
    if (!std::isfinite(value))
        return toText(value);
    // QString::number writes a point; negative decimals count as zero.
    QString text = QString::number(value, 'f', qMax(0, decimals));
    bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    // A value that rounds to zero shows no sign.
    if (negative && !text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        negative = false;

    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if (grouping) {
        const QChar separator = thousandsSeparator();
        // Groups are counted from the right. For "1234567" the separator goes in at 4 and then at
        // 1, giving "1 234 567"; a text of 3 digits or fewer gets none.
        for (qsizetype pos = whole.size() - 3; pos > 0; pos -= 3)
            whole.insert(pos, separator);
    }
    QString out = negative ? QStringLiteral("-") : QString();
    out += whole;
    if (!fraction.isEmpty())
        out += u',' + fraction;
    return out;
}

QString toText(qint64 value)
{
    return QString::number(value);
}

QChar thousandsSeparator()
{
    if (!g_separatorOverride.isNull())
        return g_separatorOverride;
    return thousandsSeparatorOf(QLocale::system());
}

QChar thousandsSeparatorOf(const QLocale &locale)
{
    const QString separator = locale.groupSeparator();
    // An empty group separator gives a plain blank.
    if (separator.isEmpty())
        return QChar(u' ');
    // A comma would clash with the decimal comma, so a no-break space is used in its place.
    if (separator.front() == u',')
        return QChar(u'\u00a0');
    return separator.front();
}

void setThousandsSeparator(QChar separator)
{
    g_separatorOverride = separator;
}

double roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode; the program's is to nearest, ties to even.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    return rounded;
}

double roundCents(double value)
{
    // The rounding acts on the binary product: 0.125 * 100 is exactly 12.5, which rounds to 12, so
    // the result is 0.12.
    return roundHalfEven(value * 100) / 100;
}

} // namespace numbers
