/*
 * Tests itemname::wrap, which splits a name into a first part and a rest by counting UTF-8 bytes
 * rather than characters. It splits at a blank near the limit, or else inside fifty bytes, and
 * never splits a two-byte letter.
 */
#include "records/stock/itemname.h"

#include <gtest/gtest.h>

namespace {

QString repeat(char c, int n)
{
    return QString(n, QLatin1Char(c));
}

// A 52-byte name stays whole, while a 53-byte name breaks at its blank at byte 40, and the blank
// belongs to neither part.
TEST(ItemNameTest, LongNamesSplitByBytesAtABlankOrWithinFiftyBytes)
{
    const QString a52 = repeat('a', 52);
    const QString blank40 = repeat('a', 39) + ' ' + repeat('b', 13);         // 53 bytes
    // The blank at byte 31 is not used, so the cut falls after 50 bytes. In blankAt36, a blank at
    // byte 36 is used.
    const QString noBlank60 = repeat('c', 30) + ' ' + repeat('d', 29);        // blank at byte 31 only
    // A "ž" that would span bytes 50 and 51 moves whole into the rest, while one ending at byte 50
    // stays in the first part.
    const QString letterAt50 = repeat('e', 49) + QStringLiteral("ž") + repeat('f', 10); // ž = bytes 50-51
    const QString letterAt49 = repeat('e', 48) + QStringLiteral("ž") + repeat('f', 10); // ž = bytes 49-50
    const QString blankAt53 = repeat('g', 52) + ' ' + repeat('h', 5);
    const QString blankAt36 = repeat('i', 35) + ' ' + repeat('j', 30);
    // Leading and trailing whitespace is not counted when testing the fit, but it is kept in the
    // returned text.
    const QString padded = QStringLiteral("  ") + a52 + QStringLiteral("\t ");
    const QString diacritics = QStringLiteral("Čerstvé žltohnedé ovocie – jablká, hrušky a čerešne z Považia");

    struct Case
    {
        QString name;
        QString first;
        QString rest;
    } cases[] = {
        {a52, a52, {}},
        {padded, padded, {}}, // fits once trimmed: kept as stored
        {blank40, repeat('a', 39), repeat('b', 13)},
        {noBlank60, noBlank60.left(50), noBlank60.mid(50)},
        {letterAt50, repeat('e', 49), QStringLiteral("ž") + repeat('f', 10)},
        {letterAt49, repeat('e', 48) + QStringLiteral("ž"), repeat('f', 10)},
        {blankAt53, repeat('g', 52), repeat('h', 5)},
        {blankAt36, repeat('i', 35), repeat('j', 30)},
        {diacritics, QStringLiteral("Čerstvé žltohnedé ovocie – jablká, hrušky a"),
         QStringLiteral("čerešne z Považia")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const itemname::WrappedName wrapped = itemname::wrap(c.name);
        EXPECT_EQ(wrapped.first, c.first);
        EXPECT_EQ(wrapped.rest, c.rest);
        // Whenever a name is split, its first part must fit in 52 bytes.
        if (!wrapped.rest.isEmpty()) {
            EXPECT_LE(wrapped.first.toUtf8().size(), 52);
        }
    }
}

} // namespace
