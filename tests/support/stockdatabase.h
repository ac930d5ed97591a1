#pragma once

#include <QSqlDatabase>

// Makes the four tables of a new stock database (goods, their movement log,
// services, their delivery log) on an open connection, as the stock window
// creates them.
void createStockTables(const QSqlDatabase &db);
