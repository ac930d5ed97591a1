#include "tests/support/windows.h"

#include "platform/datafolder.h"
#include "platform/textfile.h"
#include "records/customerlist.h"
#include "records/database.h"

StartupWindows::StartupWindows(Records records)
{
    if (records == Records::Quiet && !database::pathFileExists(QStringLiteral("odberatel.ini"))
        && !textfile::isFile(datafolder::file(QStringLiteral("odberatel.db")))) {
        database::Connection connection(QStringLiteral("startupwindows_customers"));
        connection.open(datafolder::ensure() + QStringLiteral("odberatel.db"), database::Connection::Mode::Create);
        customerlist::createTable(connection.db());
    }
    createStartupWindows();
}
