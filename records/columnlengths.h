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
// than its column's declaration is refused before it reaches a window or
// the file: the program never writes one, and one written by another tool
// (a name of many megabytes) would otherwise be taken whole into memory.
namespace columnlengths {

struct Declared
{
    QString column; // as the statement spells it
    int length = 0;
};
using Lengths = QList<Declared>;

// The text columns of a CREATE TABLE statement in their order, each with
// its declared length.
Lengths fromStatement(const QString &createStatement);

// The declared length of a column (name compared without case), or 0 when
// the statement declares none.
int of(const Lengths &lengths, const QString &column);

// Why a text cannot be stored: "<field> má <length> znakov, pojme ich
// najviac <limit>.", field naming the text as the sentence begins.
QString tooLong(const QString &field, qint64 length, int limit);

// Throws ConversionError: what cannot be done, the field by the label the
// user knows it by (columnlabels.h), its length and the limit.
[[noreturn]] void refuse(const QString &what, columnlabels::Table table, const QString &column, qint64 length,
                         int limit);

// Every column a CREATE TABLE statement defines, in its order.
QStringList columnsOf(const QString &createStatement);

// A name as an SQL identifier, whatever characters it holds.
QString quoted(const QString &name);

// The select list of these columns, in their order and under their own
// names, each text column of lengths read cut to its declared length. A
// window then never takes more of a text than its column holds, however
// long the text another tool stored; substr counts characters as length()
// does, so a text within its length reads back unchanged.
// Numbers are read as stored (substr would make texts of them). With an
// undeclaredLimit, a text or blob in a column that declares no length is cut
// to it as well.
QString cutSelectList(const Lengths &lengths, const QStringList &columns, int undeclaredLimit = 0);

// A date or an amount declares no length, but another tool may have put a
// text of any size there: none of them needs more characters than this.
constexpr int kUndeclaredLimit = 64;

// The statement a table model reads its rows with: the model's columns in
// their order, text columns cut as cutSelectList cuts them, with the model's
// filter and orderBy (its ORDER BY clause). Empty when the model has no
// columns.
QString cutSelectStatement(const QSqlTableModel &model, const Lengths &lengths, const QString &orderBy,
                           int undeclaredLimit = 0);

// The columns of lengths, in their order.
QStringList textColumns(const Lengths &lengths);

// Refuses (as refuse does, naming the column by table's labels) the first of
// columns (those of lengths among them) whose text in the rows of from (a
// table with its condition, whose ? take values) is longer than its
// declaration. Measured in SQL, so no such text comes into the program.
// Throws DatabaseError when the file refuses the measure.
void requireStored(const QSqlDatabase &db, columnlabels::Table table, const Lengths &lengths, const QStringList &columns,
                   const QString &from, const QVariantList &values, const QString &what);

// The columns a table model writes from values: those marked to be
// generated, which are the ones changed.
QStringList writtenColumns(const QSqlRecord &values);

} // namespace columnlengths
