/*
 * Prepares the data folder so the start-up windows open without asking about record databases,
 * then builds them. The stock database is always put in place when "sklad.ini" is missing; the
 * customer list only for quiet records. A missing-invoice-database warning is answered aside only
 * when the dialogs are scripted.
 */
#include "tests/support/windows.h"

#include "platform/datafolder.h"
#include "platform/textfile.h"
#include "records/customers/customerlist.h"
#include "records/database.h"
#include "records/stock/stockdatabase.h"

StartupWindows::StartupWindows(Records records)
{
    if (records == Records::Quiet)
        putEmptyCustomerList();
    putEmptyStock();
    // Only a scripted provider can take aside answers; otherwise start-up meets the real dialogs.
    auto *scripted = dynamic_cast<ScriptedDialogs *>(&dialogs::provider());
    if (scripted)
        answerNoDatabaseWarnings(*scripted);
    createStartupWindows();
    // The aside answers are cleared only after the windows exist, so start-up can still use them.
    if (scripted)
        scripted->clearAside();
}

void StartupWindows::answerNoDatabaseWarnings(ScriptedDialogs &scripted)
{
    if (!database::pathFileExists(QStringLiteral("faktury.ini")))
        scripted.answerAside(QStringLiteral("Nenašla sa databáza \"faktúr\"!"), dialogs::Button::Ok);
}

void StartupWindows::putEmptyCustomerList()
{
    // Either a path file or a default "odberatel.db" counts as an existing list, and that list is
    // left untouched.
    if (database::pathFileExists(QStringLiteral("odberatel.ini"))
        || textfile::isFile(datafolder::file(QStringLiteral("odberatel.db"))))
        return;
    database::Connection connection(QStringLiteral("startupwindows_customers"));
    connection.open(datafolder::ensure() + QStringLiteral("odberatel.db"), database::Connection::Mode::Create);
    customerlist::createTable(connection.db());
}

void StartupWindows::putEmptyStock()
{
    // Unless the test wrote its own "sklad.ini" (the customer tests leave the
    // stock quiet too).
    if (database::pathFileExists(stock::pathFileName()))
        return;
    // ensure() is called before the path is built, so the file is created inside an existing data
    // folder.
    const QString path = datafolder::ensure() + QStringLiteral("sklad-testy.db");
    stock::createStockDatabase(path);
    database::writePathFile(stock::pathFileName(), path);
}
