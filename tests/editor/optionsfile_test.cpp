/*
 * Checks the options codec: decode turns a list of 32-bit values into Options, toBytes and
 * fromBytes map that list to little-endian bytes, and write and read put the bytes in a file.
 * Values 1 to 6 are rates and 7 to 12 the six switches; after them come the basic rate, the first
 * reduced rate, the currency, the first reduced rate again and the second reduced rate. The tests
 * also fix the defaults for short lists, which byte counts are refused, how a rate is scaled to an
 * integer and what a failed write leaves on disk.
 */
#include "editor/optionsfile.h"
#include "platform/errors.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using optionsfile::Options;

namespace {

// Values 7 to 12 hold the switches 1, 0, 1, 0, 0, 1. Value 13 is the basic rate 20 and value 15
// the currency 4. No second reduced rate is present.
QList<qint32> sixteenValues()
{
    // A file as older versions write it: value 14 and 16 both hold the first
    // reduced rate; here they differ to show which one wins.
    return {30126, 25000, 4300, 390000, 1100, 4970, 1, 0, 1, 0, 0, 1, 20, 12, 4, 10};
}

} // namespace

TEST(OptionsFile, RoundTripKeepsEveryValueIncludingSecondReducedRate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("predvolby.dat");
    Options options;
    // The last rate is negative, to show how a negative value is laid out in the file.
    options.rates = {30126, 25000, 4300, 390000, 1100, -7};
    options.signaturePrint = true;
    options.logoPdf = true;
    options.otherCurrency = true;
    options.dualDisplay = true;
    options.basicRate = 20;
    options.reducedRate = 10;
    options.secondReducedRate = 7;
    options.currency = 4;
    optionsfile::write(path, options);

    EXPECT_EQ(optionsfile::read(path), options);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Seventeen values of four bytes each, because the writer emits the second reduced rate as
    // value 17.
    ASSERT_EQ(bytes.size(), 17 * 4);
    // 30126 = 0x75AE, little-endian first; -7 in two's complement.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("ae750000"));
    // Bytes 20 to 23 are the sixth rate, -7.
    EXPECT_EQ(bytes.mid(5 * 4, 4), QByteArray::fromHex("f9ffffff"));
    const QList<qint32> values = optionsfile::fromBytes(bytes);
    // From index 12 on: basic rate 20, first reduced rate 10, currency 4, the first reduced rate
    // written a second time, and the second reduced rate 7.
    EXPECT_EQ(values.mid(12), (QList<qint32>{20, 10, 4, 10, 7}));
}

TEST(OptionsFile, OldSixteenValueFileTakesFirstReducedRateFromValue16AndKeepsFive)
{
    const Options options = optionsfile::decode(sixteenValues());
    EXPECT_EQ(options.rates, (std::array<qint32, 6>{30126, 25000, 4300, 390000, 1100, 4970}));
    EXPECT_TRUE(options.signaturePrint);
    EXPECT_FALSE(options.signaturePdf);
    EXPECT_TRUE(options.logoPrint);
    EXPECT_FALSE(options.logoPdf);
    EXPECT_FALSE(options.otherCurrency);
    EXPECT_TRUE(options.dualDisplay);
    EXPECT_EQ(options.basicRate, 20);
    EXPECT_EQ(options.reducedRate, 10);
    // With no value 17, the second reduced rate keeps its default of 5.
    EXPECT_EQ(options.secondReducedRate, 5);
    EXPECT_EQ(options.currency, 4);

    QList<qint32> newer = sixteenValues();
    newer << 9;
    EXPECT_EQ(optionsfile::decode(newer).secondReducedRate, 9);
    // Values 18 to 20 are read and not used.
    newer << 100 << 200 << 300;
    // Anything past value 17 leaves the result the same as the 17-value list.
    EXPECT_EQ(optionsfile::decode(newer), optionsfile::decode(sixteenValues() << 9));
}

TEST(OptionsFile, OnlyExactlyOneSwitchesOn)
{
    // Each stored number is put in all six switch positions; 2, -1 and 257 show that being nonzero
    // is not enough.
    const struct { qint32 stored; bool on; } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {257, false}};
    for (const auto &c : cases) {
        QList<qint32> values = sixteenValues();
        for (int i = 6; i < 12; ++i)
            values[i] = c.stored;
        const Options options = optionsfile::decode(values);
        for (bool on : {options.signaturePrint, options.signaturePdf, options.logoPrint, options.logoPdf,
                        options.otherCurrency, options.dualDisplay})
            EXPECT_EQ(on, c.on) << "stored " << c.stored;
    }
}

TEST(OptionsFile, ShortSequenceKeepsDefaultsForWhatItLacks)
{
    const Options defaults;
    EXPECT_EQ(optionsfile::decode({}), defaults);

    const Options five = optionsfile::decode({1, 2, 3, 4, 5});
    EXPECT_EQ(five.rates, (std::array<qint32, 6>{1, 2, 3, 4, 5, 0}));
    // Missing values keep the Options defaults: zero rates, basic rate 23 and currency 0.
    EXPECT_EQ(five.basicRate, 23);
    EXPECT_EQ(five.currency, 0);

    // Fourteen values: the first reduced rate comes from value 14.
    const Options fourteen = optionsfile::decode(sixteenValues().mid(0, 14));
    EXPECT_EQ(fourteen.reducedRate, 12);
    EXPECT_EQ(fourteen.currency, 0);
}

TEST(OptionsFile, BytesShortOfOneValueOrBeyondTwentyAreRefused)
{
    for (int size : {0, 1, 3})
        EXPECT_THROW(optionsfile::fromBytes(QByteArray(size, '\1')), IoError) << size << " bytes";
    // Six bytes: 2a 00 00 00 is one whole value, 42, and the two bytes after it are ignored.
    EXPECT_EQ(optionsfile::fromBytes(QByteArray::fromHex("2a000000ffff")), QList<qint32>{42});

    QList<qint32> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty << i;
    EXPECT_EQ(optionsfile::fromBytes(optionsfile::toBytes(twenty)), twenty);
    // A partial 21st value is trailing bytes; a whole one is too many.
    EXPECT_EQ(optionsfile::fromBytes(optionsfile::toBytes(twenty) + "\1\2"), twenty);
    EXPECT_THROW(optionsfile::fromBytes(optionsfile::toBytes(twenty << 21)), IoError);
}

TEST(OptionsFile, ReadRefusesOverLongAndMissingFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("predvolby.dat");
    EXPECT_THROW(optionsfile::read(path), IoError);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 184 bytes hold 46 whole values, well past the 20-value limit.
    file.write(QByteArray(21 * 4 + 100, '\0'));
    file.close();
    EXPECT_THROW(optionsfile::read(path), IoError);
}

TEST(OptionsFile, RatesAreStoredTimesThousandRoundedHalfToEven)
{
    const struct { double rate; qint32 stored; } cases[] = {
        {30.126, 30126}, {25.0, 25000}, {1.1, 1100}, {0.001, 1}, {0.0, 0}, {-3.5, -3500},
        {1.0625, 1062}, {1.1875, 1188}, {2147483.647, 2147483647},
    };
    for (const auto &c : cases)
        EXPECT_EQ(optionsfile::storedRate(c.rate), c.stored) << c.rate;
    // 2147483.648 times 1000 is one past the largest qint32, so it is refused.
    EXPECT_THROW(optionsfile::storedRate(2147483.648), RangeError);
    EXPECT_THROW(optionsfile::storedRate(-2147483.649), RangeError);
    EXPECT_DOUBLE_EQ(optionsfile::rateOf(30126), 30.126);
}

TEST(OptionsFile, FailedWriteLeavesNoFile)
{
    QTemporaryDir dir;
    // The folder named in the path does not exist, so opening the file fails.
    const QString path = dir.filePath("missing/predvolby.dat");
    EXPECT_THROW(optionsfile::write(path, Options{}), IoError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(OptionsFile, FailedWriteOnAFullDiskLeavesThePreviousFileWhole)
{
    // The 68 bytes sit in the write buffer until the flush, which fails.
    QTemporaryDir dir;
    const QString path = dir.filePath("predvolby.dat");
    Options previous;
    previous.currency = 3;
    optionsfile::write(path, previous);
    Options changed;
    changed.currency = 4;
    {
        // A 16-byte file size limit makes the 68-byte write fail, and the file from the first
        // write must survive unchanged.
        FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        EXPECT_THROW(optionsfile::write(path, changed), IoError);
    }
    EXPECT_EQ(optionsfile::read(path), previous);
    // No other file, temporary or partial, is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"predvolby.dat"});
}
