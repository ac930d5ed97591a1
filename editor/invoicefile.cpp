/*
 * Maps the invoice's header controls and item rows onto the numbered lines of the invoice file in
 * each known version, turning lines into content and content into lines. One table gives each
 * header field its control, kind and line number per version. The layouts give each version's
 * marker, first item line, row width and last line. Writing always uses the current layout:
 * toLines puts out the marker, the 57 values in table order and the rows. Reading runs
 * checkVersion on the first line and picks a layout with versionOf. parse then splits the raw
 * lines, headerAssignments gives the controls' values in table order, and lackingValues gives
 * those the version has no line for.
 */
#include "editor/invoicefile.h"

#include "platform/numbers.h"

#include <cstring>

QString gFakFile;

namespace invoicefile {

namespace {

// Marks a version that has no line for a field; line numbers start at 1, so 0 is free for this.
constexpr int kNone = 0;

// Line numbers per version: 3.0, 2.1, 1.5, 1.2, unmarked.
constexpr std::array<HeaderField, kFieldCount> kFields{{
    {"edFaktura", -1, Kind::Text, {2, 2, 2, 2, 1}},
    {"edDatVyst", -1, Kind::Text, {3, 3, 3, 3, 2}},
    {"cbPlatba", -1, Kind::ItemIndex, {4, 4, 4, 4, 3}},
    {"edDatSplat", -1, Kind::Text, {5, 5, 5, 5, 4}},
    {"edKonst", -1, Kind::Text, {6, 6, 6, 6, 5}},
    {"edVariab", -1, Kind::Text, {7, 7, 7, 7, 6}},
    {"edSpecif", -1, Kind::Text, {8, 8, 8, 8, 7}},
    {"edMenoOdb", -1, Kind::Text, {9, 9, 9, 9, 8}},
    {"edUlicaOdb", -1, Kind::Text, {10, 10, 10, 10, 9}},
    {"edMestoOdb", -1, Kind::Text, {11, 11, 11, 11, 10}},
    {"edPscOdb", -1, Kind::Text, {12, 12, 12, 12, 11}},
    {"edTelefonOdb", -1, Kind::Text, {13, 13, 13, 13, 12}},
    {"edMobilOdb", -1, Kind::Text, {14, 14, 14, 14, 13}},
    {"edFaxOdb", -1, Kind::Text, {15, 15, 15, 15, 14}},
    {"edMailOdb", -1, Kind::Text, {16, 16, 16, 16, 15}},
    {"edIcoOdb", -1, Kind::Text, {17, 17, 17, 17, 16}},
    {"edDicOdb", -1, Kind::Text, {18, 18, 18, 18, 17}},
    {"edBankaOdb", -1, Kind::Text, {19, 19, 19, 19, 18}},
    {"edUcetOdb", -1, Kind::Text, {20, 20, 20, 20, 19}},
    {"edKodOdb", -1, Kind::Text, {21, 21, 21, 21, 20}},
    {"edIcdphOdb", -1, Kind::Text, {22, 22, 22, 22, 21}},
    {"edIbanOdb", -1, Kind::Text, {23, 23, 23, 23, 22}},
    {"edOdbDodat", -1, Kind::Text, {24, 24, kNone, kNone, kNone}},
    {"edUlicaOdbDodat", -1, Kind::Text, {25, 25, kNone, kNone, kNone}},
    {"edMestoOdbDodat", -1, Kind::Text, {26, 26, kNone, kNone, kNone}},
    {"edPscOdbDodat", -1, Kind::Text, {27, 27, kNone, kNone, kNone}},
    {"edDodavatel", -1, Kind::Text, {28, 28, 24, 24, 23}},
    {"edUlicaDod", -1, Kind::Text, {29, 29, 25, 25, 24}},
    {"edPscDod", -1, Kind::Text, {30, 30, 26, 26, 25}},
    {"edMestoDod", -1, Kind::Text, {31, 31, 27, 27, 26}},
    {"edTelDod", -1, Kind::Text, {32, 32, 28, 28, 27}},
    {"edIcoDod", -1, Kind::Text, {33, 33, 29, 29, 28}},
    {"edMobilDod", -1, Kind::Text, {34, 34, 30, 30, 29}},
    {"edDicDod", -1, Kind::Text, {35, 35, 31, 31, 30}},
    {"edFaxDod", -1, Kind::Text, {36, 36, 32, 32, 31}},
    {"edMailDod", -1, Kind::Text, {37, 37, 33, 33, 32}},
    {"edBankaDod", -1, Kind::Text, {38, 38, 34, 34, 33}},
    {"edUcetDod", -1, Kind::Text, {39, 39, 35, 35, 34}},
    {"edKodDod", -1, Kind::Text, {40, 40, 36, 36, 35}},
    {"edIbanDod", -1, Kind::Text, {41, 41, kNone, kNone, kNone}},
    {"edSwiftDod", -1, Kind::Text, {42, 42, kNone, kNone, kNone}},
    {"edIcdphDod", -1, Kind::Text, {43, 43, 37, 37, 36}},
    {"edWebDod", -1, Kind::Text, {44, 44, 38, 38, 37}},
    {"sgPoznamky", 0, Kind::Text, {45, 45, 39, 39, kNone}},
    {"sgPoznamky", 1, Kind::Text, {46, 46, 40, 40, kNone}},
    {"edPoznamka", -1, Kind::Text, {47, 47, 41, 41, kNone}},
    {"edDatPlnenie", -1, Kind::Text, {48, 48, 42, kNone, kNone}},
    {"chbNeDph", -1, Kind::VatStatus, {49, 49, 43, kNone, kNone}},
    {"chbInaMena", -1, Kind::CurrencyWord, {50, 50, 44, kNone, kNone}},
    {"chbDualne", -1, Kind::DualWord, {51, 51, 45, kNone, kNone}},
    {"edEuro", -1, Kind::Rate, {52, 52, kNone, kNone, kNone}},
    {"cbMena", -1, Kind::ItemIndex, {53, 53, kNone, kNone, kNone}},
    {"seDph20", -1, Kind::SpinValue, {54, 54, kNone, kNone, kNone}},
    {"seDph10", -1, Kind::SpinValue, {55, 55, kNone, kNone, kNone}},
    {"seDph5", -1, Kind::SpinValue, {56, kNone, kNone, kNone, kNone}},
    {"chbZalohova", -1, Kind::KindWord, {57, 56, kNone, kNone, kNone}},
    {"chbStornoFaktura", -1, Kind::CancelWord, {58, kNone, kNone, kNone, kNone}},
}};

// By position in a row: eight-line rows hold the grid's columns in order;
// six-line rows lack "MJ" (3) and "Zľava" (7). The point fix covers
// quantity, price, advance and discount where the version applies it.
constexpr std::array<int, 8> kEightColumns{0, 1, 2, 3, 4, 5, 6, 7};
// The two trailing -1 entries are never read, since a six-line row uses only positions 0..5;
// position 3 of a six-line row goes to grid column 4.
constexpr std::array<int, 8> kSixColumns{0, 1, 2, 4, 5, 6, -1, -1};
// Indexed by line position within a row, not by grid column: for a six-line row the fixed
// positions 2, 3 and 5 land in columns 2, 4 and 6.
constexpr std::array<bool, 8> kFixEight{false, false, true, false, true, false, true, true};
constexpr std::array<bool, 8> kFixSix{false, false, true, true, false, true, false, false};
// Version 1.2 and unmarked files keep their cell text unchanged.
constexpr std::array<bool, 8> kFixNone{};

// Last line numbers: the most lines after the marker plus the marker itself.
const std::array<Layout, kVersionCount> kLayouts{{
    {Version::V30, "*VELMORA 3.0*", 59, 8, 298 + 1, kEightColumns, kFixEight},
    {Version::V21, "*VELMORA 2.1*", 57, 8, 295 + 1, kEightColumns, kFixEight},
    {Version::V15, "*VELMORA 1.5*", 46, 6, 223 + 1, kSixColumns, kFixSix},
    {Version::V12, "*VELMORA 1.2*", 42, 6, 219 + 1, kSixColumns, kFixNone},
    {Version::Unmarked, nullptr, 38, 6, 217, kSixColumns, kFixNone},
}};

// Two-digit form of the marker's version, compared with the digits checkVersion takes: a marker
// with 3.0 gives 30.
constexpr int kProgramVersion = 30;

// Relies on the enum order matching both the order of kLayouts and the order inside each
// HeaderField::lines array.
int indexOf(Version version)
{
    return static_cast<int>(version);
}

// Linear search matching the cell first, then the control name; a grid control must be asked with
// its cell, since -1 never matches a cell entry. Gives -1 when nothing matches.
int fieldIndex(const char *control, int cell)
{
    for (int i = 0; i < kFieldCount; ++i) {
        if (kFields[i].cell == cell && std::strcmp(kFields[i].control, control) == 0)
            return i;
    }
    return -1;
}

// Only for names that are in the table; the assertion stops debug builds otherwise.
const HeaderField &fieldAt(const char *control, int cell = -1)
{
    const int i = fieldIndex(control, cell);
    Q_ASSERT(i >= 0);
    return kFields[i];
}

// The state a switch line gives its check box, or nullopt when the line
// leaves it as it was.
std::optional<bool> switchState(Version version, Kind kind, const QString &line)
{
    switch (kind) {
    case Kind::VatStatus:
        return line == QLatin1String("Neplatca_DPH");
    case Kind::CurrencyWord:
        // Version 1.5 files turn the switch on only with "Sk"; any other word keeps the check box
        // as it was.
        if (version == Version::V15) {
            if (line == QLatin1String("Sk"))
                return true;
            return std::nullopt;
        }
        // Other versions check the box for any word but "€", so whatever currency text switchWord
        // wrote reads back as checked.
        return line != QStringLiteral("€");
    case Kind::DualWord:
        return line == QLatin1String("Dualne");
    case Kind::KindWord:
        return line == QLatin1String("Zalohova");
    case Kind::CancelWord:
        return line == QLatin1String("Storno");
    // Non-switch kinds do not come here from headerAssignments, which tests isSwitch first.
    default:
        return std::nullopt;
    }
}

// True for the five kinds whose line is a word standing for a check box state.
bool isSwitch(Kind kind)
{
    switch (kind) {
    case Kind::VatStatus:
    case Kind::CurrencyWord:
    case Kind::DualWord:
    case Kind::KindWord:
    case Kind::CancelWord:
        return true;
    default:
        return false;
    }
}

} // namespace

const QString kOldVersionQuestion = QStringLiteral(
    "Vybraný súbor je z verzie \"VELMORA 1.1a\" alebo je neplatný! Chcete tento súbor otvoriť?");
const QString kDamagedMessage = QStringLiteral("Vybraný súbor je poškodený alebo neplatný!!!");
const QString kNewerMessage = QStringLiteral(
    "Verzia vybraného súboru je vyššia ako verzia programu vo vašom počítači! "
    "Aktuálnu verziu programu nájdete na stránke https://www.durnel.sk");

std::span<const HeaderField> fields()
{
    return kFields;
}

const HeaderField *field(const char *control, int cell)
{
    const int i = fieldIndex(control, cell);
    return i < 0 ? nullptr : &kFields[i];
}

const Layout &layout(Version version)
{
    return kLayouts[indexOf(version)];
}

// An unknown control and a field the version read has no line for both give nullopt.
std::optional<QString> InvoiceFileContent::value(const char *control, int cell) const
{
    const int i = fieldIndex(control, cell);
    return i < 0 ? std::nullopt : values[i];
}

// An unknown control trips the assertion in debug builds and is ignored otherwise.
void InvoiceFileContent::setValue(const char *control, const QString &text, int cell)
{
    const int i = fieldIndex(control, cell);
    Q_ASSERT(i >= 0);
    if (i >= 0)
        values[i] = text;
}

// The words match what switchState reads for the current version; DualWord writes a single space,
// not an empty line, when off.
QString switchWord(Kind kind, bool checked, const QString &currencyText)
{
    switch (kind) {
    case Kind::VatStatus:
        return checked ? QStringLiteral("Neplatca_DPH") : QStringLiteral("Platca_DPH");
    case Kind::CurrencyWord:
        return checked ? currencyText : QStringLiteral("€");
    case Kind::DualWord:
        return checked ? QStringLiteral("Dualne") : QStringLiteral(" ");
    case Kind::KindWord:
        return checked ? QStringLiteral("Zalohova") : QStringLiteral("Riadna");
    case Kind::CancelWord:
        return checked ? QStringLiteral("Storno") : QStringLiteral("Vystavena");
    default:
        return {};
    }
}

QStringList toLines(const InvoiceFileContent &content)
{
    // Always the current layout, whatever version the content was read from.
    const Layout &current = layout(Version::V30);
    QStringList lines;
    // firstItemLine - 1 counts the marker and the 57 header lines (59 - 1 = 58); a full grid of
    // cells is added on top.
    lines.reserve(current.firstItemLine - 1 + itemgrid::kRows * itemgrid::kColumns);
    lines << QString::fromLatin1(current.marker);
    // A nullopt value becomes an empty line, so every later line keeps its number.
    for (const std::optional<QString> &value : content.values)
        lines << value.value_or(QString());

    // Rows beyond the grid's size are not written.
    const int rowCount = std::min<int>(content.rows.size(), itemgrid::kRows);
    // Row 1 is always written, as empty cells when there are no rows; each later row only while
    // its column 1 cell is not empty. With names "A", "", "B", rows 1 and 2 are checked, row 2 is
    // empty and ends the loop, so row 3 is not written.
    for (int r = 0; r < std::max(rowCount, 1); ++r) {
        if (r > 0 && content.rows[r][1].isEmpty())
            break;
        if (r < rowCount) {
            for (const QString &cell : content.rows[r])
                lines << cell;
        } else {
            for (int c = 0; c < itemgrid::kColumns; ++c)
                lines << QString();
        }
    }
    return lines;
}

VersionVerdict checkVersion(const QString &line)
{
    // Positions 1..13 of the marker; a position past the end never matches.
    const bool marker = line.size() >= 13 && line.at(0) == u'*'
        && line.mid(1, 8) == QLatin1String("VELMORA ") && line.at(10) == u'.'
        && line.at(12) == u'*';
    // Any line without the exact marker shape, including one shorter than 13 characters, leads to
    // the old-version question.
    if (!marker)
        return VersionVerdict::AskOldVersion;

    // The digits on both sides of the point form the number: a marker with 2.1 gives "21", which
    // is at most 30, so Read; 3.5 gives 35, so Newer; a letter in either place gives Damaged.
    qint32 number = 0;
    const QString digits = QString(line.at(9)) + line.at(11);
    if (!numbers::tryToInt32(digits, number) || number < 0)
        return VersionVerdict::Damaged;
    return number > kProgramVersion ? VersionVerdict::Newer : VersionVerdict::Read;
}

// Exact match against the listed markers; a line that passed checkVersion with an unlisted
// version, such as 2.0, falls back to the unmarked layout.
Version versionOf(const QString &firstLine)
{
    for (const Layout &l : kLayouts) {
        if (l.marker && firstLine == QLatin1String(l.marker))
            return l.version;
    }
    return Version::Unmarked;
}

// Only the first point changes: "1.234.5" becomes "1,234.5".
QString firstPointToComma(QString text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text[point] = u',';
    return text;
}

QString decodeLine(const QByteArray &line)
{
    return QString::fromUtf8(line);
}

InvoiceFileContent parse(Version version, const QList<QByteArray> &raw)
{
    const Layout &l = layout(version);
    const bool marked = l.marker != nullptr;

    // Table of lines numbered as in the layout; index 0 unused.
    const int available = static_cast<int>(raw.size());
    const int lastRead = std::min(available, l.lastLine);
    QStringList lines(lastRead + 1);
    // Line n is raw[n - 1]; marked files start at 2 to skip the marker, unmarked files at 1.
    for (int n = marked ? 2 : 1; n <= lastRead; ++n)
        lines[n] = decodeLine(raw[n - 1]);
    // Controls hold valid text, so every line is decoded the way old
    // versions are repaired: each malformed sequence becomes U+FFFD.
    auto line = [&](int n) { return n >= 1 && n <= lastRead ? lines[n] : QString(); };

    InvoiceFileContent content;
    // Fields the version lacks stay nullopt; fields it has but the file is too short for become
    // empty strings.
    for (int i = 0; i < kFieldCount; ++i) {
        const int n = kFields[i].lines[indexOf(version)];
        if (n != kNone)
            content.values[i] = line(n);
    }

    int first = l.firstItemLine;
    for (int r = 0; r < itemgrid::kRows; ++r) {
        ItemRow row;
        for (int k = 0; k < l.linesPerRow; ++k) {
            // Position k fills grid column l.columns[k]; six-line rows leave columns 3 and 7
            // empty.
            const int column = l.columns[k];
            const QString text = line(first + k);
            row[column] = l.pointFix[k] ? firstPointToComma(text) : text;
        }
        // At least one row is always added, even for a file with no item lines.
        content.rows << row;
        const int taken = first + l.linesPerRow - 1;
        if (lastRead - taken < 2)
            break;
        first += l.linesPerRow;
    }
    return content;
}

QList<Assignment> headerAssignments(Version version, const InvoiceFileContent &content)
{
    QList<Assignment> result;
    if (version == Version::Unmarked) {
        // The oldest files carry no additional data and no note: clear them
        // before anything is set.
        result << Assignment{&fieldAt("sgPoznamky", 0), {}}
               << Assignment{&fieldAt("sgPoznamky", 1), {}}
               << Assignment{&fieldAt("edPoznamka"), {}};
    }
    // Fields the version has no line for are skipped; line records the field's number in this
    // version.
    for (int i = 0; i < kFieldCount; ++i) {
        if (!content.values[i])
            continue;
        const HeaderField &entry = kFields[i];
        const QString &text = *content.values[i];
        const int line = entry.lines[indexOf(version)];
        // Switch fields carry only checked, with empty text; a nullopt state adds nothing, so the
        // check box keeps its current state.
        if (isSwitch(entry.kind)) {
            if (const std::optional<bool> state = switchState(version, entry.kind, text))
                result << Assignment{&entry, {}, *state, line};
        } else if (entry.kind == Kind::Rate) {
            // Rates get a decimal comma: "30.126" becomes "30,126".
            result << Assignment{&entry, firstPointToComma(text), false, line};
        } else {
            result << Assignment{&entry, text, false, line};
        }
    }
    return result;
}

QList<Assignment> lackingValues(Version version)
{
    const Assignment uncancel{&fieldAt("chbStornoFaktura"), {}, false};
    switch (version) {
    case Version::V30:
        return {};
    case Version::V21:
    case Version::V15:
        return {uncancel};
    case Version::V12:
    case Version::Unmarked:
        return {Assignment{&fieldAt("edDatPlnenie"), {}},
                Assignment{&fieldAt("chbNeDph"), {}, false},
                Assignment{&fieldAt("chbInaMena"), {}, true},
                Assignment{&fieldAt("chbDualne"), {}, true},
                uncancel};
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

} // namespace invoicefile
