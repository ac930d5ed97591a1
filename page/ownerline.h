#pragma once

#include <QString>

// Fixed texts of the installation shown in the page's footer.
namespace page {

// The origin text the register writes into its information table. An
// upgraded register holds at most 10 characters of it.
inline QString originText()
{
    return QStringLiteral("Durnel 3.0");
}

// The owner line: the installation's owner and the origin text.
inline QString ownerLine()
{
    return QStringLiteral("Licencovaná verzia") + QStringLiteral(", ") + originText();
}

// The program's mark, right-aligned at the foot of the page.
inline QString footerText()
{
    return QStringLiteral("Spracované programom Durnel 3.0");
}

} // namespace page
