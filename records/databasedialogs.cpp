/*
 * Builds the file requests for the two register database dialogs: a save dialog to create a file
 * and an open dialog to attach one, both limited to .db files.
 */
#include "records/databasedialogs.h"

#include "platform/dialogs.h"

namespace databasedialogs {

namespace {

dialogs::FileRequest request(const QString &title)
{
    dialogs::FileRequest request;
    request.title = title;
    request.filter = QStringLiteral("Databáza faktúr (*.db)|*.db");
    request.defaultSuffix = QStringLiteral("db");
    // A new database may be put in an existing file without asking.
    request.confirmOverwrite = false;
    return request;
}

} // namespace

QString askNewDatabase()
{
    return dialogs::saveFile(request(QStringLiteral("Vytvoriť novú databázu faktúr")));
}

QString askExistingDatabase()
{
    return dialogs::openFile(request(QStringLiteral("Pripojiť existujúcu databázu faktúr")));
}

} // namespace databasedialogs
