#pragma once

#include "records/columnlengths.h"
#include "records/database.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The register of issued invoices as a file: its three tables, the marks of
// its version and the upgrade of a version-1 register.
namespace invoiceregister {

// The CREATE statements, exactly as registers are made.
QString createFakturyStatement();
QString createPolozkyStatement();
// INFO of a new register has POVOD VARCHAR(30); an upgraded one VARCHAR(10).
enum class InfoOrigin { Created, Upgraded };
QString createInfoStatement(InfoOrigin origin);
// The three ALTER TABLE statements and the INFO statement of an upgrade.
QStringList upgradeStatements();

// Makes the three tables and the INFO row (version 2, today) in one
// transaction. Throws DatabaseError (for instance when the tables exist).
void createTables(const QSqlDatabase &db, const QDate &today);
// Turns a version-1 register into a current one in one transaction: a
// failing statement leaves the file exactly as it was.
void upgradeFromVersion1(const QSqlDatabase &db, const QDate &today);

// The file has an INFO table with its version column (a current register).
bool hasVersionInfo(const QSqlDatabase &db);
// FAKTURY and Polozky are present with every column the program uses.
bool hasRegisterTables(const database::Connection &connection);
// The file holds a version-1 register: FAKTURY and Polozky with every
// column but the three that the upgrade adds, and none of those three.
bool isVersion1Register(const database::Connection &connection);
// The reason, naming the file, why it is not a register the program opens.
QString notRegisterReason(const QString &path);

// The names of FAKTURY's and Polozky's tables.
QStringList tableNames();

// The bytes each text column of FAKTURY or Polozky holds.
const columnlengths::Lengths &declaredLengths(const QString &table);
// The bytes a text column of FAKTURY or Polozky holds; 0 for none.
int byteLimit(const QString &table, const QString &column);
// Throws ConversionError naming the field when a stored text of the invoice
// (its FAKTURY row or its item rows) does not fit its column (longer than it
// holds, or holding a NUL); the stored bytes are measured in SQL, so no such
// text is read.
void requireStoredLengths(const QSqlDatabase &db, qint64 id);

// Indexes that keep the number lookup and the items of one invoice fast.
void ensureIndexes(const QSqlDatabase &db);
// As ensureIndexes, but a file that cannot be written is left alone.
bool tryEnsureIndexes(const QSqlDatabase &db);

} // namespace invoiceregister
