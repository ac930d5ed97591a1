#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The supplier's identity as its file holds it: 22 texts, one a line.
struct SupplierIdentity
{
    static constexpr int kLines = 22;
    // Line numbers of the file (1-based).
    enum Line {
        Name = 1, Street, Postcode, City, Telephone, CompanyNumber, Mobile, TaxNumber,
        Fax, Email, Bank, Account, BankCode, VatNumber, Web, Note1, Note2, VatStatus,
        Iban, Bic, LogoFile, SignatureFile,
    };

    std::array<QString, kLines> lines;

    QString line(Line number) const { return lines[number - 1]; }
    void setLine(Line number, const QString &text) { lines[number - 1] = text; }
    // Only the exact keyword marks a supplier who is not a VAT payer.
    bool vatNonPayer() const;
};

inline const QString kSupplierNonPayer = QStringLiteral("Neplatca_DPH");
inline const QString kSupplierPayer = QStringLiteral("Platca_DPH");
inline const QString kSupplierFileName = QStringLiteral("dodavatel.ini");

// The first 22 lines in order; missing lines are empty, further lines ignored.
SupplierIdentity supplierFromLines(const QStringList &lines);
// Reads the file by those rules. Throws IoError when it cannot be read.
SupplierIdentity readSupplierFile(const QString &path);
