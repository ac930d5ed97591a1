#pragma once

#include <QString>

// The two file dialogs that the register, the customer list and the stock
// window share for their databases. Their titles and filter speak of
// invoices for all three windows, as users know them.
namespace databasedialogs {

// "Vytvoriť novú databázu faktúr": a save dialog with no question before an
// existing file. The chosen path, or an empty text when abandoned.
QString askNewDatabase();
// "Pripojiť existujúcu databázu faktúr": an open dialog for an existing
// file. The chosen path, or an empty text when abandoned.
QString askExistingDatabase();

} // namespace databasedialogs
