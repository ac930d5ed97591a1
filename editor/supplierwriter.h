#pragma once

#include "editor/supplierfile.h"

#include <QStringList>

// The 22 lines of the supplier identity file, each text unchanged.
QStringList supplierToLines(const SupplierIdentity &identity);
// Replaces the file through a temporary file; throws IoError on failure.
void writeSupplierFile(const QString &path, const SupplierIdentity &identity);
