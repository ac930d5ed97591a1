/*
 * Draws a stored invoice into the shared preview window: the sample QR code is painted first, then
 * a StoredInvoicePageValues built from the register and the editor's settings feeds a PageRenderer
 * through a painter on a fresh page, and the window is repainted and shown.
 */
#include "records/register/storedinvoicepreview.h"

#include "editor/TfNastavene.h"
#include "editor/invoicestate.h"
#include "page/TfNahlad.h"
#include "page/canvas.h"
#include "page/pagepictures.h"
#include "page/pagerenderer.h"
#include "records/register/storedinvoicepage.h"

#include <QCheckBox>
#include <QPainter>

namespace {

// Today's picture, loaded into its holder in the preview as the editor's page does.
records::StoredInvoicePageValues::PictureSource picture(const QCheckBox *printSwitch, const QString &path,
                                                        PageImage *holder)
{
    // The print switch is read when the source is made, not when it is called; a missing switch
    // counts as off.
    return [on = printSwitch && printSwitch->isChecked(), path, holder] {
        QImage image = page::loadPagePicture(on, path);
        // Only a loaded picture replaces the holder's image; a null one leaves the holder as it
        // was.
        if (holder && !image.isNull())
            holder->setImage(image);
        return image;
    };
}

} // namespace

void showStoredInvoicePage(const QSqlDatabase &db, std::optional<qint64> invoiceId)
{
    fNahlad->paintSampleQr();
    records::StoredInvoicePageValues values(
        records::readStoredInvoice(db, invoiceId), gMeny,
        picture(fNastavene ? fNastavene->chbLogoTlac : nullptr, gLogoFile, fNahlad->iLogo),
        picture(fNastavene ? fNastavene->chbPodpisTlac : nullptr, gPodpisFile, fNahlad->iPodpis));
    {
        // The painter lives only in this block, so it has ended before the canvas is updated and
        // the window shown.
        QPainter painter(&fNahlad->freshPage(1.0f, 1.0f));
        page::PainterBackend backend(painter);
        page::PageCanvas canvas(backend, {});
        const page::PageProfile profile = page::editorPageProfile();
        page::PageRenderer(canvas, values, profile).draw();
    }
    fNahlad->Platno->update();
    fNahlad->showWithoutToolbar();
}
