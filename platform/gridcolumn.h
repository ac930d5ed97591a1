#pragma once

// One column of a record window's grid, declared in a table per grid: the
// database column it shows, its title and width, how its cells look, and
// whether its title stands out in a larger font.
enum class CellLook { Plain, Centred, Check, Date, PaymentDate, Money, MoneyBold, Right, Number };

struct GridColumn
{
    const char *column;
    const char *title;
    int width;
    CellLook look = CellLook::Plain;
    bool largeTitle = false;
};
