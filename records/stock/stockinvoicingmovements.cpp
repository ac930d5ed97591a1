#include "records/stock/stockinvoicingmovements.h"

#include "records/database.h"
#include "records/stock/stock.h"

StockInvoicingMovements::StockInvoicingMovements(std::function<QSqlDatabase()> stock)
    : m_stock(std::move(stock))
{
}

QString StockInvoicingMovements::stockFile() const
{
    const QSqlDatabase db = m_stock();
    return db.isOpen() ? db.databaseName() : QString();
}

void StockInvoicingMovements::prepareAttach()
{
    const QSqlDatabase db = m_stock();
    if (db.isOpen())
        database::requireRollbackJournal(database::tablesOf(db));
}

void StockInvoicingMovements::write(const database::Tables &stock, const QString &invoiceNumber,
                                    const QList<invoiceregister::InvoicedGoods> &goods, bool overwrite)
{
    QList<stock::InvoicedGoods> lines;
    for (const invoiceregister::InvoicedGoods &row : goods)
        lines.append({row.code, row.quantity});
    stock::recordInvoicingMovements(stock, invoiceNumber, lines, overwrite);
}
