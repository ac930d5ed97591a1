#pragma once

#include "page/pagevalues.h"

class PageImage;
class TfUdaje;

namespace page {

// The logo and signature switches of the options and the hidden holders the
// pictures are loaded into before they are stretched onto the page; without
// a holder the picture is read straight from its file.
struct PagePictureSetup
{
    bool logoPrint = false;
    bool logoPdf = false;
    bool signaturePrint = false;
    bool signaturePdf = false;
    PageImage *logoHolder = nullptr;
    PageImage *signatureHolder = nullptr;
};

// The invoice being edited, read from the main window's controls. Preparing
// a priced row writes "0" into its empty numeric cells in the item grid
// without counting as a change of the invoice.
class EditorPageValues final : public PageValues
{
public:
    EditorPageValues(TfUdaje &window, const PagePictureSetup &pictures);

    QString text(PageText field) const override;
    bool isChecked(PageSwitch which) const override;
    VatRates vatRates() const override;
    CurrencyView currency() const override;
    int itemCount() const override;
    ItemRow item(int row) override;
    QImage logo() override;
    QImage signature() override;

private:
    TfUdaje &m_window;
    PagePictureSetup m_pictures;
};

} // namespace page
