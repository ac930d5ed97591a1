#pragma once

#include "page/pagevalues.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>

#include <functional>
#include <optional>

namespace records {

// The most item rows an invoice page shows; later stored rows are neither
// drawn nor counted.
inline constexpr int kPageItemRows = 30;

// One stored invoice as its page needs it: its FAKTURY row and the first 30
// of its Polozky rows in the order they were stored.
struct StoredInvoice
{
    QSqlRecord invoice;  // empty for an empty register
    QList<QSqlRecord> items;
};

// The numbers of a stored priced item row (Pocet, Cena_MJ, DPH, Zaloha,
// ZLAVA) as its page prices them: the rate and the discount in whole
// percent, as the page shows them; no rate for a supplier who is not a VAT
// payer.
page::PricedItem storedPricedItem(const QSqlRecord &item, bool nonPayer);

// Reads the invoice with this key from the register; with no key (an empty
// register) the invoice is empty. Throws DatabaseError.
StoredInvoice readStoredInvoice(const QSqlDatabase &db, std::optional<qint64> invoiceId);

// The page of a stored invoice: every value from the register's rows, with
// the stored supplier, dates in the short date format and the stored VAT
// rates; an empty column reads as an empty text, 0 or the date 0
// (30. 12. 1899). The pictures are today's, from the callbacks.
class StoredInvoicePageValues final : public page::PageValues
{
public:
    using PictureSource = std::function<QImage()>;

    StoredInvoicePageValues(StoredInvoice invoice, QStringList currencyCodes, PictureSource logo,
                            PictureSource signature);

    QString text(page::PageText field) const override;
    bool isChecked(page::PageSwitch which) const override;
    page::VatRates vatRates() const override;
    page::CurrencyView currency() const override;
    int itemCount() const override;
    page::ItemRow item(int row) override;
    QImage logo() override;
    QImage signature() override;

private:
    QVariant column(const char *name) const;
    qint64 integer(const char *name) const;
    QString dateText(const char *name) const;

    StoredInvoice m_invoice;
    QStringList m_currencyCodes;
    PictureSource m_logo;
    PictureSource m_signature;
};

} // namespace records
