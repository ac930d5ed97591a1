#pragma once

#include <QSqlDatabase>

namespace invoiceregister {

// Adds the index that serves the register window's first list, in order of
// issue, so that opening the window reads its first rows without sorting
// every invoice. A file that cannot be written (read-only, locked) is left
// alone: the list still shows, only slower. True when the index is there.
bool tryEnsureListIndex(const QSqlDatabase &db);

} // namespace invoiceregister
