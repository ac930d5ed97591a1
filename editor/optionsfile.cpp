/*
 * Stores the options as a flat list of 32-bit little-endian integers. Writing goes through encode,
 * toBytes and the text-file helper. Reading goes through read, fromBytes and decode, so a file
 * with no whole value or with more than kMaxValues is refused before decoding. decode works by
 * position and fills only the values the file holds, leaving the rest at the Options defaults.
 */
#include "editor/optionsfile.h"

#include "platform/errors.h"
#include "platform/errortexts.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <limits>

namespace optionsfile {

namespace {

// Each value takes four bytes in the file.
constexpr int kValueSize = 4;

qint32 flag(bool on) { return on ? 1 : 0; }

} // namespace

// Value order: the currency rates, then the six switches as 1 or 0, basic rate, reduced rate,
// currency, reduced rate again and second reduced rate.
QList<qint32> encode(const Options &options)
{
    QList<qint32> values(options.rates.begin(), options.rates.end());
    values << flag(options.signaturePrint) << flag(options.signaturePdf)
           << flag(options.logoPrint) << flag(options.logoPdf)
           << flag(options.otherCurrency) << flag(options.dualDisplay)
           << options.basicRate << options.reducedRate << options.currency
           // Older versions read the first reduced rate from here.
           << options.reducedRate
           << options.secondReducedRate;
    return values;
}

Options decode(const QList<qint32> &values)
{
    Options options;
    // Numbers are 1-based positions in the list; has(n) tells whether value n exists, so a shorter
    // list leaves the later options at their defaults.
    const auto has = [&values](int number) { return values.size() >= number; };
    const auto value = [&values](int number) { return values.at(number - 1); };

    for (int i = 0; i < kCurrencies && has(i + 1); ++i)
        options.rates[i] = value(i + 1);
    bool *const switches[] = {&options.signaturePrint, &options.signaturePdf, &options.logoPrint,
                              &options.logoPdf, &options.otherCurrency, &options.dualDisplay};
    // Switches are values 7..12 whatever the number of rates, and only a stored 1 turns one on.
    for (int i = 0; i < 6 && has(7 + i); ++i)
        *switches[i] = value(7 + i) == 1;
    if (has(13))
        options.basicRate = value(13);
    if (has(14))
        options.reducedRate = value(14);
    if (has(15))
        options.currency = value(15);
    // When both exist, value 16 replaces value 14; encode writes the same rate to both.
    if (has(16))
        options.reducedRate = value(16);
    if (has(17))
        options.secondReducedRate = value(17);
    return options;
}

QByteArray toBytes(const QList<qint32> &values)
{
    QByteArray bytes(values.size() * kValueSize, '\0');
    for (qsizetype i = 0; i < values.size(); ++i)
        qToLittleEndian<qint32>(values.at(i), bytes.data() + i * kValueSize);
    return bytes;
}

QList<qint32> fromBytes(const QByteArray &bytes)
{
    // Trailing bytes short of a whole value are ignored: 9 bytes give 2 values.
    const qsizetype count = bytes.size() / kValueSize;
    if (count < 1)
        throw IoError(QStringLiteral("Súbor s predvoľbami je poškodený: neobsahuje ani jednu hodnotu."));
    if (count > kMaxValues)
        throw IoError(QStringLiteral("Súbor s predvoľbami je poškodený: obsahuje viac ako %1 hodnôt.")
                          .arg(kMaxValues));
    QList<qint32> values;
    values.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        values << qFromLittleEndian<qint32>(bytes.constData() + i * kValueSize);
    return values;
}

qint32 storedRate(double rate)
{
    const double stored = numbers::roundHalfEven(rate * 1000.0);
    if (!std::isfinite(stored) || stored < double(std::numeric_limits<qint32>::min())
        || stored > double(std::numeric_limits<qint32>::max()))
        throw RangeError(QStringLiteral("Kurz %1 je mimo rozsahu, ktorý sa dá uložiť.")
                             .arg(numbers::toText(rate)));
    return static_cast<qint32>(stored);
}

double rateOf(qint32 stored)
{
    return stored / 1000.0;
}

Options read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("Súbor „%1“ sa nedá otvoriť: %2").arg(path, errortexts::fileError(file)));
    // One value beyond the limit is enough to refuse the file.
    const QByteArray bytes = file.read((kMaxValues + 1) * kValueSize);
    if (file.error() != QFileDevice::NoError)
        throw IoError(QStringLiteral("Súbor „%1“ sa nedá čítať: %2").arg(path, errortexts::fileError(file)));
    return decode(fromBytes(bytes));
}

void write(const QString &path, const Options &options)
{
    textfile::writeBytes(path, toBytes(encode(options)));
}

} // namespace optionsfile
