#pragma once

#include "page/amounts.h"

#include <QString>
#include <QStringList>

// The largest amounts an invoice may carry: what its boxes on the page show
// whole and what the register's amount columns (ten digits, two of them
// decimals) hold.
namespace amountlimits {

inline constexpr double kLargest = 99999999.99;

// True when the amount, rounded to cents as the page shows it, lies within
// -kLargest .. kLargest.
bool fits(double amount);

// The page columns of a priced row whose amount goes past the limit, in the
// order the row shows them: "Cena za M.J.", "Bez DPH", "K úhrade".
QStringList rowColumnsBeyond(const page::RowAmounts &row);

// The totals of the invoice that go past the limit, named as the page names
// them ("Celkom k úhrade", "Základ DPH 23%", ...): the totals box, the VAT
// recapitulation of a VAT payer and the amounts in the second currency.
QStringList totalsBeyond(const page::InvoiceAmounts &amounts, const page::CurrencyView &currency, bool payer);

} // namespace amountlimits
