#pragma once

#include "editor/supplierfile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <array>

// The supplier file's lines and the controls that show them. The main
// window and the supplier window name these controls alike, so one table
// serves both: lines 1-15, 19 and 20 in edits, 16 and 17 in the two cells of
// sgPoznamky, 18 in chbNeDph. The picture paths (21, 22) have no such
// control and each window keeps them its own way.
struct SupplierEdit
{
    SupplierIdentity::Line line;
    QLineEdit *edit;
};

template <typename Window>
std::array<SupplierEdit, 17> supplierEdits(const Window &w)
{
    using L = SupplierIdentity;
    return {{
        {L::Name, w.edDodavatel}, {L::Street, w.edUlicaDod}, {L::Postcode, w.edPscDod},
        {L::City, w.edMestoDod}, {L::Telephone, w.edTelDod}, {L::CompanyNumber, w.edIcoDod},
        {L::Mobile, w.edMobilDod}, {L::TaxNumber, w.edDicDod}, {L::Fax, w.edFaxDod},
        {L::Email, w.edMailDod}, {L::Bank, w.edBankaDod}, {L::Account, w.edUcetDod},
        {L::BankCode, w.edKodDod}, {L::VatNumber, w.edIcdphDod}, {L::Web, w.edWebDod},
        {L::Iban, w.edIbanDod}, {L::Bic, w.edSwiftDod},
    }};
}

// Sets the window's supplier controls from the identity (all but the
// picture paths).
template <typename Window>
void showSupplier(Window &w, const SupplierIdentity &supplier)
{
    for (const SupplierEdit &field : supplierEdits(w))
        field.edit->setText(supplier.line(field.line));
    w.sgPoznamky->setCells(0, 0, supplier.line(SupplierIdentity::Note1));
    w.sgPoznamky->setCells(0, 1, supplier.line(SupplierIdentity::Note2));
    w.chbNeDph->setChecked(supplier.vatNonPayer());
}

// The identity the window's supplier controls hold; the picture paths are
// left empty.
template <typename Window>
SupplierIdentity shownSupplier(const Window &w)
{
    SupplierIdentity supplier;
    for (const SupplierEdit &field : supplierEdits(w))
        supplier.setLine(field.line, field.edit->text());
    supplier.setLine(SupplierIdentity::Note1, w.sgPoznamky->cells(0, 0));
    supplier.setLine(SupplierIdentity::Note2, w.sgPoznamky->cells(0, 1));
    supplier.setLine(SupplierIdentity::VatStatus, w.chbNeDph->isChecked() ? kSupplierNonPayer : kSupplierPayer);
    return supplier;
}
