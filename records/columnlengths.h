#pragma once

#include "records/columnlabels.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>


class QSqlRecord;
class QSqlTableModel;

// The declared lengths of text columns (CHAR(n), VARCHAR(n)). A text longer
// than its column holds is refused before it reaches a window or the file:
// the program never writes one, and one written by another tool (a name of
// many megabytes) would otherwise be taken whole into memory.
//
// Texts are measured one way everywhere, in SQL and in the program alike:
// in UTF-8 bytes, as the file stores them. A column holds four bytes for
// each character it declares (VARCHAR(100): 400 bytes), so every text of
// the declared number of characters fits, whatever its letters.
namespace columnlengths {

constexpr int kBytesPerCharacter = 4;

struct Declared
{
    QString column; // as the statement spells it
    int limit = 0;  // the bytes it holds
};
using Lengths = QList<Declared>;

// The text columns of a CREATE TABLE statement in their order, each with
// the bytes it holds.
Lengths fromStatement(const QString &createStatement);

// The bytes a column holds (name compared without case), or 0 when the
// statement declares no length.
int of(const Lengths &lengths, const QString &column);

// Why a text cannot be taken whole into a column of limit bytes, field
// naming it as the sentence begins: "<field> má <n> bajtov, pojme ich
// najviac <limit> …", or, for a text holding a NUL character, which the
// file's text functions stop at, "<field> obsahuje …". Empty when it fits
// (and for a limit of 0).
QString misfit(const QString &field, const QString &text, int limit);

// Throws ConversionError when text does not fit the column: what cannot be
// done, then why, the field named by the label the user knows it by
// (columnlabels.h).
void require(const QString &what, columnlabels::Table table, const QString &column, const QString &text, int limit);

// Every column a CREATE TABLE statement defines, in its order.
QStringList columnsOf(const QString &createStatement);

// A name as an SQL identifier, whatever characters it holds.
QString quoted(const QString &name);

// A date or an amount declares no length, but another tool may have put a
// text of any size there: none of them needs more bytes than this.
constexpr int kUndeclaredLimit = 64;

// The select list of these columns, in their order and under their own
// names, each text read cut to the bytes its column holds (a column that
// declares none to undeclaredLimit), so that a window never takes more of a
// text than its column holds, however long the text another tool stored.
// A text is cut before a NUL character too: one that fits reads back
// unchanged, and one that does not reads back shorter than it is stored:
// the measure of requireStored sees the difference and such a text is never
// taken, only shown (its last letter, if the cut splits it, shows as
// another character). A blob is cut to the bytes; numbers are read as
// stored. The names are quoted, whatever they hold.
QString cutSelectList(const Lengths &lengths, const QStringList &columns, int undeclaredLimit);

// The statement a table model reads its rows with: the model's columns in
// their order, cut as cutSelectList cuts them, with the model's filter and
// orderBy (its ORDER BY clause). Empty when the model has no columns.
QString cutSelectStatement(const QSqlTableModel &model, const Lengths &lengths, const QString &orderBy,
                           int undeclaredLimit);

// The columns of lengths, in their order.
QStringList textColumns(const Lengths &lengths);

// Refuses (as require does, naming the column by table's labels) the first
// of columns (those of lengths among them) whose text in the rows of from (a
// table with its condition, whose ? take values) the cut of cutSelectList
// would change: longer than its column holds, or holding a NUL character.
// Measured in SQL on the stored bytes, so no such text comes into the
// program. Throws DatabaseError when the file refuses the measure.
void requireStored(const QSqlDatabase &db, columnlabels::Table table, const Lengths &lengths, const QStringList &columns,
                   const QString &from, const QVariantList &values, const QString &what);

// The columns a table model writes from values: those marked to be
// generated, which are the ones changed.
QStringList writtenColumns(const QSqlRecord &values);

} // namespace columnlengths
