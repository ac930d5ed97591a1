#pragma once

#include <QString>

// The file that keeps the last used invoice number: one line.
inline const QString kLastNumberFileName = QStringLiteral("oldcislo.ini");

namespace lastnumber {

// The first line; further lines are not read. Throws IoError on a read error
// or a file larger than a small file can be.
QString read(const QString &path);
// Replaces the file with the one line. Throws IoError on failure.
void write(const QString &path, const QString &number);

} // namespace lastnumber
