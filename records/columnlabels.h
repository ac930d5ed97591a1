#pragma once

#include <QString>

// The names the user knows the columns of the program's tables by: the
// labels and grid titles of the windows that show them (the customer list's
// and the stock's grids take their titles from here). A message about a
// column names it so, never by its name in the file.
namespace columnlabels {

enum class Table {
    Faktury, // the register's invoices: the main window's fields
    Polozky, // the register's items: the main window's item grid
    Zoznam,  // the customer list: its grid
    Sklad,   // the goods: the stock window's goods grid
    Sluzby,  // the services
};

// The label of a column (its name compared without case); the name itself
// for a column no window shows (the keys).
QString of(Table table, const QString &column);

} // namespace columnlabels
