#pragma once

#include "page/amounts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

// The options file: a sequence of signed 32-bit little-endian integers, no
// header. Values 1-16 keep the layout older versions of the program write and
// read; value 17 carries the second reduced VAT rate, which those versions
// did not keep. Up to 20 values are read.
namespace optionsfile {

constexpr int kCurrencies = 6;
constexpr int kWrittenValues = 17;
constexpr int kMaxValues = 20;

struct Options
{
    // Exchange rates per euro times 1000, in currency order.
    std::array<qint32, kCurrencies> rates{};
    bool signaturePrint = false;
    bool signaturePdf = false;
    bool logoPrint = false;
    bool logoPdf = false;
    bool otherCurrency = false;
    bool dualDisplay = false;
    qint32 basicRate = page::VatRates{}.basic;
    qint32 reducedRate = page::VatRates{}.reduced;
    qint32 secondReducedRate = page::VatRates{}.secondReduced;
    // Index of the other currency; -1 when none is chosen.
    qint32 currency = 0;

    bool operator==(const Options &) const = default;
};

// The values in file order (kWrittenValues of them).
QList<qint32> encode(const Options &options);
// Values the sequence lacks keep the defaults of Options. A switch is on only
// when its value is exactly 1. The first reduced rate comes from value 16.
Options decode(const QList<qint32> &values);

QByteArray toBytes(const QList<qint32> &values);
// Splits bytes into values; trailing bytes short of a whole value are ignored.
// Throws IoError when there is not one whole value or more than kMaxValues.
QList<qint32> fromBytes(const QByteArray &bytes);

// A rate times 1000, rounded half to even. Throws RangeError when the result
// does not fit a signed 32-bit integer.
qint32 storedRate(double rate);
// The rate a stored value stands for.
double rateOf(qint32 stored);

// Reads and decodes path. Throws IoError when the file cannot be read or is
// not an options file by the rules of fromBytes.
Options read(const QString &path);
// Replaces path through a temporary file; throws IoError on failure and then
// leaves the previous file whole.
void write(const QString &path, const Options &options);

} // namespace optionsfile
