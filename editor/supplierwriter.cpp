/*
 * Turns a supplier identity into its 22 lines in slot order and hands them to the text file
 * writer.
 */
#include "editor/supplierwriter.h"

#include "platform/textfile.h"

QStringList supplierToLines(const SupplierIdentity &identity)
{
    return QStringList(identity.lines.begin(), identity.lines.end());
}

void writeSupplierFile(const QString &path, const SupplierIdentity &identity)
{
    textfile::writeLines(path, supplierToLines(identity));
}
