/*
 * Links the main window to the page code: both entries wrap the invoice in EditorPageValues, with
 * picture switches and holders taken from the options and preview windows. One draws onto an image
 * through a canvas scaled by sx, sy and sf, the other prints on a paint device.
 */
#include "editor/editorpage.h"

#include "editor/TfNastavene.h"
#include "editor/TfUdaje.h"
#include "editor/editorpagevalues.h"
#include "page/TfNahlad.h"
#include "page/canvas.h"
#include "page/pageprint.h"
#include "page/pagerenderer.h"

#include <QImage>
#include <QPainter>

namespace {

// The picture switches of the options window, and the preview window's hidden
// images that hold the loaded pictures.
page::PagePictureSetup pictureSetup()
{
    page::PagePictureSetup setup;
    // Either window may be absent; its part of the setup then keeps its defaults.
    if (fNastavene) {
        setup.logoPrint = fNastavene->chbLogoTlac->isChecked();
        setup.logoPdf = fNastavene->chbLogoPDF->isChecked();
        setup.signaturePrint = fNastavene->chbPodpisTlac->isChecked();
        setup.signaturePdf = fNastavene->chbPodpisPDF->isChecked();
    }
    if (fNahlad) {
        setup.logoHolder = fNahlad->iLogo;
        setup.signatureHolder = fNahlad->iPodpis;
    }
    return setup;
}

} // namespace

void drawEditorPage(QImage &image, float sx, float sy, float sf)
{
    page::EditorPageValues values(*fUdaje, pictureSetup());
    const page::PageProfile profile = page::editorPageProfile();
    QPainter painter(&image);
    page::PainterBackend backend(painter);
    page::PageCanvas canvas(backend, {sx, sy, sf});
    page::PageRenderer(canvas, values, profile).draw();
}

void printEditorPage(QPaintDevice &device)
{
    page::EditorPageValues values(*fUdaje, pictureSetup());
    page::printPage(device, values);
}
