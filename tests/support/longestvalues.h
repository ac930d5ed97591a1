#pragma once

#include <QString>

// The longest value of each kind the windows' edits and grids hold, for the
// tests that check each one shows whole.
namespace longest {

inline const QString kInvoiceNumber = QStringLiteral("202600000001"); // all 12 a number holds
inline const QString kPostcode = QStringLiteral("917 01");
inline const QString kPhone = QStringLiteral("+421 905 123 456");
inline const QString kIco = QStringLiteral("12345678");
inline const QString kDic = QStringLiteral("2021234567");
inline const QString kIcDph = QStringLiteral("SK2021234567");
inline const QString kAccount = QStringLiteral("000019-8742637541");
inline const QString kBankCode = QStringLiteral("1200");
inline const QString kIban = QStringLiteral("SK31 1200 0000 1987 4263 7541");
inline const QString kBic = QStringLiteral("SUBASKBXXXX");
// A name may hold 100 characters, more than any panel or column shows: this
// is a long company name of the kind invoices carry.
inline const QString kName = QStringLiteral("Stavebná spoločnosť Novák, s.r.o.");
inline const QString kStreet = QStringLiteral("Hviezdoslavovo námestie 12/34"); // 29 of the 30 a street holds
inline const QString kCity = QStringLiteral("Nové Mesto nad Váhom");           // all 20 a city holds
inline const QString kBank = QStringLiteral("Všeobecná úverová banka, a.s.");
inline const QString kEmail = QStringLiteral("peter.novak@stavebna-novak.sk");

} // namespace longest
