/*
 * Reads and writes the last-number file as one text line through the text-file helpers.
 */
#include "editor/lastnumber.h"

#include "platform/textfile.h"

namespace lastnumber {

QString read(const QString &path)
{
    return textfile::readFirstLine(path);
}

void write(const QString &path, const QString &number)
{
    textfile::writeLines(path, {number});
}

} // namespace lastnumber
