/*
 * Tests the invoice file format, from the table of header fields through the writer `toLines`, the
 * version check and `parse` for each file version, to the assignments the reader derives from what
 * it parsed. The helpers feed `parse` the same way a real file would: `fixtureLines` reads a
 * fixture through `textfile::LineReader` under the invoice size limit, and `encoded` turns a list
 * of strings into CRLF-terminated UTF-8 bytes and splits them back with `textfile::splitLines`.
 * `fullContent` builds content whose every header value and row is distinct, so a line that lands
 * in the wrong field shows up as a mismatch.
 */
#include "editor/invoicefile.h"
#include "platform/textfile.h"
#include "tests/support/qtprinters.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace invoicefile;

namespace {

// Reads a fixture from the invoices fixture directory under the same size limit the editor applies
// to invoice files, asking the reader for 1000 lines at once.
QList<QByteArray> fixtureLines(const QString &name)
{
    textfile::LineReader reader(QStringLiteral(DURNEL_FIXTURES "/invoices/") + name, textfile::kInvoiceFileLimit);
    return reader.next(1000);
}

// Every line, the last included, gets its own CRLF, so the split yields exactly one entry per
// string, as lines read from a written file would.
QList<QByteArray> encoded(const QStringList &lines)
{
    QByteArray data;
    for (const QString &line : lines)
        data += line.toUtf8() + "\r\n";
    return textfile::splitLines(data);
}

// Row i carries its number in the code, name, quantity and price cells, so tests can tell row 29
// from row 30 at a glance.
ItemRow namedRow(int i)
{
    return {QStringLiteral("K%1").arg(i), QStringLiteral("Položka %1").arg(i), QString::number(i), "ks",
            QStringLiteral("%1,50").arg(i), "23", "0", "5"};
}

// Content with a distinct text on every header line.
InvoiceFileContent fullContent(int rows)
{
    // The non-ASCII letters in each header value make the round trip cover UTF-8 encoding as well
    // as line placement.
    InvoiceFileContent content;
    for (int i = 0; i < kFieldCount; ++i)
        content.values[i] = QStringLiteral("hodnota %1 ščť").arg(i);
    for (int r = 1; r <= rows; ++r)
        content.rows << namedRow(r);
    return content;
}

// Returns a pointer into list, valid only while list lives, or null when no assignment targets the
// field. A cell of -1 names a single-value control, and a cell of 0 or more names one cell of a
// grid. Because the pointers point into one list, comparing two of them gives the order of their
// assignments.
const Assignment *find(const QList<Assignment> &list, const char *control, int cell = -1)
{
    for (const Assignment &a : list) {
        if (a.field == field(control, cell))
            return &a;
    }
    return nullptr;
}

} // namespace

TEST(InvoiceFileLayout, CurrentVersionLinesFollowTheFieldOrderWithoutGaps)
{
    // The writer emits the fields in table order, so their 3.0 line numbers
    // must run 2..58 and every older line number must stay in order too.
    ASSERT_EQ(fields().size(), std::size_t(kFieldCount));
    for (int i = 0; i < kFieldCount; ++i)
        EXPECT_EQ(fields()[i].lines[0], i + 2) << fields()[i].control;
    for (int v = 1; v < kVersionCount; ++v) {
        int previous = 0;
        for (const HeaderField &f : fields()) {
            if (f.lines[v] == 0)
                continue;
            EXPECT_EQ(f.lines[v], previous + (previous == 0 && v != 4 ? 2 : 1)) << f.control << " v" << v;
            previous = f.lines[v];
        }
        EXPECT_EQ(previous + 1, layout(Version(v)).firstItemLine) << "v" << v;
    }
}

// With no rows the writer still emits row one as 8 empty lines, giving 58 + 8 = 66. Row 2 starts
// at line index 66 with "K2", and its last cell "5" ends the file because row 3's missing name
// stops the writing. The nameless case shows that the stop test does not apply to row one. Thirty
// rows give 58 + 30 × 8 = 298 lines.
TEST(InvoiceFileWriter, WritesRowOneAlwaysAndRowsOnlyUntilTheFirstEmptyName)
{
    InvoiceFileContent empty = fullContent(0);
    QStringList lines = toLines(empty);
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[0], "*VELMORA 3.0*");
    for (int i = 58; i < 66; ++i)
        EXPECT_TRUE(lines[i].isEmpty());

    InvoiceFileContent gap = fullContent(4);
    gap.rows[2][1].clear(); // row 3 without a name, row 4 filled
    lines = toLines(gap);
    ASSERT_EQ(lines.size(), 58 + 2 * 8);
    EXPECT_EQ(lines[58 + 8], "K2");
    EXPECT_EQ(lines.last(), "5");

    InvoiceFileContent nameless = fullContent(2);
    nameless.rows[0][1].clear(); // row 1 is written even without a name
    EXPECT_EQ(toLines(nameless).size(), 58 + 2 * 8);

    EXPECT_EQ(toLines(fullContent(30)).size(), 298);
}

// Only the currency word depends on the third argument: checked yields the currency name passed
// in, unchecked yields "€". An unchecked dual switch writes a single space.
TEST(InvoiceFileWriter, SwitchWords)
{
    struct Case { Kind kind; bool checked; const char *word; };
    const Case cases[] = {
        {Kind::VatStatus, true, "Neplatca_DPH"}, {Kind::VatStatus, false, "Platca_DPH"},
        {Kind::CurrencyWord, true, "CZK - Česká koruna"}, {Kind::CurrencyWord, false, "€"},
        {Kind::DualWord, true, "Dualne"}, {Kind::DualWord, false, " "},
        {Kind::KindWord, true, "Zalohova"}, {Kind::KindWord, false, "Riadna"},
        {Kind::CancelWord, true, "Storno"}, {Kind::CancelWord, false, "Vystavena"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(switchWord(c.kind, c.checked, QStringLiteral("CZK - Česká koruna")), QString::fromUtf8(c.word));
}

// A file written with no rows still holds row one as empty lines, so parse returns one empty row,
// and the expected content gets one added to match.
TEST(InvoiceFileRoundTrip, EveryWrittenLineReadsBackIntoItsField)
{
    for (int rows : {0, 1, 30}) {
        InvoiceFileContent content = fullContent(rows);
        const InvoiceFileContent read = parse(Version::V30, encoded(toLines(content)));
        if (rows == 0)
            content.rows << ItemRow{};
        EXPECT_EQ(read, content) << rows << " rows";
    }
}

// `checkVersion` and `versionOf` answer separately. A marker the check accepts but that has no
// layout of its own, such as 2.0 or 3.0 with trailing text, reads with the unmarked layout. A
// higher number is Newer, non-digits are Damaged, and a line not in the exact marker form gets
// AskOldVersion.
TEST(InvoiceFileVersionCheck, DecidesByTheMarkerPositions)
{
    struct Case { const char *line; VersionVerdict verdict; Version layout; };
    const Case cases[] = {
        {"*VELMORA 3.0*", VersionVerdict::Read, Version::V30},
        {"*VELMORA 2.1*", VersionVerdict::Read, Version::V21},
        {"*VELMORA 1.5*", VersionVerdict::Read, Version::V15},
        {"*VELMORA 1.2*", VersionVerdict::Read, Version::V12},
        {"*VELMORA 2.0*", VersionVerdict::Read, Version::Unmarked},
        {"*VELMORA 3.0* navyše", VersionVerdict::Read, Version::Unmarked},
        {"*VELMORA 3.1*", VersionVerdict::Newer, Version::Unmarked},
        {"*VELMORA 9.9*", VersionVerdict::Newer, Version::Unmarked},
        {"*VELMORA x.y*", VersionVerdict::Damaged, Version::Unmarked},
        {"*VELMORA -.5*", VersionVerdict::Damaged, Version::Unmarked},
        {"*VELMORA 3,0*", VersionVerdict::AskOldVersion, Version::Unmarked},
        {"*VELMORA 3.0", VersionVerdict::AskOldVersion, Version::Unmarked},
        {"*VELMORA", VersionVerdict::AskOldVersion, Version::Unmarked},
        {"*velmora 3.0*", VersionVerdict::AskOldVersion, Version::Unmarked},
        {"", VersionVerdict::AskOldVersion, Version::Unmarked},
        {"2024015", VersionVerdict::AskOldVersion, Version::Unmarked},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(checkVersion(line), c.verdict) << c.line;
        EXPECT_EQ(versionOf(line), c.layout) << c.line;
    }
}

// Only the first point changes, so "1.5.2" keeps its second point; an empty string stays empty.
TEST(InvoiceFileReader, PointFixChangesOnlyTheFirstPoint)
{
    EXPECT_EQ(firstPointToComma("30.126"), "30,126");
    EXPECT_EQ(firstPointToComma("1.5.2"), "1,5.2");
    EXPECT_EQ(firstPointToComma("12,50"), "12,50");
    EXPECT_EQ(firstPointToComma(""), "");
    EXPECT_EQ(firstPointToComma("."), ",");
}

TEST(InvoiceFileReader, CurrentVersionFile)
{
    const InvoiceFileContent c = parse(Version::V30, fixtureLines("v30.fak"));
    EXPECT_EQ(c.value("edFaktura"), "2024015");
    EXPECT_EQ(c.value("edPscOdbDodat"), "036 01");
    EXPECT_EQ(c.value("edSwiftDod"), "SUBASKBX");
    EXPECT_EQ(c.value("sgPoznamky", 1), "oddiel Sro, vložka 1234/B");
    EXPECT_EQ(c.value("seDph5"), "7");
    EXPECT_EQ(c.value("chbStornoFaktura"), "Storno");
    ASSERT_EQ(c.rows.size(), 2);
    EXPECT_EQ(c.rows[0], (ItemRow{"A1", "Stôl dubový", "1,5.2", "ks", "120,50", "21", "0", "10"}));
    EXPECT_EQ(c.rows[1][1], "pokračovanie názvu");

    // For version 3.0 every field gets exactly one assignment and no value is missing, so
    // `lackingValues` is empty.
    const QList<Assignment> header = headerAssignments(Version::V30, c);
    EXPECT_EQ(header.size(), kFieldCount);
    EXPECT_EQ(find(header, "edEuro")->text, "30,126");
    EXPECT_EQ(find(header, "cbMena")->text, "2");
    EXPECT_TRUE(find(header, "chbInaMena")->checked);
    EXPECT_TRUE(find(header, "chbDualne")->checked);
    EXPECT_FALSE(find(header, "chbNeDph")->checked);
    EXPECT_TRUE(find(header, "chbZalohova")->checked);
    EXPECT_TRUE(find(header, "chbStornoFaktura")->checked);
    EXPECT_TRUE(lackingValues(Version::V30).isEmpty());
}

// Version 2.1 has no lines for the second reduced rate or for cancellation, so parse leaves both
// absent rather than empty.
TEST(InvoiceFileReader, Version21HasNoSecondReducedRateAndNoCancellation)
{
    const InvoiceFileContent c = parse(Version::V21, fixtureLines("v21.fak"));
    EXPECT_FALSE(c.value("seDph5").has_value());
    EXPECT_FALSE(c.value("chbStornoFaktura").has_value());
    EXPECT_EQ(c.value("seDph10"), "10");
    EXPECT_EQ(c.value("chbZalohova"), "Riadna");
    ASSERT_EQ(c.rows.size(), 1);
    EXPECT_EQ(c.rows[0], (ItemRow{"B2", "Služba", "2,25", "hod", "15,5", "20", "1,0", "5,5"}));

    const QList<Assignment> header = headerAssignments(Version::V21, c);
    EXPECT_TRUE(find(header, "chbNeDph")->checked);
    EXPECT_FALSE(find(header, "chbInaMena")->checked);
    EXPECT_FALSE(find(header, "chbDualne")->checked);
    EXPECT_EQ(find(header, "seDph5"), nullptr);
    // The one value 2.1 lacks is supplied as an unchecked cancellation switch, while the missing
    // rate gets no assignment at all.
    const QList<Assignment> lacking = lackingValues(Version::V21);
    ASSERT_EQ(lacking.size(), 1);
    EXPECT_EQ(lacking[0].field, field("chbStornoFaktura"));
    EXPECT_FALSE(lacking[0].checked);
}

// A 1.5 row has six lines, so the unit and the last cell stay empty.
TEST(InvoiceFileReader, Version15RowsOfSixWithThePointFixOnQuantityPriceAndAdvance)
{
    const InvoiceFileContent c = parse(Version::V15, fixtureLines("v15.fak"));
    EXPECT_EQ(c.value("edWebDod"), "www.novak.sk");
    EXPECT_EQ(c.value("edPoznamka"), "Ďakujeme za objednávku.");
    EXPECT_EQ(c.value("edDatPlnenie"), "13. 3. 2024");
    for (const char *absent : {"edOdbDodat", "edIbanDod", "edSwiftDod", "edEuro", "cbMena", "seDph20", "chbZalohova"})
        EXPECT_FALSE(c.value(absent).has_value()) << absent;
    ASSERT_EQ(c.rows.size(), 2);
    EXPECT_EQ(c.rows[0], (ItemRow{"C3", "Kábel", "2,5", "", "3,75", "20", "1,25", ""}));
    EXPECT_EQ(c.rows[1], (ItemRow{"D4", "Zásuvka", "1", "", "4,10", "20", "0", ""}));
}

// In 1.5 the switch is checked only for the exact word "Sk", and any other word, even "SK" or an
// empty one, yields no assignment. Versions 2.1 and later assign it for every word.
TEST(InvoiceFileReader, Version15CurrencyWordChecksOnlyForSk)
{
    InvoiceFileContent c = parse(Version::V15, fixtureLines("v15.fak"));
    ASSERT_EQ(c.value("chbInaMena"), "Sk");
    EXPECT_TRUE(find(headerAssignments(Version::V15, c), "chbInaMena")->checked);
    for (const char *word : {"€", "", "SK", "Eur"}) {
        c.setValue("chbInaMena", QString::fromUtf8(word));
        EXPECT_EQ(find(headerAssignments(Version::V15, c), "chbInaMena"), nullptr) << word;
        // The newer versions check the switch for any word but the euro sign.
        EXPECT_EQ(find(headerAssignments(Version::V21, c), "chbInaMena")->checked, QString::fromUtf8(word) != "€");
    }
}

// In a 1.2 file the price keeps its point, so no point fix applies to its rows.
TEST(InvoiceFileReader, Version12CellsAreTakenAsRead)
{
    const InvoiceFileContent c = parse(Version::V12, fixtureLines("v12.fak"));
    EXPECT_EQ(c.value("edPoznamka"), "Ďakujeme za objednávku.");
    EXPECT_FALSE(c.value("edDatPlnenie").has_value());
    EXPECT_FALSE(c.value("chbNeDph").has_value());
    ASSERT_EQ(c.rows.size(), 1);
    EXPECT_EQ(c.rows[0], (ItemRow{"E5", "Lampa", "1", "", "2.5", "20", "0", ""}));
}

TEST(InvoiceFileReader, UnmarkedFileStartsWithTheInvoiceNumberAndClearsTheNotesFirst)
{
    const InvoiceFileContent c = parse(Version::Unmarked, fixtureLines("unmarked.fak"));
    EXPECT_EQ(c.value("edFaktura"), "2024015");
    EXPECT_EQ(c.value("edIbanOdb"), "SK3111000000002620000001");
    EXPECT_EQ(c.value("edWebDod"), "www.novak.sk");
    EXPECT_FALSE(c.value("edPoznamka").has_value());
    ASSERT_EQ(c.rows.size(), 1);
    EXPECT_EQ(c.rows[0], (ItemRow{"F6", "Stará položka", "3", "", "9,90", "20", "0", ""}));

    const QList<Assignment> header = headerAssignments(Version::Unmarked, c);
    ASSERT_GE(header.size(), 4);
    EXPECT_EQ(header[0].field, field("sgPoznamky", 0));
    EXPECT_EQ(header[1].field, field("sgPoznamky", 1));
    EXPECT_EQ(header[2].field, field("edPoznamka"));
    EXPECT_TRUE(header[2].text.isEmpty());
    EXPECT_EQ(header[3].field, field("edFaktura"));

    for (Version v : {Version::V12, Version::Unmarked}) {
        const QList<Assignment> lacking = lackingValues(v);
        EXPECT_TRUE(find(lacking, "edDatPlnenie")->text.isEmpty());
        EXPECT_FALSE(find(lacking, "chbNeDph")->checked);
        EXPECT_TRUE(find(lacking, "chbInaMena")->checked);
        EXPECT_TRUE(find(lacking, "chbDualne")->checked);
        EXPECT_FALSE(find(lacking, "chbStornoFaktura")->checked);
        // The dual display is set after the other currency, which locks it.
        EXPECT_LT(find(lacking, "chbInaMena"), find(lacking, "chbDualne"));
    }
}

// A 1.5 file read to 30 rows leaves the last advance empty, while row 29 still has its own.
TEST(InvoiceFileReader, ThirtyRowsOfAVersion15FileLoseTheLastAdvance)
{
    const InvoiceFileContent c = parse(Version::V15, fixtureLines("v15_30rows.fak"));
    ASSERT_EQ(c.rows.size(), 30);
    EXPECT_EQ(c.rows[28], (ItemRow{"K29", "Položka 29", "29", "", "1,29", "20", "0,29", ""}));
    EXPECT_EQ(c.rows[29], (ItemRow{"K30", "Položka 30", "30", "", "1,30", "20", "", ""}));
}

// Header lines are filled with "0" up to the line before `firstItemLine`, and a marker line is
// written only for a layout that has one.
TEST(InvoiceFileReader, RowLimitsOfTheOlderVersions)
{
    // 30 rows of 6 lines after each version's header, built line by line.
    for (Version v : {Version::V12, Version::Unmarked}) {
        const Layout &l = layout(v);
        QStringList lines;
        if (l.marker)
            lines << l.marker;
        while (lines.size() < l.firstItemLine - 1)
            lines << "0";
        for (int r = 1; r <= 30; ++r)
            lines << QStringLiteral("K%1").arg(r) << "n" << "1" << "2.5" << "20" << QStringLiteral("z%1").arg(r);
        const InvoiceFileContent c = parse(v, encoded(lines));
        ASSERT_EQ(c.rows.size(), 30);
        EXPECT_EQ(c.rows[29][4], "2.5");
        // The 1.2 reader stops one line short of the last advance; the
        // unmarked one takes its 217 lines whole.
        EXPECT_EQ(c.rows[29][6], v == Version::V12 ? QString() : QStringLiteral("z30"));
    }
}

// One line past the last complete row starts nothing, but two lines start a row whose other cells
// stay empty.
TEST(InvoiceFileReader, ASingleLeftOverLineStartsNoRow)
{
    QStringList lines = toLines(fullContent(1));
    lines << "X";
    EXPECT_EQ(parse(Version::V30, encoded(lines)).rows.size(), 1);
    lines << "Druhý";
    const InvoiceFileContent two = parse(Version::V30, encoded(lines));
    ASSERT_EQ(two.rows.size(), 2);
    EXPECT_EQ(two.rows[1], (ItemRow{"X", "Druhý", "", "", "", "", "", ""}));
}

// Missing lines read as empty strings, not as absent values, and row one exists even when the file
// has no lines.
TEST(InvoiceFileReader, ShortFilesReadAsEmptyLinesAndRowOneIsAlwaysThere)
{
    const InvoiceFileContent c = parse(Version::Unmarked, {});
    EXPECT_EQ(c.value("edFaktura"), "");
    EXPECT_EQ(c.value("cbPlatba"), "");
    ASSERT_EQ(c.rows.size(), 1);
    EXPECT_EQ(c.rows[0], ItemRow{});

    const InvoiceFileContent marked = parse(Version::V30, encoded({"*VELMORA 3.0*", "7"}));
    EXPECT_EQ(marked.value("edFaktura"), "7");
    EXPECT_EQ(marked.value("edDatVyst"), "");
    EXPECT_EQ(marked.rows.size(), 1);
}

// Bytes that are not valid UTF-8 become U+FFFD each, while the valid text in other fields reads as
// written.
TEST(InvoiceFileReader, MalformedUtf8OfAnOldFileBecomesReplacementCharacters)
{
    const InvoiceFileContent c = parse(Version::V15, fixtureLines("v15_cp1250.fak"));
    EXPECT_EQ(c.value("edMenoOdb"), QStringLiteral("Caf\uFFFD Dunaj"));
    EXPECT_EQ(c.rows[0][1], QStringLiteral("Kr\uFFFDt"));
    // Valid text around it is unchanged.
    EXPECT_EQ(c.value("edMestoOdb"), "Žilina");
}
