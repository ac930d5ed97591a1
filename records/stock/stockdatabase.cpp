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
}

// Why the program cannot write to the open file, naming it; empty when it
// can. A read-only file, or one in a folder where SQLite cannot make its
// journal, would otherwise fail only at the first change. A file another
// program holds locked throws DatabaseError.
QString whyNotWritable(const database::Connection &connection)
{
    const QSqlDatabase db = connection.db();
    // Waits for another program's write lock, or fails naming it.
    const database::Transaction probe(db);
    try {
        // SQLite takes the write lock of a read-only file as well: only a
        // write shows it. The header's own value written back is that write,
        // and the transaction takes it back.
        const qint64 version = database::scalar(db, QStringLiteral("PRAGMA user_version")).toLongLong();
        database::exec(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
    } catch (const DatabaseError &error) {
        return error.message();
    }
    return {};
}

// Opens the file as a stock database; the reason the program cannot write
// to it, or an empty text. The connection is closed on any refusal.
QString openChecked(database::Connection &connection, const QString &path)
{
    connection.open(path);
    try {
        requireStockTables(connection);
        const QString reason = whyNotWritable(connection);
        if (!reason.isEmpty())
            connection.close();
        return reason;
    } catch (...) {
        connection.close();
        throw;
    }
}

// As openChecked, throwing DatabaseError with the reason.
void openWritable(database::Connection &connection, const QString &path)
{
    if (const QString reason = openChecked(connection, path); !reason.isEmpty())
        throw DatabaseError(reason);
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

Startup connectAtStartup(database::Connection &connection, const QString &programFolder)
{
    connection.close();
    QString path;
    if (database::pathFileExists(pathFileName())) {
        path = database::readPathFile(pathFileName());
        if (!textfile::isFile(path))
            return {StartupResult::InvalidPath, {}};
    } else {
        path = defaultDatabasePath(programFolder);
        if (!textfile::isFile(path))
            return {StartupResult::NotFound, {}};
        database::writePathFile(pathFileName(), path);
    }
    const QString reason = openChecked(connection, path);
    if (!reason.isEmpty())
        return {StartupResult::ReadOnly, reason};
    connection.leaveWalJournal();
    return {StartupResult::Connected, {}};
}

void openStockDatabase(database::Connection &connection, const QString &path)
{
    openWritable(connection, path);
    connection.leaveWalJournal();
}

void checkStockDatabase(const QString &path)
{
    database::Connection check(kCheckConnection);
    // Only checked: the journal stays as it is until the window takes the file.
    openWritable(check, path);
}

void createStockDatabase(const QString &path)
{
    database::Connection create(kCheckConnection);
    create.open(path, database::Connection::Mode::Create);
    newdatabasefile::refuseForeignTables(create, tableNames());
    createSchema(create.db());
}

} // namespace stock
