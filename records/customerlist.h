#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace database {
class Connection;
}

// The customer database: one table Zoznam of business partners, saved from
// the main window's customer block and picked back into it.
namespace customerlist {

inline const QString kTable = QStringLiteral("Zoznam");

// The statement that makes a new customer database, exactly as the program
// has always written it.
QString createTableSql();
// Every column of Zoznam, in table order.
const QStringList &allColumns();
// The 19 columns exchanged with the main window's customer and delivery
// fields, in the order a pick writes them.
const QStringList &exchangedColumns();

// True when the open database holds a Zoznam table with every column.
bool isCustomerDatabase(const database::Connection &connection);
// Creates the Zoznam table. Throws DatabaseError when it cannot.
void createTable(const QSqlDatabase &db);

// The record number of the first customer of exactly this name (case and
// blanks count) in list order, or nothing.
std::optional<qint64> findByName(const QSqlDatabase &db, const QString &name);

enum class SaveResult { Appended, Overwritten, Declined, NoName };

// Saves a customer given as the exchanged columns' values. A customer of
// the same name is overwritten only when confirmOverwrite answers true; its
// other columns (BIC, Web, Poznamka) keep their values. A customer without
// a name is not stored. Throws DatabaseError.
SaveResult save(const QSqlDatabase &db, const QStringList &values,
                const std::function<bool(const QString &name)> &confirmOverwrite);

} // namespace customerlist
