#pragma once

#include <QStringList>

namespace database {
class Connection;
}

// A new database is made only in a file that holds no other database: the
// register, the stock and the customer list never share one file.
namespace newdatabasefile {

// The tables of the open file, SQLite's own left out.
QStringList tables(const database::Connection &connection);

// Throws DatabaseError naming the file and the tables when it holds a table
// other than ownTables (names compared without case).
void refuseForeignTables(const database::Connection &connection, const QStringList &ownTables);

} // namespace newdatabasefile
