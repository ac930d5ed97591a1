#pragma once

#include "records/register/invoicingmovements.h"
#include "records/register/registercolumns.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

// The rules of the register of issued invoices, free of windows: storing an
// invoice (first store or overwrite), recalculating its amounts, loading it
// back, and the commands on a stored invoice.
namespace invoiceregister {

using ItemCells = std::array<QString, registercolumns::kItemColumnCount>;

// One row of the item grid as typed, with its row kind (0 typed by hand,
// 1 goods from the stock, 2 a service).
struct GridRow
{
    ItemCells cells;
    int kind = 0;
};

// The invoice as the main window holds it: one value per entry of
// registercolumns::header(), in that order (a text for Text, Date, WholeText
// and NoteLine, bool for Check, int for ItemIndex, SpinValue and
// IssueState, double for Rate), and the grid rows 1..30.
struct InvoiceInput
{
    QVariantList header;
    QList<GridRow> rows;
};

// The invoice converted to the values the register stores.
struct InvoiceRecord
{
    QVariantList header;                // per header() entry
    QList<QVariantList> items;          // Kod .. ZLAVA, Typ
    QList<InvoicedGoods> goods;         // rows of kind 1, in order
    QString number() const { return header.value(0).toString(); }
};

// Converts every value before anything is written. Throws ConversionError
// naming the field or the row and column that does not convert, and a
// variable symbol outside the signed 32-bit range.
InvoiceRecord convert(const InvoiceInput &input);

// How the register is listed; the number lookup takes the first match in
// this order.
enum class SortOrder { IssueDate, Number, DueDate, Customer, City, AmountDue };
// The column a sort order sorts by.
QString sortColumn(SortOrder order);
// The ORDER BY terms of a sort order (ties in the order of storing).
QString orderBy(SortOrder order);

struct StoreContext
{
    SortOrder order = SortOrder::IssueDate;
    // The key of the invoice's own row, when it came from or went into the
    // register: that row is rewritten without asking while it holds the
    // invoice's number; the number found only in another row (the user typed
    // another stored invoice's number) is asked about.
    std::optional<qint64> storedAs;
    // Asked when the number is already stored by another invoice; true overwrites.
    std::function<bool(const QString &number)> confirmOverwrite;
    InvoicingMovements *movements = nullptr; // none: no stock connected
};

enum class StoreResult { Stored, Overwritten, Declined };
struct StoreOutcome
{
    StoreResult result = StoreResult::Declined;
    qint64 id = 0; // the invoice's key when stored
    // Goods rows were stored while no stock was connected: none of their
    // movements was written.
    bool stockLeftOut = false;
};

// Stores the invoice in one transaction over the register and the stock's
// file: the FAKTURY row, its items, the invoicing movements and the
// recalculated Uhrada and DPH are all written, or nothing is. Storing the
// invoice's own row again keeps the issue state the register holds when
// the register window cancelled the invoice or recorded its payment (or
// took that back) meanwhile, and never takes an issue back. Throws
// DatabaseError (saying that the invoice was not stored) or ConversionError
// after rolling back.
StoreOutcome store(const QSqlDatabase &db, const InvoiceRecord &invoice, const StoreContext &context);

// The key of the first invoice whose number is exactly number, in order.
std::optional<qint64> findNumber(const QSqlDatabase &db, const QString &number, SortOrder order);

// The row an invoice numbered number is stored in: own while it holds the
// number (the register window may have given another invoice the same
// number), else as findNumber.
std::optional<qint64> findOwnRow(const QSqlDatabase &db, const QString &number, SortOrder order,
                                 std::optional<qint64> own);

// Recomputes Uhrada and DPH of one invoice from its stored items.
void recalculate(const QSqlDatabase &db, qint64 id);

// A stored invoice, ready for the main window's controls: one value per
// header() entry (a text for Text, WholeText ("0" when empty) and NoteLine;
// bool for Check; QDate for Date; int for ItemIndex, SpinValue and
// IssueState; double for Rate), and its items as grid texts (numbers in the
// general format with a decimal comma, "0" where empty).
struct LoadedItem
{
    ItemCells cells;
    int kind = 0;
};
struct LoadedInvoice
{
    QVariantList header;
    QList<LoadedItem> items; // at most 30
    QString value(const char *column) const;
};
LoadedInvoice load(const QSqlDatabase &db, qint64 id);

// Commands of the register window on one stored invoice.
void cancelInvoice(const QSqlDatabase &db, qint64 id);                       // state 2, no payment date
void setPaymentDate(const QSqlDatabase &db, qint64 id, const QDate &date);   // state 3 with the date
void removePaymentDate(const QSqlDatabase &db, qint64 id);                   // state 1, no payment date
// The issue state of an invoice whose page left the program; a cancelled or
// paid invoice keeps its state. True when the row changed.
bool setIssueState(const QSqlDatabase &db, qint64 id, int state);
// Deletes the FAKTURY row; its items stay in the file, as they always have.
void deleteInvoice(const QSqlDatabase &db, qint64 id);

// The sum of Uhrada over every invoice that is not cancelled; none when the
// register holds no invoice.
std::optional<double> totalDue(const QSqlDatabase &db);

} // namespace invoiceregister
