#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

// Reads the previous version's dBASE IV tables. The header is checked
// against the file before the dBASE library reads anything, so a truncated
// file or a header that lies about its records or fields is refused instead
// of read past its end. Text is converted to UTF-8 from the code page that
// the table's language driver byte names, and the blanks that pad a
// character field are removed.
namespace dbase {

enum class FieldKind {
    Text,    // QString
    Integer, // qint64; an empty field reads as 0
    Number,  // double; an empty field reads as 0
};

struct Field
{
    QByteArray name; // looked up without case, as dBASE does
    FieldKind kind;
};

// The values of one record, in the order of the requested fields.
using Record = QVariantList;

// Every record that is not marked deleted, in file order. Throws IoError
// with a Slovak text naming the file when it cannot be read, is no dBASE
// table, is damaged, lacks a requested field, holds a memo field, names an
// unknown code page or holds a value that does not convert.
QList<Record> readTable(const QString &path, const QList<Field> &fields);

// The path of the file of this name in the folder, its letters in any
// case (old tables were often named in capitals), or an empty text.
QString findFile(const QString &folder, const QString &fileName);

// The iconv name of the code page a language driver byte stands for, or
// nullptr when the program does not know it.
const char *codePageOf(quint8 languageDriver);

} // namespace dbase
