/*
 * Describes and checks the customer database's single Zoznam table, and saves one customer into
 * it. createTableSql both makes a new table and is the source of the byte limits each text column
 * is checked against. The checks run before any write, so a value that does not fit stops the save
 * or edit with nothing stored. isCustomerDatabase and its throwing forms decide whether an opened
 * file may serve as the list. save writes the main window's customer by name, as an update or an
 * insert.
 */
#include "records/customers/customerlist.h"

#include "platform/errors.h"
#include "records/columnlengths.h"
#include "records/database.h"

#include <QDir>

namespace customerlist {

QString createTableSql()
{
    // declaredLengths parses this statement, so changing a CHAR or VARCHAR size here changes the
    // limit every save and edit is checked against.
    return QStringLiteral(
        "CREATE TABLE [Zoznam] ([Cislo] INTEGER PRIMARY KEY AUTOINCREMENT,\n"
        "[Meno] CHAR(100) NOT NULL ON CONFLICT ABORT,\n"
        "[Ulica] CHAR(50),\n"
        "[Mesto] CHAR(50),\n"
        "[PSC] CHAR(6),\n"
        "[Telefon] CHAR(20),\n"
        "[Fax] CHAR(20),\n"
        "[Mobil] CHAR(20),\n"
        "[Email] CHAR(40),\n"
        "[ICO] CHAR(15),\n"
        "[DIC] CHAR(15),\n"
        "[ICDPH] CHAR(15),\n"
        "[Banka] CHAR(40),\n"
        "[Ucet] CHAR(15),\n"
        "[Kod] CHAR(5),\n"
        "[IBAN] VARCHAR(34),\n"
        "[BIC] VARCHAR(11),\n"
        "[Web] CHAR(30),\n"
        "[Dod_Meno] CHAR(100),\n"
        "[Dod_Ulica] CHAR(50),\n"
        "[Dod_Mesto] CHAR(50),\n"
        "[Dod_PSC] CHAR(6),\n"
        "[Poznamka] VARCHAR(500));");
}

const QStringList &allColumns()
{
    // isCustomerDatabase requires each of these columns, so adding one here makes files without it
    // be refused.
    static const QStringList columns = {
        QStringLiteral("Cislo"), QStringLiteral("Meno"), QStringLiteral("Ulica"), QStringLiteral("Mesto"),
        QStringLiteral("PSC"), QStringLiteral("Telefon"), QStringLiteral("Fax"), QStringLiteral("Mobil"),
        QStringLiteral("Email"), QStringLiteral("ICO"), QStringLiteral("DIC"), QStringLiteral("ICDPH"),
        QStringLiteral("Banka"), QStringLiteral("Ucet"), QStringLiteral("Kod"), QStringLiteral("IBAN"),
        QStringLiteral("BIC"), QStringLiteral("Web"), QStringLiteral("Dod_Meno"), QStringLiteral("Dod_Ulica"),
        QStringLiteral("Dod_Mesto"), QStringLiteral("Dod_PSC"), QStringLiteral("Poznamka"),
    };
    return columns;
}

const QStringList &exchangedColumns()
{
    // save binds the caller's values by position in this order, so the list passed to it must
    // follow it exactly.
    static const QStringList columns = {
        QStringLiteral("Meno"), QStringLiteral("Ulica"), QStringLiteral("PSC"), QStringLiteral("Mesto"),
        QStringLiteral("Telefon"), QStringLiteral("ICO"), QStringLiteral("Mobil"), QStringLiteral("DIC"),
        QStringLiteral("Fax"), QStringLiteral("Email"), QStringLiteral("Banka"), QStringLiteral("Ucet"),
        QStringLiteral("Kod"), QStringLiteral("ICDPH"), QStringLiteral("IBAN"), QStringLiteral("Dod_Meno"),
        QStringLiteral("Dod_Ulica"), QStringLiteral("Dod_Mesto"), QStringLiteral("Dod_PSC"),
    };
    return columns;
}

bool isCustomerDatabase(const database::Connection &connection)
{
    if (!connection.hasTables({kTable}))
        return false;
    QStringList present;
    // Names are compared in lower case, so a table whose columns were created as MENO or meno
    // still counts; extra columns are allowed.
    for (const QString &column : connection.columns(kTable))
        present << column.toLower();
    for (const QString &column : allColumns()) {
        if (!present.contains(column.toLower()))
            return false;
    }
    return true;
}

void requireCustomerDatabase(const database::Connection &connection)
{
    if (!isCustomerDatabase(connection))
        throw DatabaseError(QStringLiteral("Súbor „%1“ nie je databáza odberateľov: chýba v ňom tabuľka Zoznam so "
                                           "všetkými stĺpcami.")
                                .arg(QDir::toNativeSeparators(connection.path())));
}

void checkCustomerDatabase(const QString &path)
{
    // A connection of its own leaves the list's connection untouched; its destructor closes the
    // file, also when requireCustomerDatabase throws.
    database::Connection check(QStringLiteral("conOdberatel-check"));
    check.open(path);
    requireCustomerDatabase(check);
}

const columnlengths::Lengths &declaredLengths()
{
    // Parsed once, on first use, and kept for the rest of the run.
    static const columnlengths::Lengths lengths = columnlengths::fromStatement(createTableSql());
    return lengths;
}

int byteLimit(const QString &column)
{
    return columnlengths::of(declaredLengths(), column);
}

void requireStoredLengths(const QSqlDatabase &db, qint64 number, const QStringList &columns, const QString &what)
{
    columnlengths::requireStored(db, columnlabels::Table::Zoznam, declaredLengths(), columns,
                                 QStringLiteral("Zoznam WHERE Cislo = ?"), {number}, what);
}

void requireDeclaredLengths(const QStringList &columns, const QStringList &values, const QString &what)
{
    // Pairs stop at the shorter list, so a value without a column, or a column without a value, is
    // not checked.
    for (qsizetype i = 0; i < columns.size() && i < values.size(); ++i)
        columnlengths::require(what, columnlabels::Table::Zoznam, columns[i], values[i], byteLimit(columns[i]));
}

void createTable(const QSqlDatabase &db)
{
    database::exec(db, createTableSql());
}

std::optional<qint64> findByName(const QSqlDatabase &db, const QString &name)
{
    // The list shows its customers by name and, among equal names, in the
    // order they were stored.
    const QVariant found = database::scalar(
        db, QStringLiteral("SELECT Cislo FROM Zoznam WHERE Meno = ? ORDER BY Meno, Cislo LIMIT 1"), {name});
    if (!found.isValid())
        return std::nullopt;
    return found.toLongLong();
}

SaveResult save(const QSqlDatabase &db, const QStringList &values,
                const std::function<bool(const QString &name)> &confirmOverwrite)
{
    const QStringList &columns = exchangedColumns();
    Q_ASSERT(values.size() == columns.size());
    const QString name = values.value(columns.indexOf(QStringLiteral("Meno")));
    // Checked before the lengths, so a nameless customer gives NoName even when another of its
    // values would not fit.
    if (name.trimmed().isEmpty())
        return SaveResult::NoName;
    requireDeclaredLengths(columns, values, QStringLiteral("Odberateľa nie je možné uložiť do zoznamu"));

    QVariantList bound;
    for (const QString &value : values)
        bound << value;

    // Only the first customer of that name is overwritten; others with the same name stay as they
    // are.
    if (const std::optional<qint64> number = findByName(db, name)) {
        if (!confirmOverwrite(name))
            return SaveResult::Declined;
        QStringList assignments;
        for (const QString &column : columns)
            assignments << column + QStringLiteral(" = ?");
        // The record number binds to the last placeholder, the one in WHERE, after the 19 values
        // of SET.
        bound << *number;
        database::exec(db, QStringLiteral("UPDATE Zoznam SET %1 WHERE Cislo = ?").arg(assignments.join(QStringLiteral(", "))),
                       bound);
        return SaveResult::Overwritten;
    }
    // No customer has this name: a new row is appended and gets its Cislo from AUTOINCREMENT.
    database::exec(db, QStringLiteral("INSERT INTO Zoznam (%1) VALUES (%2)")
                           .arg(columns.join(QStringLiteral(", ")),
                                QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                   bound);
    return SaveResult::Appended;
}

} // namespace customerlist
