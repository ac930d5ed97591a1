#pragma once

#include "records/columnlengths.h"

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
// Throws DatabaseError naming the file unless it is a customer database.
void requireCustomerDatabase(const database::Connection &connection);
// Opens the file aside, on a connection of its own, and throws DatabaseError
// with the reason (no customer database, not a database, locked by another
// program) unless it is a customer database that can be read now.
void checkCustomerDatabase(const QString &path);

// The bytes each text column holds (Meno 400, PSC 24 …); 0 for the others.
int byteLimit(const QString &column);
const columnlengths::Lengths &declaredLengths();
// Throws ConversionError naming the first of columns whose text stored for
// the customer of this record number does not fit its column (longer than
// it holds, or holding a NUL); what says what cannot be done. The stored
// bytes are measured in SQL, so no such text is read.
void requireStoredLengths(const QSqlDatabase &db, qint64 number, const QStringList &columns, const QString &what);
// Throws ConversionError naming the field when a value does not fit its
// column; what says what cannot be done.
void requireDeclaredLengths(const QStringList &columns, const QStringList &values, const QString &what);
// Creates the Zoznam table. Throws DatabaseError when it cannot.
void createTable(const QSqlDatabase &db);

// The record number of the first customer of exactly this name (case and
// blanks count) in list order, or nothing.
std::optional<qint64> findByName(const QSqlDatabase &db, const QString &name);

enum class SaveResult { Appended, Overwritten, Declined, NoName };

// Saves a customer given as the exchanged columns' values. A customer of
// the same name is overwritten only when confirmOverwrite answers true; its
// other columns (BIC, Web, Poznamka) keep their values. A customer without
// a name is not stored. Throws ConversionError for a value that does not
// fit its column (nothing is written), DatabaseError when the file refuses.
SaveResult save(const QSqlDatabase &db, const QStringList &values,
                const std::function<bool(const QString &name)> &confirmOverwrite);

} // namespace customerlist
