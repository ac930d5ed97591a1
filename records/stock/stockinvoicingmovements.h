#pragma once

#include "records/register/invoicingmovements.h"

#include <QSqlDatabase>
#include <functional>
#include <optional>

// The stock's side of storing an invoice: the invoicing movements of its
// goods rows go into the stock's movement log. They are written after the
// register has committed the invoice, in one transaction of the stock's own
// file, so a failed store leaves no movement behind; a failure of the stock
// after that leaves an invoice without movements, which the write-off check
// finds and offers to create.
class StockInvoicingMovements final : public invoiceregister::InvoicingMovements
{
public:
    // stock gives the stock's connection; a closed one means no stock is
    // connected, and goods rows then get no movement.
    explicit StockInvoicingMovements(std::function<QSqlDatabase()> stock);

    void begin() override;
    void write(const QString &invoiceNumber, const QList<invoiceregister::InvoicedGoods> &goods, bool overwrite,
               const QDate &today) override;
    void commit() override;
    void rollback() override;

private:
    struct Pending
    {
        QString invoiceNumber;
        QList<invoiceregister::InvoicedGoods> goods;
        bool overwrite = false;
    };

    std::function<QSqlDatabase()> m_stock;
    std::optional<Pending> m_pending;
};
