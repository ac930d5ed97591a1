#pragma once

#include "page/amounts.h"

#include <QStringList>
#include <Qt>
#include <array>

// The shape of the invoice's item list as the main window's grid sgPolozky
// holds it: a title row 0, item rows 1 to kRows, and these columns. Every
// unit that walks the items (main window, check, files, options, page,
// register) takes the shape from here.
namespace itemgrid {

enum Column { Code, Name, Quantity, Unit, Price, Vat, Advance, Discount };
constexpr int kColumns = 8;
constexpr int kRows = 30;

struct ColumnShape
{
    int width;
    Qt::Alignment alignment;
};

inline constexpr std::array<ColumnShape, kColumns> kColumnShapes{{
    {65, Qt::AlignLeft},    // Kód
    {300, Qt::AlignLeft},   // Názov položky
    {40, Qt::AlignRight},   // Počet
    {30, Qt::AlignHCenter}, // MJ
    {70, Qt::AlignRight},   // Cena za MJ
    {34, Qt::AlignHCenter}, // Dph
    {65, Qt::AlignRight},   // Záloha
    {40, Qt::AlignRight},   // Zľava
}};

// The order of the rates after "0" in the "Dph" column's pick list. The form
// and the options window list the basic rate first; an edit of a rate in the
// main window rebuilds the list with the reduced rate first. Users have
// always seen both orders, so both are kept.
enum class VatOrder { BasicFirst, ReducedFirst };

// The pick list of the "Dph" column: "0" and the three rates. It offers
// values; it does not restrict what is typed.
QStringList vatPickList(const page::VatRates &rates = {}, VatOrder order = VatOrder::BasicFirst);

} // namespace itemgrid
