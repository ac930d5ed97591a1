#pragma once

#include "page/itemgrid.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <span>

// The invoice file (".fak"): one value of the invoice per line, UTF-8, CR LF.
// The writer always makes the current version; the reader takes it and four
// older ones. Everything here is free of windows: the main window turns its
// controls into an InvoiceFileContent for the writer, and applies the
// assignments of the reader to its controls.
namespace invoicefile {

// The file versions the reader knows; the order indexes HeaderField::lines.
enum class Version { V30, V21, V15, V12, Unmarked };
constexpr int kVersionCount = 5;

// How a header line maps onto its control.
enum class Kind {
    Text,         // the control's text as shown
    ItemIndex,    // item index of a choice, decimal
    SpinValue,    // value of a whole-number spin edit, decimal
    Rate,         // exchange rate, general float text with a decimal comma
    VatStatus,    // "Neplatca_DPH" / "Platca_DPH"
    CurrencyWord, // the currency text when another currency is used, else "€"
    DualWord,     // "Dualne" / " "
    KindWord,     // "Zalohova" / "Riadna"
    CancelWord,   // "Storno" / "Vystavena"
};

// One header value: the main window's control that holds it (with the cell
// row for the two-line grid sgPoznamky, else -1) and its line number in each
// version (0 where the version has no such line).
struct HeaderField
{
    const char *control;
    int cell;
    Kind kind;
    std::array<int, kVersionCount> lines;
};

// Every header field in the order of the current version's lines, which is
// also the order in which the reader sets the controls.
std::span<const HeaderField> fields();
// The field held by a control (and cell); nullptr when there is none.
const HeaderField *field(const char *control, int cell = -1);
constexpr int kFieldCount = 57;

// Geometry of one version's file.
struct Layout
{
    Version version;
    const char *marker;   // first line of the file; nullptr when unmarked
    int firstItemLine;    // line of the first item row's first cell
    int linesPerRow;      // 8 or 6
    int lastLine;         // the reader takes lines up to this number
    // Grid column filled by each line of a row (6-line rows skip "MJ" and
    // "Zľava"), and whether the decimal-point fix applies to that cell.
    std::array<int, 8> columns;
    std::array<bool, 8> pointFix;
};
const Layout &layout(Version version);

using ItemRow = std::array<QString, itemgrid::kColumns>;

// The invoice as line texts: for each entry of fields(), the text of its
// line (nullopt where a version read has no such line), and the item rows.
struct InvoiceFileContent
{
    std::array<std::optional<QString>, kFieldCount> values;
    QList<ItemRow> rows;

    std::optional<QString> value(const char *control, int cell = -1) const;
    void setValue(const char *control, const QString &text, int cell = -1);
    bool operator==(const InvoiceFileContent &) const = default;
};

// Words of the switch lines as the writer makes them. currencyText is the
// text of the currency choice, used only by CurrencyWord.
QString switchWord(Kind kind, bool checked, const QString &currencyText = {});

// The lines of a current-version file: the marker, 57 header lines and the
// item rows (row 1 always, then each next row while its name is not empty).
QStringList toLines(const InvoiceFileContent &content);

// What the version check decides about a first line.
enum class VersionVerdict {
    Read,          // a marked version up to the program's own
    AskOldVersion, // no marker: ask whether to read it as the oldest version
    Damaged,       // a marker whose version is not a number, or negative
    Newer,         // a marker of a later version than the program's
};
VersionVerdict checkVersion(const QString &firstLine);

// The layout used for a first line that passed the check.
Version versionOf(const QString &firstLine);

// Replaces the first "." with ",".
QString firstPointToComma(QString text);

// Decodes one line as UTF-8, each malformed sequence becoming U+FFFD.
QString decodeLine(const QByteArray &line);

// The header values and item rows of a file of the given version, from its
// raw lines (the marker included for a marked version). Lines past the
// version's last line are not read; lines the file lacks count as empty.
InvoiceFileContent parse(Version version, const QList<QByteArray> &lines);

// One value for a control, as the reader sets it.
struct Assignment
{
    const HeaderField *field;
    QString text;         // text, item index, spin value or rate (rate with a decimal comma)
    bool checked = false; // switch fields
    int line = 0;         // line of the file it comes from; 0 for a value the version lacks
};

// The header assignments of a parsed file, in the order the controls are
// set. Switch lines that leave their control as it was give no assignment.
QList<Assignment> headerAssignments(Version version, const InvoiceFileContent &content);
// Values that the version lacks and that the reader sets after the rows.
QList<Assignment> lackingValues(Version version);

// Message texts of the version check.
extern const QString kOldVersionQuestion;
extern const QString kDamagedMessage;
extern const QString kNewerMessage;

} // namespace invoicefile

// Path the current invoice file is bound to (meaningful while gFakAssigned).
extern QString gFakFile;
