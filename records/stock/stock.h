#pragma once

#include "records/columnlengths.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace database {
struct Tables;
}

// The goods and services database: goods (Sklad) with their stock level and
// movement log (Tovar), services (Sluzby) with their delivery log (Praca).
// Every stored change of a goods row is written together with the movement
// that logs it, in one transaction, so the log never misses a change.
// Failures throw DatabaseError (platform/errors.h).
namespace stock {

// The four tables of a new database, in the order they are created.
const QStringList &schemaStatements();
// Creates the four tables on an open, empty database in one transaction.
void createSchema(const QSqlDatabase &db);
// The tables a goods and services database must hold.
const QStringList &tableNames();
// The bytes each text column of a table holds (Nazov 400, MJ 40 …).
const columnlengths::Lengths &declaredLengths(const QString &table);

// What a logged movement records; the texts are the log's "Udalosť".
enum class MovementKind {
    Added,      // "Vklad položky": a new goods row
    UserChange, // "Zmena užívateľom": the user changed a goods row
    VatChange,  // "Zmena sadzby DPH": the batch change of the VAT rate
};
QString subject(MovementKind kind);
// The subject of invoicing movements, written by the register and the
// write-off check.
QString invoicingSubject();
// The document of the batch VAT change's movements.
QString batchDocument();
// The description a movement gets when the user gives none.
QString defaultDescription();

// One goods row as the user edits it. Code, name, unit and price are
// required; VAT rate and stock level may be empty.
struct Goods
{
    qint32 code = 0;
    QString name;
    QString unit;
    double price = 0;
    std::optional<int> vat;
    std::optional<double> stock;
};

// One service as the user edits it.
struct Service
{
    std::optional<qint32> code;
    QString name;
    QString unit;
    std::optional<double> price;
    std::optional<int> vat;
};

// Adds a goods row dated today and logs its initial stock as a "Vklad
// položky" movement with the description, in one transaction. Returns the
// new row's key.
qint64 addGoods(const QSqlDatabase &db, const Goods &goods, const QString &description);
// The same inside a transaction the caller holds (the item import).
qint64 insertGoods(const QSqlDatabase &db, const Goods &goods, const QString &description);
// Writes the columns of a goods row named in changed (Cislo, Nazov, MJ, Cena,
// DPH, Stav; others are not written) with their values from goods, dates the
// row today and logs as "Zmena užívateľom" what the store did to its stock
// level in the file (0 when Stav was not changed), in one transaction. What
// another copy of the program stored meanwhile in the other columns stays,
// and the movements still add up to the stock level. Throws DatabaseError
// when the row is no longer in the file.
void updateGoods(const QSqlDatabase &db, qint64 id, const Goods &goods, const QStringList &changed,
                 const QString &description);
// Sets the VAT rate of every goods row, dated today, each with a movement
// "Hromadná zmena" / "Zmena sadzby DPH" of 0. With fewer than two goods rows
// nothing happens. Returns the number of rows changed.
int setGoodsVat(const QSqlDatabase &db, int vat);

// Adds a service dated today (Predaj).
qint64 addService(const QSqlDatabase &db, const Service &service);
// As updateGoods, for a service (no log): writes the columns named in changed
// and dates the service today.
void updateService(const QSqlDatabase &db, qint64 id, const Service &service, const QStringList &changed);
// As setGoodsVat, for the services (no log).
int setServicesVat(const QSqlDatabase &db, int vat);

// Deletes one movement or delivery row; the stock level stays as it is.
void deleteMovement(const QSqlDatabase &db, qint64 id);
void deleteDelivery(const QSqlDatabase &db, qint64 id);
// Deletes a goods row or a service; its log rows stay in the file.
void deleteGoods(const QSqlDatabase &db, qint64 id);
void deleteService(const QSqlDatabase &db, qint64 id);

// The key of the goods row or service whose code, written as a whole number,
// is exactly this text ("07" matches no 7); the oldest row when several
// share the code.
std::optional<qint64> findGoods(const QSqlDatabase &db, const QString &code);
std::optional<qint64> findService(const QSqlDatabase &db, const QString &code);

// A goods line of an invoice: its code and the quantity invoiced.
struct InvoicedGoods
{
    QString code;
    double quantity = 0;
};

// One invoicing movement of an invoice: a "Fakturácia položky" row of the
// log whose document is the invoice number.
struct InvoicingMovement
{
    qint64 id = 0;
    qint64 goodsId = 0;
    bool applied = false; // Pohyb 1: its quantity is in the stock level
    double objem = 0;     // negative: the quantity taken off
};

// The goods row of each code, the oldest of a code, read in one pass; codes
// that are no whole number written exactly match none.
QHash<qint32, qint64> goodsOfCodes(const database::Tables &stock, const QStringList &codes);
// The invoicing movements of the invoice for each goods row, oldest first.
// Movements the user logged with the invoice number as their description
// are not the invoice's.
QHash<qint64, QList<InvoicingMovement>> invoicingMovements(const database::Tables &stock,
                                                           const QString &invoiceNumber);

// One delivery row of an invoice: a row of the delivery log whose document
// is the invoice number.
struct Delivery
{
    qint64 id = 0;
    qint64 serviceId = 0;
    double objem = 0; // the quantity delivered
};

// The service of each code, the oldest of a code, read in one pass; as
// goodsOfCodes.
QHash<qint32, qint64> servicesOfCodes(const database::Tables &stock, const QStringList &codes);
// The delivery rows of the invoice for each service, oldest first.
QHash<qint64, QList<Delivery>> deliveries(const database::Tables &stock, const QString &invoiceNumber);

// Pairs the lines of an invoice with its log rows one to one: the n-th line
// of an item (goods row or service), in the invoice's order, with that item's
// n-th log row, oldest first. Storing an invoice and the write-off check pair
// the same way, so each line keeps its own log row across overwrites.
// Entry is InvoicingMovement (goods) or Delivery (services).
template<typename Entry>
class LogPairing final
{
public:
    LogPairing(QHash<qint32, qint64> itemOfCode, QHash<qint64, QList<Entry>> entries);

    struct Pair
    {
        qint64 itemId = 0;
        std::optional<Entry> entry; // none when the item has no more
    };
    // The next line, by its code; none when the code matches no item.
    std::optional<Pair> next(const QString &code);
    // The log rows no line has taken, oldest first.
    QList<Entry> unpaired() const;

private:
    QHash<qint32, qint64> m_itemOfCode;
    QHash<qint64, QList<Entry>> m_entries;
    QHash<qint64, qsizetype> m_taken;
};

extern template class LogPairing<InvoicingMovement>;
extern template class LogPairing<Delivery>;

// The goods lines with their invoicing movements.
using MovementPairing = LogPairing<InvoicingMovement>;
// The service lines with their delivery rows.
using DeliveryPairing = LogPairing<Delivery>;

// The register's part when it stores an invoice: for each goods line whose
// code matches a goods row, a movement "Fakturácia položky" with the invoice
// number, today's date, -quantity and the write-off flag 0 (recorded, not yet
// applied to the stock).
// An overwrite pairs the lines with the invoice's movements (MovementPairing):
// a pair not yet applied takes the line's quantity; an applied one is left
// as it is, for the write-off check to compare and correct by the
// difference; a line without a movement gets a new one, and a movement
// without a line (the row left the invoice or became another item) is
// removed unless it is applied. The unapplied movements of the invoice then
// add up to its goods lines.
// Runs inside the caller's transaction on stock, which may be a file
// attached to the register's connection.
void recordInvoicingMovements(const database::Tables &stock, const QString &invoiceNumber,
                              const QList<InvoicedGoods> &lines, bool overwrite);
// The same on the stock's own connection, in a transaction of its own.
void writeInvoicingMovements(const QSqlDatabase &db, const QString &invoiceNumber,
                             const QList<InvoicedGoods> &lines, bool overwrite);

// Today as the program stores a date.
QVariant today();

} // namespace stock
