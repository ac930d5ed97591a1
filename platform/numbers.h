#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

// The program's one number format: decimal comma, strict conversions.
// A text holding a decimal point, a letter, a thousands separator or nothing
// at all does not convert. Never use the C locale or the system locale for
// numbers; go through these functions.
namespace numbers {

// Whole numbers. The try-forms return false on any text that is not a whole
// number in range; the plain forms throw ConversionError with a Slovak text.
bool tryToInt32(const QString &text, qint32 &value);
bool tryToInt64(const QString &text, qint64 &value);
qint32 toInt32(const QString &text);
qint64 toInt64(const QString &text);

// A whole number in [min, max]; false outside the range.
bool tryToIntInRange(const QString &text, qint64 min, qint64 max, qint64 &value);

// Decimal numbers with a decimal comma ("12,50", "-3", "1,5E3"). A leading
// '+' or '-' is accepted; infinite results do not convert.
bool tryToDouble(const QString &text, double &value);
double toDouble(const QString &text);
// As tryToDouble, but the magnitude must fit a single-precision float.
bool tryToSingle(const QString &text, double &value);

// General float text: up to 15 significant digits, no trailing zeros,
// decimal comma ("30,126", "42", "0,1").
QString toText(double value);
// Fixed text with the given number of decimals, decimal comma; with grouping
// the thousands are separated by the system's thousands separator.
QString toFixed(double value, int decimals, bool grouping = false);
// Decimal text of a whole number.
QString toText(qint64 value);

// The thousands separator used by toFixed with grouping: the system
// locale's, unless another was set.
QChar thousandsSeparator();
// The separator a locale gives. A locale that separates thousands with a
// comma would make "1,234,50" of an amount, so a blank stands in for it.
QChar thousandsSeparatorOf(const QLocale &locale);
// Uses separator in place of the system's; a null QChar restores the system's.
void setThousandsSeparator(QChar separator);

// Rounding half to even to a whole number, as the program's money arithmetic
// does it on the binary value.
double roundHalfEven(double value);
// value * 100 rounded half to even, divided by 100.
double roundCents(double value);
// The value stepped through single precision.
inline double toSingle(double value) { return static_cast<double>(static_cast<float>(value)); }

} // namespace numbers
