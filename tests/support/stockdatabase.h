#pragma once

#include <QSqlDatabase>
#include <QString>

// Makes the four tables of a new stock database (goods, their movement log,
// services, their delivery log) on an open connection, as the stock window
// creates them.
void createStockTables(const QSqlDatabase &db);

// Adds the goods item the store tests invoice: code 7, "Skrutky" in "ks",
// ten in stock. Answers its key.
qint64 addScrews(const QSqlDatabase &db);

// Fills the main window's invoice with that number, a customer and one row
// of three of those goods, as typed, with unsaved changes.
void putScrewsOnInvoice(const QString &number);
