#pragma once

#include <QSqlDatabase>

// Makes the four tables of a new stock database (goods, their movement log,
// services, their delivery log) on an open connection, as the stock window
// creates them.
void createStockTables(const QSqlDatabase &db);

// Adds the goods item the store tests invoice: code 7, "Skrutky" in "ks",
// ten in stock. Answers its key.
qint64 addScrews(const QSqlDatabase &db);
