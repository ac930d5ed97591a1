/*
 * Fits the stock database to the invoice register's InvoicingMovements interface. The stock
 * connection comes from a function called on each use, so a later connect or close is seen. Lines
 * are copied into stock's own type and written into the register's transaction.
 */
#include "records/stock/stockinvoicingmovements.h"

#include "platform/errors.h"
#include "records/database.h"
#include "records/stock/stock.h"
#include "records/stock/stockdatabase.h"

#include <QDir>

StockInvoicingMovements::StockInvoicingMovements(std::function<QSqlDatabase()> stock)
    : m_stock(std::move(stock))
{
}

QString StockInvoicingMovements::stockFile() const
{
    const QSqlDatabase db = m_stock();
    // A closed connection counts as no stock and gives an empty name.
    return db.isOpen() ? db.databaseName() : QString();
}

QString StockInvoicingMovements::whyNoStock() const
{
    if (!stockFile().isEmpty())
        return {};
    // Even a path file naming a valid, writable database ends in a message, because nothing is
    // connected.
    const QString path = database::pathFileExists(stock::pathFileName())
                             ? database::readPathFile(stock::pathFileName())
                             : QString();
    if (path.isEmpty())
        return QStringLiteral("Nie je pripojená databáza skladu.");
    // Tried aside: the stock window keeps what it has.
    try {
        stock::checkStockDatabase(path);
    } catch (const DatabaseError &error) {
        return QStringLiteral("Databázu skladu nie je možné pripojiť.\n") + error.message();
    }
    return QStringLiteral("Databáza skladu „%1“ nie je pripojená.").arg(QDir::toNativeSeparators(path));
}

void StockInvoicingMovements::prepareAttach()
{
    const QSqlDatabase db = m_stock();
    // With no stock open there is nothing to attach, so nothing is checked.
    if (db.isOpen())
        database::requireRollbackJournal(database::tablesOf(db));
}

void StockInvoicingMovements::write(const database::Tables &stock, const QString &invoiceNumber,
                                    const QList<invoiceregister::InvoicedGoods> &goods, bool overwrite)
{
    // Order is kept, because the movements are paired with the lines by their order.
    QList<stock::InvoicedGoods> lines;
    for (const invoiceregister::InvoicedGoods &row : goods)
        lines.append({row.code, row.quantity});
    stock::recordInvoicingMovements(stock, invoiceNumber, lines, overwrite);
}
