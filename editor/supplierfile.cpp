/*
 * Builds a supplier identity from text lines, copying at most kLines of them into the 1-based
 * slots in order and leaving slots past the last given line empty.
 */
#include "editor/supplierfile.h"

#include "platform/textfile.h"

bool SupplierIdentity::vatNonPayer() const
{
    return line(VatStatus) == kSupplierNonPayer;
}

SupplierIdentity supplierFromLines(const QStringList &lines)
{
    SupplierIdentity identity;
    const int count = std::min<int>(SupplierIdentity::kLines, lines.size());
    for (int i = 0; i < count; ++i)
        identity.lines[i] = lines[i];
    return identity;
}

SupplierIdentity readSupplierFile(const QString &path)
{
    return supplierFromLines(textfile::readLines(path, SupplierIdentity::kLines));
}
