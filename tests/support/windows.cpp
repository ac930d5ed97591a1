#include "tests/support/windows.h"

#include "platform/datafolder.h"
#include "platform/textfile.h"
#include "records/customerlist.h"
#include "records/database.h"
#include "records/stockdatabase.h"

StartupWindows::StartupWindows(Records records)
{
    if (records == Records::Quiet && !database::pathFileExists(QStringLiteral("odberatel.ini"))
        && !textfile::isFile(datafolder::file(QStringLiteral("odberatel.db")))) {
        database::Connection connection(QStringLiteral("startupwindows_customers"));
        connection.open(datafolder::ensure() + QStringLiteral("odberatel.db"), database::Connection::Mode::Create);
        customerlist::createTable(connection.db());
    }
    // The stock window finds an empty stock database unless the test wrote
    // its own "sklad.ini" (the customer tests leave the stock quiet too).
    if (!database::pathFileExists(stock::pathFileName())) {
        const QString path = datafolder::ensure() + QStringLiteral("sklad-testy.db");
        stock::createStockDatabase(path);
        database::writePathFile(stock::pathFileName(), path);
    }
    createStartupWindows();
}
