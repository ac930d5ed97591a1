#include "records/stock/stockdatabase.h"

#include "platform/errors.h"
#include "platform/textfile.h"
#include "records/database.h"
#include "records/newdatabasefile.h"
#include "records/stock/stock.h"

#include <QDir>

namespace stock {

namespace {

const QString kCheckConnection = QStringLiteral("polozky-check");

void requireStockTables(const database::Connection &connection)
{
    if (!connection.hasTables(tableNames()))
        throw DatabaseError(QStringLiteral("Súbor „%1“ nie je databáza skladu: chýbajú v ňom tabuľky tovarov a služieb.")
                                .arg(QDir::toNativeSeparators(connection.path())));
    // A read-only or locked file would fail only at the first change.
    database::exec(connection.db(), QStringLiteral("BEGIN IMMEDIATE"));
    database::exec(connection.db(), QStringLiteral("ROLLBACK"));
}

} // namespace

QString pathFileName()
{
    return QStringLiteral("sklad.ini");
}

QString defaultDatabasePath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("polozky.db"));
}

StartupResult connectAtStartup(database::Connection &connection, const QString &programFolder)
{
    connection.close();
    QString path;
    if (database::pathFileExists(pathFileName())) {
        path = database::readPathFile(pathFileName());
        if (!textfile::isFile(path))
            return StartupResult::InvalidPath;
    } else {
        path = defaultDatabasePath(programFolder);
        if (!textfile::isFile(path))
            return StartupResult::NotFound;
        database::writePathFile(pathFileName(), path);
    }
    openStockDatabase(connection, path);
    return StartupResult::Connected;
}

void openStockDatabase(database::Connection &connection, const QString &path)
{
    connection.open(path);
    try {
        requireStockTables(connection);
    } catch (...) {
        connection.close();
        throw;
    }
}

void checkStockDatabase(const QString &path)
{
    database::Connection check(kCheckConnection);
    openStockDatabase(check, path);
}

void createStockDatabase(const QString &path)
{
    database::Connection create(kCheckConnection);
    create.open(path, database::Connection::Mode::Create);
    newdatabasefile::refuseForeignTables(create, tableNames());
    createSchema(create.db());
}

} // namespace stock
