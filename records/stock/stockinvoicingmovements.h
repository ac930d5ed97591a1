#pragma once

#include "records/register/invoicingmovements.h"

#include <QSqlDatabase>
#include <functional>

// The stock's side of storing an invoice: the invoicing movements of its
// goods rows go into the stock's movement log, in the register's
// transaction with the stock's file attached to it.
class StockInvoicingMovements final : public invoiceregister::InvoicingMovements
{
public:
    // stock gives the stock's connection; a closed one means no stock is
    // connected.
    explicit StockInvoicingMovements(std::function<QSqlDatabase()> stock);

    QString stockFile() const override;
    QString whyNoStock() const override;
    void prepareAttach() override;
    void write(const database::Tables &stock, const QString &invoiceNumber,
               const QList<invoiceregister::InvoicedGoods> &goods, bool overwrite) override;

private:
    std::function<QSqlDatabase()> m_stock;
};
