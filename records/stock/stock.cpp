/*
 * Reads and writes the stock database on a given connection. This covers the schema of its four
 * tables, adding and changing goods and services, batch VAT changes, deletions, lookups by invoice
 * code, and the Tovar rows an invoice's goods leave. Every stored change of a goods row is logged
 * by logMovement as a Tovar row with Pohyb 1. Invoicing movements are written with Pohyb 0, and
 * when read back their Pohyb serves as the applied flag. LogPairing matches invoice lines to
 * existing log rows: it hands out each item's rows in id order, one per line, and keeps the rest
 * for deletion.
 */
#include "records/stock/stock.h"

#include "platform/errors.h"
#include "records/database.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace stock {

namespace {

QVariant nullable(const std::optional<int> &value)
{
    // An empty optional becomes a null QVariant of the int type, so the bound parameter stores
    // NULL rather than 0.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>());
}

QVariant nullable(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

// One column a store may write, with the value the user gave it.
struct ColumnValue
{
    // The column name is matched against the changed list without case, so "cena" selects Cena.
    const char *column;
    QVariant value;
};

QList<ColumnValue> columnValues(const Goods &goods)
{
    // Code, name, unit and price are always written for goods. Only VAT and stock level may be
    // NULL.
    return {{"Cislo", goods.code},  {"Nazov", goods.name},        {"MJ", goods.unit},
            {"Cena", goods.price},  {"DPH", nullable(goods.vat)}, {"Stav", nullable(goods.stock)}};
}

QList<ColumnValue> columnValues(const Service &service)
{
    return {{"Cislo", nullable(service.code)}, {"Nazov", service.name}, {"MJ", service.unit},
            {"Cena", nullable(service.price)}, {"DPH", nullable(service.vat)}};
}

// Writes the changed columns of one row and its date column (today) in one
// statement. Only what the user changed is written: a value another copy of
// the program stored since the row was read stays. Throws DatabaseError when
// the row is no longer in the file.
void updateRow(const QSqlDatabase &db, const QString &table, const QString &key, const QString &dateColumn,
               const QList<ColumnValue> &values, const QStringList &changed, qint64 id)
{
    // The values are bound in the order the assignments are built, with the id last for the WHERE.
    // If changed is {"Cena","Stav"}, the statement is "UPDATE Sklad SET Cena = ?, Stav = ?, Zmena
    // = ? WHERE ID_Sklad = ?". The date column is set even when changed is empty.
    QStringList assignments;
    QVariantList bound;
    for (const ColumnValue &value : values) {
        const QString column = QLatin1String(value.column);
        if (!changed.contains(column, Qt::CaseInsensitive))
            continue;
        assignments << column + QStringLiteral(" = ?");
        bound << value.value;
    }
    assignments << dateColumn + QStringLiteral(" = ?");
    bound << today() << id;
    const QSqlQuery update = database::exec(
        db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, assignments.join(QStringLiteral(", ")), key),
        bound);
    // A row that matches no id affects zero rows, and that is taken as the row having been deleted
    // meanwhile.
    if (update.numRowsAffected() == 0)
        throw DatabaseError(QStringLiteral("Položku medzitým odstránil iný program, zmena sa neuložila."));
}

// The stock level as the file holds it; an empty one counts as 0.
double storedStock(const QSqlDatabase &db, qint64 id)
{
    return database::scalar(db, QStringLiteral("SELECT Stav FROM Sklad WHERE ID_Sklad = ?"), {id}).toDouble();
}

void logMovement(const QSqlDatabase &db, qint64 goodsId, double quantity, const QString &document,
                 const QString &subjectText)
{
    // Rows logged here always have Pohyb 1. Invoicing rows are written with Pohyb 0 elsewhere in
    // this file.
    database::exec(db,
                   QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Zmena, Doklad, Subjekt) "
                                  "VALUES (?, 1, ?, ?, ?, ?)"),
                   {goodsId, quantity, today(), document, subjectText});
}

// A code as the invoice holds it against the whole number a row stores.
std::optional<qint32> codeNumber(const QString &code)
{
    // The round trip accepts only the plain text of a whole number. "12" gives 12, while "012" and
    // "+12" both convert to 12 but do not match "12", so they give nothing.
    bool ok = false;
    const int number = code.toInt(&ok);
    if (!ok || QString::number(number) != code)
        return std::nullopt;
    return number;
}

std::optional<qint64> findByCode(const QSqlDatabase &db, const QString &sql, const QString &code)
{
    const std::optional<qint32> number = codeNumber(code);
    if (!number)
        return std::nullopt;
    // Both an invalid and a null result count as no row, so a code with no item, or one with a
    // NULL id, gives nothing.
    const QVariant id = database::scalar(db, sql, {*number});
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

int rowCount(const QSqlDatabase &db, const QString &table)
{
    return database::scalar(db, QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

} // namespace

const QStringList &schemaStatements()
{
    // declaredLengths reads each statement's bracketed table name and its column declarations.
    // createSchema runs the statements in this order.
    static const QStringList statements{
        QStringLiteral("CREATE TABLE [Sluzby] ([ID_Sluzby] INTEGER PRIMARY KEY AUTOINCREMENT,\n[Cislo] INTEGER,\n"
                       "[Nazov] VARCHAR(100),\n[MJ] VARCHAR(10),\n[Cena] DECIMAL(10, 2) DEFAULT 0,\n"
                       "[DPH] SMALLINT,\n[Predaj] DATETIME);"),
        QStringLiteral("CREATE TABLE [Praca] ([ID_PRACA] INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                       "[ID_SLUZBY] INTEGER CONSTRAINT [FK_PRACA] REFERENCES [Sluzby]([ID_Sluzby]) "
                       "ON DELETE CASCADE ON UPDATE CASCADE,\n[OBJEM] DECIMAL(10, 2) DEFAULT 0,\n"
                       "[DOKLAD] VARCHAR(30),\n[DATUM] DATETIME);"),
        QStringLiteral("CREATE TABLE [Sklad] ([ID_Sklad] INTEGER PRIMARY KEY AUTOINCREMENT,\n[Cislo] INTEGER,\n"
                       "[Nazov] VARCHAR(100),\n[MJ] VARCHAR(10),\n[Cena] DECIMAL(10, 2) DEFAULT 0,\n"
                       "[DPH] SMALLINT,\n[Stav] DECIMAL(10, 2),\n[Zmena] DATETIME);"),
        QStringLiteral("CREATE TABLE [Tovar] ([ID_Tovar] INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                       "[ID_Sklad] BIGINT CONSTRAINT [FK_Tovar] REFERENCES [Sklad]([ID_Sklad]) "
                       "ON DELETE CASCADE ON UPDATE CASCADE,\n[Pohyb] SMALLINT DEFAULT 0,\n"
                       "[Objem] DECIMAL(10, 2) DEFAULT 0,\n[Zmena] DATETIME,\n"
                       "[Doklad] VARCHAR(30) DEFAULT Dodávka,\n[Subjekt] VARCHAR(100) DEFAULT Admin);"),
    };
    return statements;
}

const QStringList &tableNames()
{
    static const QStringList names{QStringLiteral("Sluzby"), QStringLiteral("Praca"), QStringLiteral("Sklad"),
                                   QStringLiteral("Tovar")};
    return names;
}

const columnlengths::Lengths &declaredLengths(const QString &table)
{
    // The table is built once, on the first call, from the schema text. Its keys are lowercased,
    // so lookups ignore case.
    static const QHash<QString, columnlengths::Lengths> byTable = [] {
        // Each statement names its own table.
        static const QRegularExpression named(QStringLiteral(R"(^CREATE TABLE \[(\w+)\])"));
        QHash<QString, columnlengths::Lengths> lengths;
        for (const QString &statement : schemaStatements())
            lengths.insert(named.match(statement).captured(1).toLower(), columnlengths::fromStatement(statement));
        return lengths;
    }();
    static const columnlengths::Lengths none;
    const auto found = byTable.constFind(table.toLower());
    // An unknown table gets a shared empty set of lengths, never an error.
    return found == byTable.constEnd() ? none : *found;
}

void createSchema(const QSqlDatabase &db)
{
    database::Transaction transaction(db);
    for (const QString &statement : schemaStatements())
        database::exec(db, statement);
    transaction.commit();
}

QString subject(MovementKind kind)
{
    switch (kind) {
    case MovementKind::Added:
        return QStringLiteral("Vklad položky");
    case MovementKind::UserChange:
        return QStringLiteral("Zmena užívateľom");
    case MovementKind::VatChange:
        return QStringLiteral("Zmena sadzby DPH");
    }
    // This is reached only by a value outside the three named kinds, which gets an empty subject.
    return {};
}

QString invoicingSubject()
{
    return QStringLiteral("Fakturácia položky");
}

QString batchDocument()
{
    return QStringLiteral("Hromadná zmena");
}

QString defaultDescription()
{
    return QStringLiteral("-");
}

QVariant today()
{
    return database::dateValue(QDate::currentDate());
}

// insertGoods opens no transaction, so it can run inside a caller's. addGoods wraps it in its own,
// so the Sklad row and its movement are committed together.
qint64 addGoods(const QSqlDatabase &db, const Goods &goods, const QString &description)
{
    database::Transaction transaction(db);
    const qint64 id = insertGoods(db, goods, description);
    transaction.commit();
    return id;
}

qint64 insertGoods(const QSqlDatabase &db, const Goods &goods, const QString &description)
{
    const QSqlQuery insert = database::exec(
        db,
        QStringLiteral("INSERT INTO Sklad (Cislo, Nazov, MJ, Cena, DPH, Stav, Zmena) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {goods.code, goods.name, goods.unit, goods.price, nullable(goods.vat), nullable(goods.stock), today()});
    // The new row's ID_Sklad links its first movement to it.
    const qint64 id = insert.lastInsertId().toLongLong();
    // A goods row stored without a level keeps Stav NULL but logs a movement of 0.
    logMovement(db, id, goods.stock.value_or(0), description, subject(MovementKind::Added));
    return id;
}

void updateGoods(const QSqlDatabase &db, qint64 id, const Goods &goods, const QStringList &changed,
                 const QString &description)
{
    database::Transaction transaction(db);
    // Both levels are read within the transaction, so the movement is what
    // this store changed, whatever another copy wrote before it.
    const double before = storedStock(db, id);
    updateRow(db, QStringLiteral("Sklad"), QStringLiteral("ID_Sklad"), QStringLiteral("Zmena"), columnValues(goods),
              changed, id);
    // The logged quantity is the level after the update minus the level before. If 10 changes to
    // 7, -3 is logged. If Stav was not in changed, 0 is logged.
    logMovement(db, id, storedStock(db, id) - before, description, subject(MovementKind::UserChange));
    transaction.commit();
}

// With fewer than two goods rows, the function returns 0 before changing anything, and no commit
// is made. A single row is therefore left with its VAT.
int setGoodsVat(const QSqlDatabase &db, int vat)
{
    database::Transaction transaction(db);
    if (rowCount(db, QStringLiteral("Sklad")) < 2)
        return 0;
    QList<qint64> ids;
    // The ids are read before the update, so each row updated gets one VAT-change movement with
    // quantity 0. The count returned is the number of those ids.
    QSqlQuery rows = database::exec(db, QStringLiteral("SELECT ID_Sklad FROM Sklad ORDER BY ID_Sklad"));
    while (rows.next())
        ids << rows.value(0).toLongLong();
    database::exec(db, QStringLiteral("UPDATE Sklad SET DPH = ?, Zmena = ?"), {vat, today()});
    for (const qint64 id : ids)
        logMovement(db, id, 0, batchDocument(), subject(MovementKind::VatChange));
    transaction.commit();
    return int(ids.size());
}

// A service is inserted on its own statement, with no transaction and no movement logged.
qint64 addService(const QSqlDatabase &db, const Service &service)
{
    const QSqlQuery insert = database::exec(
        db, QStringLiteral("INSERT INTO Sluzby (Cislo, Nazov, MJ, Cena, DPH, Predaj) VALUES (?, ?, ?, ?, ?, ?)"),
        {nullable(service.code), service.name, service.unit, nullable(service.price), nullable(service.vat),
         today()});
    return insert.lastInsertId().toLongLong();
}

void updateService(const QSqlDatabase &db, qint64 id, const Service &service, const QStringList &changed)
{
    updateRow(db, QStringLiteral("Sluzby"), QStringLiteral("ID_Sluzby"), QStringLiteral("Predaj"),
              columnValues(service), changed, id);
}

// As for goods, fewer than two rows change nothing and return 0. Services log no movement for the
// change. The count is read before the update.
int setServicesVat(const QSqlDatabase &db, int vat)
{
    database::Transaction transaction(db);
    const int rows = rowCount(db, QStringLiteral("Sluzby"));
    if (rows < 2)
        return 0;
    database::exec(db, QStringLiteral("UPDATE Sluzby SET DPH = ?, Predaj = ?"), {vat, today()});
    transaction.commit();
    return rows;
}

// The four deletions below remove one row by its key and do not check how many rows were affected,
// unlike updateRow.
void deleteMovement(const QSqlDatabase &db, qint64 id)
{
    database::exec(db, QStringLiteral("DELETE FROM Tovar WHERE ID_Tovar = ?"), {id});
}

void deleteDelivery(const QSqlDatabase &db, qint64 id)
{
    database::exec(db, QStringLiteral("DELETE FROM Praca WHERE ID_PRACA = ?"), {id});
}

void deleteGoods(const QSqlDatabase &db, qint64 id)
{
    database::exec(db, QStringLiteral("DELETE FROM Sklad WHERE ID_Sklad = ?"), {id});
}

void deleteService(const QSqlDatabase &db, qint64 id)
{
    database::exec(db, QStringLiteral("DELETE FROM Sluzby WHERE ID_Sluzby = ?"), {id});
}

// Only a plain numeric code is looked up. When several rows share it, the one with the lowest
// ID_Sklad is returned.
std::optional<qint64> findGoods(const QSqlDatabase &db, const QString &code)
{
    return findByCode(db, QStringLiteral("SELECT ID_Sklad FROM Sklad WHERE Cislo = ? ORDER BY ID_Sklad LIMIT 1"),
                      code);
}

std::optional<qint64> findService(const QSqlDatabase &db, const QString &code)
{
    return findByCode(db,
                      QStringLiteral("SELECT ID_Sluzby FROM Sluzby WHERE Cislo = ? ORDER BY ID_Sluzby LIMIT 1"),
                      code);
}

namespace {

// The item of each code in the table, the oldest of a code.
QHash<qint32, qint64> itemsOfCodes(const database::Tables &stock, const char *table, const char *key,
                                   const QStringList &codes)
{
    // Codes that are not plain numbers are dropped, and each kept code adds one placeholder. For
    // {"7","x","7","12"} the query is "IN (?,?,?)" bound to 7, 7 and 12. The result maps 7 and 12
    // each to its lowest id.
    QVariantList numbers;
    QStringList marks;
    for (const QString &code : codes) {
        if (const std::optional<qint32> number = codeNumber(code)) {
            numbers << *number;
            marks << QStringLiteral("?");
        }
    }
    QHash<qint32, qint64> found;
    // If no code is numeric, no query is run and the map is empty.
    if (numbers.isEmpty())
        return found;
    QSqlQuery query = database::exec(
        stock,
        QStringLiteral("SELECT Cislo, min(%1) FROM %2 WHERE Cislo IN (%3) GROUP BY Cislo")
            .arg(QLatin1String(key), stock(table), marks.join(u',')),
        numbers);
    while (query.next())
        found.insert(query.value(0).toInt(), query.value(1).toLongLong());
    return found;
}

} // namespace

QHash<qint32, qint64> goodsOfCodes(const database::Tables &stock, const QStringList &codes)
{
    return itemsOfCodes(stock, "Sklad", "ID_Sklad", codes);
}

QHash<qint32, qint64> servicesOfCodes(const database::Tables &stock, const QStringList &codes)
{
    return itemsOfCodes(stock, "Sluzby", "ID_Sluzby", codes);
}

QHash<qint64, QList<Delivery>> deliveries(const database::Tables &stock, const QString &invoiceNumber)
{
    // The deliveries of one invoice are grouped by service id, each list in ID_PRACA order.
    QHash<qint64, QList<Delivery>> found;
    QSqlQuery query = database::exec(
        stock,
        QStringLiteral("SELECT ID_PRACA, ID_SLUZBY, OBJEM FROM %1 WHERE DOKLAD = ? ORDER BY ID_PRACA")
            .arg(stock("Praca")),
        {invoiceNumber});
    while (query.next()) {
        const qint64 serviceId = query.value(1).toLongLong();
        found[serviceId].append({query.value(0).toLongLong(), serviceId, query.value(2).toDouble()});
    }
    return found;
}

QHash<qint64, QList<InvoicingMovement>> invoicingMovements(const database::Tables &stock,
                                                           const QString &invoiceNumber)
{
    // Only rows carrying the invoicing subject are read. Pohyb other than 0 marks a movement as
    // already applied.
    QHash<qint64, QList<InvoicingMovement>> movements;
    QSqlQuery query = database::exec(
        stock,
        QStringLiteral("SELECT ID_Tovar, ID_Sklad, Pohyb, Objem FROM %1 WHERE Doklad = ? AND Subjekt = ? "
                       "ORDER BY ID_Tovar")
            .arg(stock("Tovar")),
        {invoiceNumber, invoicingSubject()});
    while (query.next()) {
        const qint64 goodsId = query.value(1).toLongLong();
        movements[goodsId].append(
            {query.value(0).toLongLong(), goodsId, query.value(2).toInt() != 0, query.value(3).toDouble()});
    }
    return movements;
}

template<typename Entry>
LogPairing<Entry>::LogPairing(QHash<qint32, qint64> itemOfCode, QHash<qint64, QList<Entry>> entries)
    : m_itemOfCode(std::move(itemOfCode))
    , m_entries(std::move(entries))
{
}

// Each call for the same item takes that item's next entry. Counting goes on past the end, so an
// item with entries [a,b] asked three times gives a, b, then a pair without an entry. A code with
// no item gives nothing and counts nothing.
template<typename Entry>
std::optional<typename LogPairing<Entry>::Pair> LogPairing<Entry>::next(const QString &code)
{
    const std::optional<qint32> number = codeNumber(code);
    const auto found = number ? m_itemOfCode.constFind(*number) : m_itemOfCode.cend();
    if (found == m_itemOfCode.cend())
        return std::nullopt;
    Pair pair{*found, std::nullopt};
    const qsizetype index = m_taken[pair.itemId]++;
    const QList<Entry> own = m_entries.value(pair.itemId);
    if (index < own.size())
        pair.entry = own[index];
    return pair;
}

template<typename Entry>
QList<Entry> LogPairing<Entry>::unpaired() const
{
    // Each item keeps the entries past the ones taken, and an item never asked keeps them all. The
    // result is sorted by id.
    QList<Entry> left;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        left << it.value().mid(m_taken.value(it.key()));
    std::sort(left.begin(), left.end(), [](const Entry &a, const Entry &b) { return a.id < b.id; });
    return left;
}

// The template is defined in this file, so these are the only two entry types it can be used with.
template class LogPairing<InvoicingMovement>;
template class LogPairing<Delivery>;

namespace {

void insertInvoicingMovement(const database::Tables &stock, qint64 goodsId, double objem, const QString &invoiceNumber)
{
    // Pohyb 0 records the movement as not yet applied to the stock level.
    database::exec(stock,
                   QStringLiteral("INSERT INTO %1 (ID_Sklad, Pohyb, Objem, Zmena, Doklad, Subjekt) "
                                  "VALUES (?, 0, ?, ?, ?, ?)").arg(stock("Tovar")),
                   {goodsId, objem, today(), invoiceNumber, invoicingSubject()});
}

} // namespace

// Without overwrite, no existing movements are read, so every line whose code is known adds a new
// row. With overwrite, unapplied movements are rewritten in order, applied ones are kept, and
// surplus unapplied ones are deleted. Lines with unknown codes are skipped.
void recordInvoicingMovements(const database::Tables &stock, const QString &invoiceNumber,
                              const QList<InvoicedGoods> &lines, bool overwrite)
{
    QStringList codes;
    for (const InvoicedGoods &line : lines)
        codes << line.code;
    MovementPairing pairing(goodsOfCodes(stock, codes),
                            overwrite ? invoicingMovements(stock, invoiceNumber)
                                      : QHash<qint64, QList<InvoicingMovement>>());
    for (const InvoicedGoods &line : lines) {
        const std::optional<MovementPairing::Pair> pair = pairing.next(line.code);
        if (!pair)
            continue;
        // Invoicing takes goods out, so 3 invoiced pieces are logged as -3.
        const double objem = line.quantity * -1.0;
        if (!pair->entry) {
            insertInvoicingMovement(stock, pair->itemId, objem, invoiceNumber);
            continue;
        }
        // An applied movement is already in the stock level: rewriting it as
        // recorded would take the goods off a second time.
        if (!pair->entry->applied)
            database::exec(stock,
                           QStringLiteral("UPDATE %1 SET Pohyb = 0, Objem = ?, Zmena = ?, Doklad = ?, Subjekt = ? "
                                          "WHERE ID_Tovar = ?").arg(stock("Tovar")),
                           {objem, today(), invoiceNumber, invoicingSubject(), pair->entry->id});
    }
    // Movements no line of the invoice pairs with any more.
    for (const InvoicingMovement &movement : pairing.unpaired()) {
        // Applied movements are already counted in Stav, so they stay even when no line pairs with
        // them.
        if (!movement.applied)
            database::exec(stock, QStringLiteral("DELETE FROM %1 WHERE ID_Tovar = ?").arg(stock("Tovar")),
                           {movement.id});
    }
}

void writeInvoicingMovements(const QSqlDatabase &db, const QString &invoiceNumber,
                             const QList<InvoicedGoods> &lines, bool overwrite)
{
    // All inserts, updates and deletes for the invoice run in one transaction and are committed
    // together.
    database::Transaction transaction(db);
    recordInvoicingMovements(database::tablesOf(db), invoiceNumber, lines, overwrite);
    transaction.commit();
}

} // namespace stock
