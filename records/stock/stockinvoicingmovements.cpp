#include "records/stock/stockinvoicingmovements.h"

#include "records/stock/stock.h"

StockInvoicingMovements::StockInvoicingMovements(std::function<QSqlDatabase()> stock)
    : m_stock(std::move(stock))
{
}

void StockInvoicingMovements::begin()
{
    m_pending.reset();
}

void StockInvoicingMovements::write(const QString &invoiceNumber,
                                    const QList<invoiceregister::InvoicedGoods> &goods, bool overwrite,
                                    const QDate &)
{
    m_pending = Pending{invoiceNumber, goods, overwrite};
}

void StockInvoicingMovements::commit()
{
    const std::optional<Pending> pending = std::exchange(m_pending, std::nullopt);
    if (!pending || pending->goods.isEmpty())
        return;
    const QSqlDatabase db = m_stock();
    if (!db.isOpen())
        return;
    QList<stock::InvoicedGoods> lines;
    for (const invoiceregister::InvoicedGoods &row : pending->goods)
        lines.append({row.code, row.quantity});
    stock::writeInvoicingMovements(db, pending->invoiceNumber, lines, pending->overwrite);
}

void StockInvoicingMovements::rollback()
{
    m_pending.reset();
}
