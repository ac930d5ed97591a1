#pragma once

#include <QSqlDatabase>

namespace invoiceregister {

// Adds the indexes that serve the register window's list in each of its
// orders, so that the window counts its rows, finds an invoice's row and
// reads a page anywhere in the list without sorting or reading every
// invoice. A file that cannot be written (read-only, locked) is left alone:
// the list still shows, only slower. True when every index is there.
bool tryEnsureListIndex(const QSqlDatabase &db);

// Lets the connection keep the pages of these indexes in memory once read.
// The list counts its rows along one of them whenever it is read again (after
// every store); SQLite's own default of 2 MB holds less than one such index of
// a register of 100 000 invoices, so each count would read it from the file.
void cacheListIndexPages(const QSqlDatabase &db);

} // namespace invoiceregister
