/*
 * Reads the old version's customer table through the dBASE reader and appends its customers to
 * Zoznam. readOldCustomers turns each record into a list of texts in oldColumns() order and sorts
 * the list by name. importCustomers then writes that list through one prepared INSERT inside a
 * single transaction, checking each name against the names already stored.
 */
#include "records/customers/customerimport.h"

#include "platform/errors.h"
#include "records/database.h"
#include "records/dbasereader.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace customerimport {

const QStringList &oldColumns()
{
    // The order matters: readOldCustomers reads the fields in this order and importCustomers binds
    // the values by the same index, so the i-th text lands in the i-th column.
    static const QStringList columns = {
        QStringLiteral("Meno"), QStringLiteral("Ulica"), QStringLiteral("Mesto"), QStringLiteral("PSC"),
        QStringLiteral("Telefon"), QStringLiteral("Fax"), QStringLiteral("Mobil"), QStringLiteral("Email"),
        QStringLiteral("ICO"), QStringLiteral("DIC"), QStringLiteral("Banka"), QStringLiteral("Ucet"),
        QStringLiteral("Kod"), QStringLiteral("Web"), QStringLiteral("ICDPH"),
    };
    return columns;
}

QList<OldCustomer> readOldCustomers(const QString &path)
{
    QList<dbase::Field> fields;
    for (const QString &column : oldColumns())
        fields << dbase::Field{column.toUpper().toLatin1(), dbase::FieldKind::Text};

    QList<OldCustomer> customers;
    for (const dbase::Record &record : dbase::readTable(path, fields)) {
        OldCustomer customer;
        for (const QVariant &value : record)
            customer << value.toString();
        customers << customer;
    }
    // The old program read its customers by their name without case.
    std::stable_sort(customers.begin(), customers.end(), [](const OldCustomer &a, const OldCustomer &b) {
        // stable_sort keeps customers whose names differ only in case in their table order, so
        // "ana" read before "Ana" stays first.
        return a.first().compare(b.first(), Qt::CaseInsensitive) < 0;
    });
    return customers;
}

Result importCustomers(const QSqlDatabase &db, const QList<OldCustomer> &customers,
                       const std::function<bool(const QString &name)> &addDuplicate)
{
    Result result;
    database::Transaction transaction(db);

    // One read of the names present; the names appended below join it.
    QSet<QString> names;
    {
        QSqlQuery present = database::exec(db, QStringLiteral("SELECT Meno FROM Zoznam"));
        while (present.next())
            names.insert(present.value(0).toString());
    }

    const QStringList &columns = oldColumns();
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO Zoznam (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")))))
        throw DatabaseError(database::errorText(db, insert.lastError().databaseText()));

    for (const OldCustomer &customer : customers) {
        const QString &name = customer.first();
        // A name of blanks only is counted and skipped, never asked about and never written.
        if (name.trimmed().isEmpty()) {
            ++result.withoutName;
            continue;
        }
        // names holds both the stored names and those appended earlier in this loop, so the second
        // of two old customers with the same name asks the user too; the comparison is exact, case
        // included.
        if (names.contains(name) && !addDuplicate(name))
            continue;
        for (int i = 0; i < columns.size(); ++i)
            insert.bindValue(i, customer.value(i));
        if (!insert.exec())
            throw DatabaseError(database::errorText(db, insert.lastError().databaseText()));
        names.insert(name);
        ++result.appended;
    }
    // Only here do the rows become visible; any throw above leaves the Transaction to roll them
    // back in its destructor.
    transaction.commit();
    return result;
}

} // namespace customerimport
