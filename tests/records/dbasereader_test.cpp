/*
 * Tests reading old dBASE tables, customers through customerimport and items through itemimport,
 * from files written by the dbasefixture helpers. Good files check code pages, padding, order and
 * deleted records. Damaged copies of one good file, changed byte by byte in the header, field
 * descriptors or records, must each be refused with an IoError whose message names the file and
 * the fault. Offsets follow the dBASE layout: a 32-byte header, 32-byte field descriptors, then
 * records starting at the header length.
 */
#include "records/customers/customerimport.h"
#include "records/dbasereader.h"
#include "records/stock/itemimport.h"

#include "platform/errors.h"
#include "tests/support/apptest.h"
#include "tests/support/dbasefixture.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

using dbasefixture::oldCustomer;

class DbaseReaderTest : public AppTest
{
protected:
    QString customersPath() const { return tempPath(QStringLiteral("odberatel.dbf")); }

    // The message of the IoError that reading the old customers throws.
    QString refusal(const QString &path)
    {
        try {
            customerimport::readOldCustomers(path);
        } catch (const IoError &error) {
            return error.message();
        }
        ADD_FAILURE() << "read without an error";
        return {};
    }
};

// Every field holds letters outside ASCII; padding blanks go, inner ones stay.
const QStringList kSlovakCustomer = {
    QStringLiteral("Ľubomír Ďurčo - Ťažba  dreva"), QStringLiteral("Šťúrova ôsma 5"), QStringLiteral("Žiar nad Hronom"),
    QStringLiteral("965 01"), QStringLiteral("+421 ľš 45"), QStringLiteral("045/ňť 2"), QStringLiteral("0905 čž"),
    QStringLiteral("dĺžeň@žiar.sk"), QStringLiteral("ÍČ 3645"), QStringLiteral("DÍČ 2020"), QStringLiteral("Všeobecná úverová"),
    QStringLiteral("Účet 1234"), QStringLiteral("Ä0200"), QStringLiteral("www.ďurčo.sk"), QStringLiteral("SK2020ŔĹ"),
};

TEST_F(DbaseReaderTest, SlovakTextComesThroughFromBothCodePagesWithoutPadding)
{
    const struct {
        const char *codePage;
        quint8 driver;
    } cases[] = {{"CP852", dbasefixture::kCp852}, {"CP1250", dbasefixture::kCp1250}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codePage);
        dbasefixture::writeOldCustomers(customersPath(), {kSlovakCustomer}, c.codePage, c.driver);
        const QList<customerimport::OldCustomer> read = customerimport::readOldCustomers(customersPath());
        ASSERT_EQ(read.size(), 1);
        // Exact equality shows that trailing padding is stripped while the inner double blank
        // stays.
        EXPECT_EQ(read[0], kSlovakCustomer);
    }
}

TEST_F(DbaseReaderTest, RecordsComeInNameOrderWithoutCaseAndDeletedOnesAreLeftOut)
{
    // Aaron is written as a record the fixture marks deleted. It would sort first but must not
    // appear, and the rest sort without regard to case.
    dbasefixture::writeOldCustomers(customersPath(), {oldCustomer(QStringLiteral("beta")), oldCustomer(QStringLiteral("Alfa")),
                                                      {QStringLiteral("*deleted*"), QStringLiteral("Aaron")},
                                                      oldCustomer(QStringLiteral("alfa druhá"))});
    QStringList names;
    for (const auto &customer : customerimport::readOldCustomers(customersPath()))
        names << customer.first();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alfa"), QStringLiteral("alfa druhá"), QStringLiteral("beta")}));
}

TEST_F(DbaseReaderTest, EmptyTableReadsNoRecord)
{
    dbasefixture::writeOldCustomers(customersPath(), {});
    EXPECT_TRUE(customerimport::readOldCustomers(customersPath()).isEmpty());
}

// Writes a 16-bit value low byte first: 0x1234 puts 0x34 at at and 0x12 at at + 1.
void setWord(QByteArray &bytes, int at, quint16 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

TEST_F(DbaseReaderTest, DamagedOrForeignFileIsRefusedWithItsName)
{
    dbasefixture::writeOldCustomers(customersPath(), {oldCustomer(QStringLiteral("Prvý")), oldCustomer(QStringLiteral("Druhý"))},
                                    "CP1250", dbasefixture::kCp1250);
    const QByteArray good = dbasefixture::readBytes(customersPath());
    // Bytes 8–9 hold the header length and 10–11 the record length, low byte first.
    const int headerLength = quint8(good[8]) | quint8(good[9]) << 8;
    const int recordLength = quint8(good[10]) | quint8(good[11]) << 8;
    const QString damaged = QStringLiteral("poškodený");
    const QString shortened = QStringLiteral("skrátený");

    // Each case damages a copy of the good file, and expected is a piece of the message. Bytes 4–7
    // are the record count, 29 the language driver, and 32 and 64 the first two field descriptors.
    // Within a descriptor, +11 is the type and +16 the width; the last case shows the second
    // descriptor is MENO. Too little header reads as no dBASE table, missing record bytes as
    // shortened, and inconsistent lengths or descriptors as damaged.
    const struct {
        const char *what;
        std::function<void(QByteArray &)> damage;
        QString expected;
    } cases[] = {
        {"text file", [](QByteArray &b) { b = "Toto nie je tabuľka, len text.\r\n"; }, QStringLiteral("nie je to tabuľka dBASE")},
        {"empty file", [](QByteArray &b) { b.clear(); }, QStringLiteral("nie je to tabuľka dBASE")},
        {"header only half there", [](QByteArray &b) { b.truncate(20); }, QStringLiteral("nie je to tabuľka dBASE")},
        {"SQLite file", [](QByteArray &b) { b = QByteArray("SQLite format 3") + QByteArray(100, '\0'); }, QStringLiteral("nie je to tabuľka dBASE")},
        {"truncated records", [&](QByteArray &b) { b.truncate(headerLength + recordLength + 10); }, shortened},
        {"truncated in the field list", [](QByteArray &b) { b.truncate(100); }, damaged},
        {"record count too high", [](QByteArray &b) { b[4] = char(quint8(b[4]) + 5); }, shortened},
        {"record count enormous", [](QByteArray &b) { b[4] = b[5] = b[6] = b[7] = char(0xFF); }, shortened},
        {"record length too long", [&](QByteArray &b) { setWord(b, 10, quint16(recordLength + 1)); }, damaged},
        {"record length zero", [](QByteArray &b) { setWord(b, 10, 0); }, damaged},
        {"header length beyond the file", [](QByteArray &b) { setWord(b, 8, 0xFFFF); }, damaged},
        {"header length too short", [](QByteArray &b) { setWord(b, 8, 40); }, damaged},
        {"header length cuts a field", [&](QByteArray &b) { setWord(b, 8, quint16(headerLength - 40)); }, damaged},
        {"field wider than declared", [](QByteArray &b) { b[32 + 32 + 16] = char(quint8(b[32 + 32 + 16]) + 1); }, damaged},
        {"field of width zero", [](QByteArray &b) { b[32 + 16] = 0; }, damaged},
        {"field list not terminated", [&](QByteArray &b) { b[headerLength - 1] = 'X'; }, damaged},
        {"two fields of one name", [](QByteArray &b) { b.replace(32 + 32 * 2, 5, "MENO\0", 5); }, damaged},
        {"unknown field type", [](QByteArray &b) { b[32 + 32 * 2 + 11] = 'Q'; }, QStringLiteral("typ, ktorý program nepozná")},
        {"unknown language driver", [](QByteArray &b) { b[29] = char(0x57); }, QStringLiteral("neznámy jazykový ovládač (0x57)")},
        {"no language driver", [](QByteArray &b) { b[29] = 0; }, QStringLiteral("neznámy jazykový ovládač (0x00)")},
        {"code the code page lacks", [&](QByteArray &b) { b[headerLength + 11] = char(0x98); },
         QStringLiteral("záznam č. 1, pole „MENO“: text obsahuje znak, ktorý kódová stránka CP1250 nepozná")},
        {"name field numeric", [](QByteArray &b) { b[32 + 32 + 11] = 'N'; }, QStringLiteral("pole „MENO“ nemá očakávaný typ")},
    };
    // Every case starts from the intact bytes, so each refusal comes from its own damage only.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = good;
        c.damage(bytes);
        dbasefixture::writeBytes(customersPath(), bytes);
        const QString message = refusal(customersPath());
        // The path must appear in every message.
        EXPECT_TRUE(message.contains(customersPath())) << message.toStdString();
        EXPECT_TRUE(message.contains(c.expected)) << message.toStdString();
    }
}

TEST_F(DbaseReaderTest, MissingFieldMemoFieldAndMissingFileAreRefused)
{
    // A table with MENO and ULICA but no MESTO is refused with MESTO named.
    dbasefixture::write(customersPath(), {{"MENO", 'C', 100}, {"ULICA", 'C', 50}}, {{QStringLiteral("Jano")}}, "CP852",
                        dbasefixture::kCp852);
    EXPECT_TRUE(refusal(customersPath()).contains(QStringLiteral("chýba v ňom pole „MESTO“")));

    // A memo field is refused by its type.
    dbasefixture::write(customersPath(), {{"MENO", 'C', 100}, {"POZNAMKA", 'M', 10}}, {{QStringLiteral("Jano")}}, "CP852",
                        dbasefixture::kCp852);
    EXPECT_TRUE(refusal(customersPath()).contains(QStringLiteral("pole typu memo („POZNAMKA“)")));

    // A missing file is refused as one that cannot be opened.
    QFile::remove(customersPath());
    EXPECT_TRUE(refusal(customersPath()).contains(QStringLiteral("súbor sa nedá otvoriť")));
}

TEST_F(DbaseReaderTest, ATableFoundUnderAnySpellingOfItsNameIsReadFromThatFile)
{
    for (const char *name : {"Odberatel.Dbf", "odberatel.dBF", "ODBERATEL.DBF", "odberatel.dbf"}) {
        SCOPED_TRACE(name);
        // Each spelling gets its own folder, with the dot turned into a dash, so the spellings do
        // not replace each other.
        const QString folder = tempPath(QString::fromLatin1(name).replace(QLatin1Char('.'), QLatin1Char('-')));
        ASSERT_TRUE(QDir().mkpath(folder));
        dbasefixture::writeOldCustomers(folder + QLatin1Char('/') + QLatin1String(name), {oldCustomer(QString::fromLatin1(name))});
        // findFile returns the path as spelled on disk, and that path is what the reader then
        // opens.
        const QString found = dbase::findFile(folder, customerimport::kOldTableFile);
        ASSERT_EQ(found, folder + QLatin1Char('/') + QLatin1String(name));
        const QList<customerimport::OldCustomer> read = customerimport::readOldCustomers(found);
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read[0].first(), QString::fromLatin1(name));
    }
}

TEST_F(DbaseReaderTest, ItemNumbersAreReadStrictly)
{
    const QString path = tempPath(QStringLiteral("polozky.dbf"));
    // The second item leaves code, price and VAT empty.
    dbasefixture::writeOldItems(path, {{QStringLiteral("12"), QStringLiteral("Šróbik"), QStringLiteral("ks"),
                                        QStringLiteral("0.35"), QStringLiteral("20")},
                                       {QString(), QStringLiteral("Bez kódu"), QStringLiteral("m"), QString(), QString()}});
    const QList<itemimport::OldItem> items = itemimport::readOldItems(path);
    ASSERT_EQ(items.size(), 2);
    // The item with the empty code comes back first, and its empty number fields read as 0.
    EXPECT_EQ(items[0].name, QStringLiteral("Bez kódu"));
    EXPECT_EQ(items[0].code, 0);
    EXPECT_EQ(items[0].price, 0.0);
    EXPECT_EQ(items[1].code, 12);
    EXPECT_EQ(items[1].name, QStringLiteral("Šróbik"));
    EXPECT_EQ(items[1].unit, QStringLiteral("ks"));
    EXPECT_DOUBLE_EQ(items[1].price, 0.35);
    EXPECT_EQ(items[1].vat, 20);

    // CISLO is the first field of the record, 9 wide; CENA starts at 1+9+100+10.
    const QByteArray good = dbasefixture::readBytes(path);
    // The header length is the offset of the first record.
    const int record = quint8(good[8]) | quint8(good[9]) << 8;
    // Each case overwrites one field in place: a decimal in the integer CISLO, letters in CENA,
    // and nan, which must be refused as not a number too.
    const struct {
        int at;
        QByteArray text;
        QString expected;
    } cases[] = {
        {record + 1, "     12.5", QStringLiteral("pole „CISLO“: hodnota „12.5“ nie je celé číslo")},
        {record + 120, "         abc", QStringLiteral("pole „CENA“: hodnota „abc“ nie je číslo")},
        {record + 120, "         nan", QStringLiteral("nie je číslo")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.constData());
        QByteArray bytes = good;
        bytes.replace(c.at, c.text.size(), c.text);
        // Keeps the file at its original length.
        bytes.truncate(good.size());
        dbasefixture::writeBytes(path, bytes);
        try {
            itemimport::readOldItems(path);
            ADD_FAILURE() << "read without an error";
        } catch (const IoError &error) {
            // The message names the field and the refused value.
            EXPECT_TRUE(error.message().contains(c.expected)) << error.message().toStdString();
        }
    }
}

} // namespace
