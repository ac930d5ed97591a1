#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The seam between the register's store and the stock: the store hands the
// goods rows of one stored invoice to the stock, which writes their
// invoicing movements into its movement log. The stock keeps its own file,
// so it keeps its own transaction too: the store begins it, writes, and
// commits it right after the register's own commit (or rolls it back when
// the store fails).
namespace invoiceregister {

// One goods row of a stored invoice: the stock item's code and the quantity
// invoiced (as typed, not yet turned negative).
struct InvoicedGoods
{
    QString code;
    double quantity = 0;
};

class InvoicingMovements
{
public:
    virtual ~InvoicingMovements() = default;

    virtual void begin() = 0;
    // The goods rows of the invoice numbered invoiceNumber, in grid order.
    // A first store appends one movement per row (Pohyb 0, Objem -quantity,
    // Zmena today, Doklad the number, Subjekt "Fakturácia položky") to the
    // goods item whose number equals the code; rows whose code matches no
    // goods item get none. An overwrite updates the item's newest movement
    // of this invoice instead, leaves one already written off as it is, and
    // appends one where there is none. Throws DatabaseError on failure.
    virtual void write(const QString &invoiceNumber, const QList<InvoicedGoods> &goods, bool overwrite,
                       const QDate &today) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

} // namespace invoiceregister
