#pragma once

#include <QString>

namespace database {
class Connection;
}

// Finding, creating and checking the goods and services database file.
namespace stock {

// The path file of the stock database in the data folder.
QString pathFileName();
// The file taken when there is no path file: "polozky.db" in the folder.
QString defaultDatabasePath(const QString &programFolder);

enum class StartupResult {
    Connected,
    InvalidPath, // the path file names no existing file
    NotFound,    // no path file and no default file
    ReadOnly,    // the named stock database cannot be written to
};

struct Startup
{
    StartupResult result = StartupResult::NotFound;
    // For ReadOnly: why the file cannot be written to, naming it.
    QString reason;
};

// Connects at start-up to the file the path file names or, without a path
// file, to "polozky.db" in programFolder (then written into the path file).
// A stock database the program cannot write to is not connected (ReadOnly).
// A named file that is no stock database, or that another program holds
// locked, throws DatabaseError. Whatever is not Connected leaves the
// connection closed.
Startup connectAtStartup(database::Connection &connection, const QString &programFolder);

// Opens the file and refuses, with DatabaseError naming it, what is not a
// stock database the program can write to (missing tables, a read-only file
// or folder, locked by another program).
void openStockDatabase(database::Connection &connection, const QString &path);
// Throws DatabaseError unless the file holds a stock database the program can
// write to; the connection in use is not touched.
void checkStockDatabase(const QString &path);
// Creates the four tables in the file (made when it does not exist). Throws
// DatabaseError, for one on a file that holds them already or that holds
// another database's tables; the connection in use is not touched.
void createStockDatabase(const QString &path);

} // namespace stock
