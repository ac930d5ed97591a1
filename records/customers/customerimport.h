#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// The import of the previous version's customers from its dBASE table
// "odberatel.dbf" into the customer list.
namespace customerimport {

inline const QString kOldTableFile = QStringLiteral("odberatel.dbf");

// One old customer: the values of the columns of oldColumns().
using OldCustomer = QStringList;

// The Zoznam columns an old customer fills, each from the old field of the
// same name.
const QStringList &oldColumns();

// The old customers of a table file, in the order of their names compared
// without case. Throws IoError naming the file when it cannot be read.
QList<OldCustomer> readOldCustomers(const QString &path);

struct Result
{
    int appended = 0;
    int withoutName = 0; // old customers without a name, not taken
};

// Appends the old customers in one transaction: all of them or, when the
// database refuses one, none. A customer whose name is already in the list
// (also one appended earlier in this run) is appended only when
// addDuplicate answers true. Throws DatabaseError.
Result importCustomers(const QSqlDatabase &db, const QList<OldCustomer> &customers,
                       const std::function<bool(const QString &name)> &addDuplicate);

} // namespace customerimport
