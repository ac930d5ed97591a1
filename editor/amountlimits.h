#pragma once

#include "page/amounts.h"

#include <QString>
#include <QStringList>

// The largest amounts an invoice may carry: what the register's amount
// columns hold (ten digits, two of them decimals) and what the boxes of the
// page show whole.
namespace amountlimits {

inline constexpr double kLargest = 99999999.99;

// A box of the page that shows an amount right-aligned and cuts what does
// not fit: its font and its width in page units (pixels at 96 dpi).
struct AmountBox
{
    QString family;
    int points = 0;
    bool bold = false;
    int width = 0;
};

// The item rows' price, net and gross (the narrowest of the three).
AmountBox rowBox();
// The totals box: total, advances, amount to pay.
AmountBox totalsBox();
// The second currency's column beside it.
AmountBox secondCurrencyBox();
// The bases and VAT sums of the recapitulation.
AmountBox recapitulationBox();

// True when the amount, rounded to cents as the page shows it, lies within
// -kLargest .. kLargest.
bool fits(double amount);
// True when the text shows whole in the box on every page the program draws:
// the screen, the PDF (larger fonts against the scaled boxes) and a printed
// page (fonts at their size in points against the printable width).
bool showsWhole(const QString &text, const AmountBox &box);

// The page columns of a priced row whose amount goes past the limit or does
// not show whole, in the order the row shows them: "Cena za M.J.",
// "Bez DPH", "K úhrade".
QStringList rowColumnsBeyond(const page::RowAmounts &row);

// The totals of the invoice that go past the limit or do not show whole,
// named as the page names them ("Celkom k úhrade", "Základ DPH 23%", ...):
// the totals box, the VAT recapitulation of a VAT payer and the amounts in
// the second currency.
QStringList totalsBeyond(const page::InvoiceAmounts &amounts, const page::CurrencyView &currency, bool payer);

} // namespace amountlimits
