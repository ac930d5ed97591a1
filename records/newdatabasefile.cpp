/*
 * Lists the user tables of an open SQLite file. The file is refused when any of these tables is
 * not among the tables a new database would create. An empty file, or one holding only those
 * tables, passes.
 */
#include "records/newdatabasefile.h"

#include "platform/errors.h"
#include "records/database.h"

#include <QDir>
#include <QSqlQuery>

namespace newdatabasefile {

QStringList tables(const database::Connection &connection)
{
    QStringList names;
    // The underscore is escaped because LIKE treats it as a wildcard; unescaped, a user table
    // named like "sqliteXdata" would also be left out.
    QSqlQuery query = database::exec(
        connection.db(),
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                       "ORDER BY name"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

void refuseForeignTables(const database::Connection &connection, const QStringList &ownTables)
{
    QStringList foreign;
    for (const QString &table : tables(connection)) {
        if (!ownTables.contains(table, Qt::CaseInsensitive))
            foreign << table;
    }
    if (foreign.isEmpty())
        return;
    throw DatabaseError(QStringLiteral("Súbor „%1“ patrí inej databáze (tabuľky %2). Novú databázu v ňom nie je možné "
                                       "vytvoriť, zvoľte nový súbor.")
                            .arg(QDir::toNativeSeparators(connection.path()), foreign.join(QStringLiteral(", "))));
}

} // namespace newdatabasefile
