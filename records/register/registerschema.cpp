/*
 * Holds the register's SQL text for FAKTURY, Polozky and INFO and the version-1 upgrade, and
 * builds creation, upgrade, detection and length checks from that one text. createTables and
 * upgradeFromVersion1 each run their statements, write the INFO row and add the indexes inside one
 * database::Transaction, and commit only after every step has run. The detection functions compare
 * a file's columns with the column names parsed from the same CREATE statements, so those
 * statements are the single source of the expected columns. declaredLengths and byteLimit derive
 * the text limits from them once and keep them in function statics, which requireStoredLengths and
 * the store's conversion read.
 */
#include "records/register/registerschema.h"

#include "platform/errors.h"
#include "records/columnlengths.h"

#include <QDir>
#include <QHash>

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

namespace invoiceregister {

namespace {

// The statements are kept exactly as registers have always been made, line
// for line: other tools and older files compare them.
const char kFaktury[] =
    "CREATE TABLE [FAKTURY] ([ID_FAKTURY] INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "[DOKLAD] VARCHAR(12),\n"
    "[ZALOHOVA] SMALLINT DEFAULT 0,\n"
    "[DAT_VZNIK] DATE,\n"
    "[PLATBA] SMALLINT DEFAULT 0,\n"
    "[DAT_SPLATNOST] DATE,[KONSTANTNY_S] INTEGER,\n"
    "[VARIABILNY_S] INTEGER(10),\n"
    "[Specificky_s] VARCHAR(12),\n"
    "[Meno_odb] VARCHAR(100),\n"
    "[Ulica_odb] VARCHAR(30),\n"
    "[Mesto_odb] VARCHAR(20),\n"
    "[PSC_odb] VARCHAR(6),\n"
    "[Telefon_odb] VARCHAR(20),\n"
    "[Fax_odb] VARCHAR(20),\n"
    "[Mobil_odb] VARCHAR(20),\n"
    "[Mail_odb] VARCHAR(40),\n"
    "[Web_odb] VARCHAR(40),\n"
    "[Ico_odb] VARCHAR(15),\n"
    "[Dic_odb] VARCHAR(15),\n"
    "[Icdph_odb] VARCHAR(15),\n"
    "[Banka_odb] VARCHAR(30),\n"
    "[IBAN_ODB] VARCHAR(34),\n"
    "[Ucet_odb] VARCHAR(15),\n"
    "[Kodb_odb] VARCHAR(5),\n"
    "[DODAC_MENO] VARCHAR(100),\n"
    "[DODAC_ULICA] VARCHAR(30),\n"
    "[DODAC_MESTO] VARCHAR(20),\n"
    "[DODAC_PSC] VARCHAR(6),\n"
    "[Meno_dod] VARCHAR(100),\n"
    "[Ulica_dod] VARCHAR(30),\n"
    "[Mesto_dod] VARCHAR(20),\n"
    "[PSC_dod] VARCHAR(6),\n"
    "[Telefon_dod] VARCHAR(20),\n"
    "[Fax_dod] VARCHAR(20),\n"
    "[Mobil_dod] VARCHAR(20),\n"
    "[Mail_dod] VARCHAR(40),\n"
    "[Web_dod] VARCHAR(40),\n"
    "[Ico_dod] VARCHAR(15),\n"
    "[Dic_dod] VARCHAR(15),\n"
    "[Icdph_dod] VARCHAR(15),\n"
    "[Platca_dph] SMALLINT DEFAULT 1,\n"
    "[Banka_dod] VARCHAR(30),\n"
    "[IBAN_DOD] VARCHAR(34),\n"
    "[BIC_DOD] VARCHAR(11),\n"
    "[Ucet_dod] VARCHAR(15),\n"
    "[Kodb_dod] VARCHAR(5),\n"
    "[Poznamka1_dod] VARCHAR(50),\n"
    "[Poznamka2_dod] VARCHAR(50),\n"
    "[Poznamka] VARCHAR(110),\n"
    "[Ina_mena] SMALLINT DEFAULT 0,\n"
    "[Mena_2] INTEGER(2) DEFAULT 0,\n"
    "[Dualne] SMALLINT DEFAULT 0,\n"
    "[Kurz] DECIMAL(5, 3),\n"
    "[Dph_1] SMALLINT DEFAULT 0,\n"
    "[Dph_2] SMALLINT DEFAULT 0,\n"
    "[Dph_3] SMALLINT DEFAULT 0,\n"
    "[Zdanenie] DATE,\n"
    "[Uhrada] DECIMAL(10, 2) DEFAULT 0,\n"
    "[DPH] DECIMAL(10, 2) DEFAULT 0,\n"
    "[ODPIS_SKLADU] INTEGER,\n"
    "[DATUM_UHRADY] DATE,\n"
    "[Vystavena] SMALLINT DEFAULT 0);\n";

// ID_Faktury references Faktury with cascading delete and update; SQLite enforces such a
// constraint only on a connection with foreign keys switched on.
const char kPolozky[] =
    "CREATE TABLE [Polozky] ([ID_Polozky] INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "[ID_Faktury] BIGINT CONSTRAINT [FK_POLOZKY] REFERENCES [Faktury]([ID_Faktury]) ON DELETE CASCADE ON UPDATE CASCADE,\n"
    "[Kod] VARCHAR(10),\n"
    "[Nazov] VARCHAR(200),\n"
    "[Pocet] DECIMAL(10, 2),\n"
    "[MJ] VARCHAR(10),\n"
    "[Cena_MJ] DECIMAL(10, 2) DEFAULT 0,\n"
    "[DPH] SMALLINT DEFAULT 0,\n"
    "[Zaloha] DECIMAL(10, 2) DEFAULT 0,\n"
    "[ZLAVA] INTEGER,\n"
    "[Typ] SMALLINT DEFAULT 0);";

// INFO is split into a head and a tail so that createInfoStatement can put a POVOD line of the
// chosen width between them.
const char kInfoHead[] = "CREATE TABLE [INFO] ([ID_INFO] INTEGER PRIMARY KEY AUTOINCREMENT,\n";
const char kInfoTail[] =
    "[VERZIA] DECIMAL(10, 2),\n"
    "[ZMENA] DATE,\n"
    "[VZNIK] DATE);";

// isVersion1Register reads the added column names back out of these statements with a regular
// expression, so an entry added here also changes which files count as version 1.
const char *const kUpgrade[] = {
    "ALTER TABLE [Faktury] ADD COLUMN [DPH_3] INTEGER;",
    "ALTER TABLE [Faktury] ADD COLUMN [ODPIS_SKLADU] INTEGER;",
    "ALTER TABLE [Faktury] ADD COLUMN [DATUM_UHRADY] DATE;",
};

// The origin written into INFO; short enough for both widths of POVOD.
const char kOrigin[] = "Durnel";

// Lookups by number and by invoice stay fast in a register of many
// invoices. Indexes change no stored value and older programs ignore them.
const char *const kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS [IX_FAKTURY_DOKLAD] ON [FAKTURY] ([DOKLAD])",
    "CREATE INDEX IF NOT EXISTS [IX_POLOZKY_FAKTURY] ON [Polozky] ([ID_Faktury])",
};

// True when every wanted name is among the table's columns, compared without case; an empty wanted
// list gives true.
bool hasEveryColumn(const database::Connection &connection, const QString &table, const QStringList &wanted)
{
    const QStringList present = connection.columns(table);
    for (const QString &name : wanted) {
        if (!present.contains(name, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// VERZIA 2 is the version written both for a new register and after an upgrade; today fills both
// the change date and the creation date.
void writeInfoRow(const QSqlDatabase &db, const QDate &today)
{
    database::exec(db, QStringLiteral("INSERT INTO [INFO] (POVOD, VERZIA, ZMENA, VZNIK) VALUES (?, ?, ?, ?)"),
                   {QString::fromLatin1(kOrigin), 2, database::dateValue(today), database::dateValue(today)});
}

} // namespace

QString createFakturyStatement()
{
    return QString::fromUtf8(kFaktury);
}

QString createPolozkyStatement()
{
    return QString::fromUtf8(kPolozky);
}

QString createInfoStatement(InfoOrigin origin)
{
    // A created register gets a 30-wide POVOD and an upgraded one a 10-wide one; kOrigin has 6
    // characters, so it fits either.
    const char *povod = origin == InfoOrigin::Created ? "[POVOD] VARCHAR(30),\n" : "[POVOD] VARCHAR(10),\n";
    return QString::fromUtf8(kInfoHead) + QString::fromUtf8(povod) + QString::fromUtf8(kInfoTail);
}

// The three ALTER statements come first and the INFO CREATE last; the INFO row itself is added
// afterwards by writeInfoRow.
QStringList upgradeStatements()
{
    QStringList statements;
    for (const char *statement : kUpgrade)
        statements << QString::fromUtf8(statement);
    statements << createInfoStatement(InfoOrigin::Upgraded);
    return statements;
}

// INFO must exist before writeInfoRow inserts into it, and the indexes need both FAKTURY and
// Polozky; a throwing step skips the commit, so nothing of the new tables is kept.
void createTables(const QSqlDatabase &db, const QDate &today)
{
    database::Transaction transaction(db);
    for (const QString &statement :
         {createFakturyStatement(), createPolozkyStatement(), createInfoStatement(InfoOrigin::Created)})
        database::exec(db, statement);
    writeInfoRow(db, today);
    ensureIndexes(db);
    transaction.commit();
}

// Runs in the same order as createTables: columns added, INFO made, its row written, then indexes;
// the commit is reached only when no statement has thrown.
void upgradeFromVersion1(const QSqlDatabase &db, const QDate &today)
{
    // All or nothing: a statement that fails leaves the file as it was.
    database::Transaction transaction(db);
    for (const QString &statement : upgradeStatements())
        database::exec(db, statement);
    writeInfoRow(db, today);
    ensureIndexes(db);
    transaction.commit();
}

// The query succeeds as long as INFO and its VERZIA column exist, even when the table has no row;
// a closed database counts as having no version.
bool hasVersionInfo(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT VERZIA FROM INFO LIMIT 1"));
}

// The expected columns come from columnsOf applied to the CREATE text, so extra columns in the
// file are allowed and only missing ones fail.
bool hasRegisterTables(const database::Connection &connection)
{
    return hasEveryColumn(connection, QStringLiteral("FAKTURY"), columnlengths::columnsOf(createFakturyStatement()))
        && hasEveryColumn(connection, QStringLiteral("Polozky"), columnlengths::columnsOf(createPolozkyStatement()));
}

// With the current statements, a file that has every FAKTURY column except DPH_3, ODPIS_SKLADU and
// DATUM_UHRADY, plus every Polozky column, gives true; having even one of the three gives false.
bool isVersion1Register(const database::Connection &connection)
{
    QStringList version1 = columnlengths::columnsOf(createFakturyStatement());
    for (const QString &statement : upgradeStatements()) {
        // The INFO CREATE statement in the list does not match this expression and is skipped by
        // the continue below.
        static const QRegularExpression added(QStringLiteral(R"(ADD COLUMN \[(\w+)\])"));
        const QRegularExpressionMatch match = added.match(statement);
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1);
        // The comparison ignores case because kUpgrade spells DPH_3 while kFaktury declares Dph_3.
        version1.removeIf([&](const QString &column) { return column.compare(name, Qt::CaseInsensitive) == 0; });
        // A file that has one of them already would fail the upgrade.
        if (connection.columns(QStringLiteral("FAKTURY")).contains(name, Qt::CaseInsensitive))
            return false;
    }
    return hasEveryColumn(connection, QStringLiteral("FAKTURY"), version1)
        && hasEveryColumn(connection, QStringLiteral("Polozky"), columnlengths::columnsOf(createPolozkyStatement()));
}

QString notRegisterReason(const QString &path)
{
    return QStringLiteral("Súbor „%1“ nie je databáza faktúr: nemá tabuľky FAKTURY a Polozky so všetkými stĺpcami.")
        .arg(QDir::toNativeSeparators(path));
}

QStringList tableNames()
{
    return {QStringLiteral("FAKTURY"), QStringLiteral("Polozky"), QStringLiteral("INFO")};
}

// Each table is parsed once; any name other than Polozky, compared without case, gets FAKTURY's
// lengths, INFO included.
const columnlengths::Lengths &declaredLengths(const QString &table)
{
    static const columnlengths::Lengths faktury = columnlengths::fromStatement(createFakturyStatement());
    static const columnlengths::Lengths polozky = columnlengths::fromStatement(createPolozkyStatement());
    return table.compare(QLatin1String("Polozky"), Qt::CaseInsensitive) == 0 ? polozky : faktury;
}

// Both maps are built on the first call and keyed in lower case, so "doklad" and "DOKLAD" find the
// same entry; an unknown column or table gives 0.
int byteLimit(const QString &table, const QString &column)
{
    // Asked for every text of every store: looked up by name in lower case.
    const auto byName = [](const columnlengths::Lengths &declared) {
        QHash<QString, int> lengths;
        for (const columnlengths::Declared &entry : declared)
            lengths.insert(entry.column.toLower(), entry.limit);
        return lengths;
    };
    static const QHash<QString, int> faktury = byName(declaredLengths(QStringLiteral("FAKTURY")));
    static const QHash<QString, int> polozky = byName(declaredLengths(QStringLiteral("Polozky")));
    const bool items = table.compare(QLatin1String("Polozky"), Qt::CaseInsensitive) == 0;
    return (items ? polozky : faktury).value(column.toLower(), 0);
}

// The same id is bound to both checks: the FAKTURY row with that ID_FAKTURY, then the invoice's
// items in ID order.
void requireStoredLengths(const QSqlDatabase &db, qint64 id)
{
    const QString what = QStringLiteral("Faktúru nie je možné načítať");
    const auto check = [&](columnlabels::Table table, const QString &name, const QString &from) {
        const columnlengths::Lengths &lengths = declaredLengths(name);
        columnlengths::requireStored(db, table, lengths, columnlengths::textColumns(lengths), from, {id}, what);
    };
    check(columnlabels::Table::Faktury, QStringLiteral("FAKTURY"), QStringLiteral("FAKTURY WHERE ID_FAKTURY = ?"));
    // Only the first 30 item rows by ID_Polozky are measured, passed as a subquery in place of a
    // table name.
    check(columnlabels::Table::Polozky, QStringLiteral("Polozky"),
          QStringLiteral("(SELECT * FROM Polozky WHERE ID_Faktury = ? ORDER BY ID_Polozky LIMIT 30)"));
}

// IF NOT EXISTS lets this run before every store without error once the indexes exist.
void ensureIndexes(const QSqlDatabase &db)
{
    for (const char *statement : kIndexes)
        database::exec(db, QString::fromUtf8(statement));
}

// Returns false on a DatabaseError, which can come after the first index was already made.
bool tryEnsureIndexes(const QSqlDatabase &db)
{
    try {
        ensureIndexes(db);
        return true;
    } catch (const DatabaseError &) {
        // A read-only or locked file: the lookups still work, only slower.
        return false;
    }
}

} // namespace invoiceregister
