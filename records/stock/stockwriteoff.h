#pragma once

#include "page/itemgrid.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <functional>

// The write-off check: before an invoice is printed or exported, its goods
// lines are taken off the stock through their movements and its services
// get their delivery rows.
namespace stock {

// One item line of the invoice as the check reads it.
struct InvoiceLine
{
    QString code;
    QString name;
    QString quantity; // as typed, decimal comma
    int kind = 0;     // 0 typed by hand, 1 goods, 2 a service
};
// Lines 1 to itemgrid::kRows; index 0 is not used.
using InvoiceLines = std::array<InvoiceLine, itemgrid::kRows + 1>;

// The two questions the check may ask about a goods line; true means go on.
struct WriteOffQuestions
{
    // An applied movement of this invoice disagrees with the line.
    std::function<bool(const QString &code)> correctApplied;
    // The goods row has no movement of this invoice.
    std::function<bool(const QString &code)> writeOffMissing;
};

// The lines the check visits, in order: every line with a code, up to and
// including the first one with a code but no name.
QList<int> linesToCheck(const InvoiceLines &lines);

// Brings the goods and services of the lines in line with the invoice. Each
// goods line meets its own invoicing movement, paired as storing the invoice
// pairs them (stock::MovementPairing); an applied movement whose line left
// the invoice is corrected to 0, giving its quantity back to the stock, when
// the user agrees (correctApplied with its goods row's code). Each service
// line likewise meets its own delivery row (stock::DeliveryPairing), which
// takes the line's quantity; a delivery row whose line left the invoice is
// removed, so the invoice's delivery rows of a service match its lines of
// that service one to one. An item the invoice still lists on a typed line
// (kind 0, as every line of an invoice opened from its file) keeps its
// applied movements and its delivery rows. All of it is
// one transaction: a quantity that is not a number or a database
// error throws (ConversionError, DatabaseError) with the file left as it was.
void writeOff(const QSqlDatabase &db, const QString &invoiceNumber, const InvoiceLines &lines,
              const WriteOffQuestions &questions);

} // namespace stock
