/*
 * Builds the "Dph" column's pick list: "0" first, then the basic and reduced rates in the
 * requested order, then the second reduced rate.
 */
#include "page/itemgrid.h"

#include "platform/numbers.h"

namespace itemgrid {

QStringList vatPickList(const page::VatRates &rates, VatOrder order)
{
    const auto text = [](int rate) { return numbers::toText(qint64(rate)); };
    const int first = order == VatOrder::BasicFirst ? rates.basic : rates.reduced;
    const int second = order == VatOrder::BasicFirst ? rates.reduced : rates.basic;
    // The second reduced rate always comes last, whichever order is asked for.
    return {QStringLiteral("0"), text(first), text(second), text(rates.secondReduced)};
}

} // namespace itemgrid
