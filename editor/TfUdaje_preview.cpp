/*
 * Wires the preview button and menu item to one handler that commits open edits, checks the
 * invoice, draws it unscaled and shows the preview window on top at 100% zoom with both zoom
 * buttons enabled.
 */
#include "editor/TfUdaje.h"

#include "page/TfNahlad.h"
#include "platform/errors.h"
#include "platform/openedits.h"

void TfUdaje::connectPreview()
{
    guardedConnect(dtVytvor, &QAbstractButton::clicked, this, &TfUdaje::dtVytvorClick);
    guardedConnect(mnZobraz, &QAction::triggered, this, &TfUdaje::dtVytvorClick);
}

void TfUdaje::dtVytvorClick()
{
    commitOpenEdits(*this);
    if (!kontrola())
        return;
    fNahlad->paintSampleQr();
    KresliFakturu(1.0f, 1.0f, 1.0f);
    fNahlad->Panel1->show();
    fNahlad->edZoom->setText(QStringLiteral("100%"));
    gZoom = 1.0;
    fNahlad->tbtnZvacsi->setEnabled(true);
    fNahlad->tbtnZmensi->setEnabled(true);
    fNahlad->showOnTop();
}
