#pragma once

#include <QString>
#include <QStringList>

// The program's small text files: UTF-8, one value per line.
namespace textfile {

// Reads the lines of a file. Accepts CR LF, LF or a lone CR as line end and
// stops at the end of the file or at byte 26. Throws IoError when the file
// cannot be read. Bytes are decoded as UTF-8.
QStringList readLines(const QString &path);
// As readLines, but returns the raw bytes of each line (no decoding).
QList<QByteArray> readRawLines(const QString &path);
// Splits already loaded bytes by the same rules.
QList<QByteArray> splitLines(const QByteArray &data);

// The first line of a file, or an empty text when the file has none or does
// not exist. Throws IoError when an existing file cannot be read.
QString readFirstLine(const QString &path);

// Writes every line followed by CR LF. A line is one value of the file, so a
// break inside it (pasted text can hold CR, LF or byte 26) is written as one
// blank instead of shifting every later line. The file is replaced through a
// temporary file in the same folder and a rename, so a failed write leaves
// the previous file whole. Throws IoError on failure.
void writeLines(const QString &path, const QStringList &lines);
// The text with each CR LF, CR, LF or byte 26 in it replaced by one blank.
QString oneLine(const QString &value);
// The one save path of the program: every file it writes (text, options,
// PDF) goes through here. Writes data into a temporary file in the same
// folder, checks the flush and renames it over path; on failure throws
// IoError and leaves the previous file whole and no temporary file.
void writeBytes(const QString &path, const QByteArray &data);

// True when path names an existing file (not a folder).
bool isFile(const QString &path);

} // namespace textfile
