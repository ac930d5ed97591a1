#pragma once

#include "records/columnlabels.h"

#include <QList>
#include <QString>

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

// Throws ConversionError: what cannot be done, the field by the label the
// user knows it by (columnlabels.h), its length and the limit.
[[noreturn]] void refuse(const QString &what, columnlabels::Table table, const QString &column, qint64 length,
                         int limit);

} // namespace columnlengths
