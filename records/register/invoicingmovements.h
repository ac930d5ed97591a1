#pragma once

#include <QList>
#include <QString>

namespace database {
struct Tables;
}

// The seam between the register's store and the stock: the store hands the
// goods rows of one stored invoice to the stock, which writes their
// invoicing movements into its movement log. The stock's file is attached
// to the register's connection for the store, so that the invoice and its
// movements are committed together or not at all.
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

    // The file of the connected stock; empty while none is connected (goods
    // rows are then stored without movements).
    virtual QString stockFile() const = 0;
    // Why no stock is connected, for the user who stored goods rows without
    // their movements: none is named, or the one named cannot be opened and
    // why.
    virtual QString whyNoStock() const = 0;
    // Readies the stock's file to be attached to the register's connection:
    // a journal another tool switched to WAL goes back to the rollback
    // journal, which only the stock's own connection can do while it holds
    // the file. Throws DatabaseError when another program holds it too.
    virtual void prepareAttach() = 0;
    // The goods rows of the invoice numbered invoiceNumber, in grid order,
    // written into the stock's tables within the store's transaction.
    // A first store appends one movement per row (Pohyb 0, Objem -quantity,
    // Zmena today, Doklad the number, Subjekt "Fakturácia položky") to the
    // goods item whose number equals the code; rows whose code matches no
    // goods item get none. An overwrite brings the invoice's movements in
    // line with its rows instead. Throws DatabaseError on failure.
    virtual void write(const database::Tables &stock, const QString &invoiceNumber,
                       const QList<InvoicedGoods> &goods, bool overwrite) = 0;
};

} // namespace invoiceregister
