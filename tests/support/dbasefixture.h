#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Writes small dBASE IV tables for the import tests with the dBASE library,
// then sets the language driver byte, as the previous version's files have.
namespace dbasefixture {

struct Field
{
    const char *name;
    char type; // 'C', 'N', 'M', ...
    int width;
    int decimals = 0;
};

inline constexpr quint8 kCp852 = 0x64;
inline constexpr quint8 kCp1250 = 0xC8;

// Writes a table; each row holds one text per field (numbers as text), the
// texts converted from UTF-8 to the code page. A row whose first value is
// "*deleted*" is written marked deleted, with the rest of its values.
void write(const QString &path, const QList<Field> &fields, const QList<QStringList> &rows, const char *codePage,
           quint8 languageDriver);

// The old customer table: rows of MENO, ULICA, MESTO, PSC, TELEFON, FAX,
// MOBIL, EMAIL, ICO, DIC, BANKA, UCET, KOD, WEB, ICDPH (CISLO is numbered).
void writeOldCustomers(const QString &path, const QList<QStringList> &rows, const char *codePage = "CP852",
                       quint8 languageDriver = kCp852);
// A customer row with only its name.
QStringList oldCustomer(const QString &name);

// The old item table: rows of CISLO, NAZOV, MJ, CENA, DPH.
void writeOldItems(const QString &path, const QList<QStringList> &rows, const char *codePage = "CP1250",
                   quint8 languageDriver = kCp1250);

// The file's bytes, to damage them in a test.
QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

} // namespace dbasefixture
