/*
 * Sets the printed page's scale from the printable area and draws it with the printed profile.
 * printPage draws the whole page into a recording first, then opens the painter and replays the
 * calls onto the device.
 */
#include "page/pageprint.h"

#include "page/pageprofile.h"
#include "page/pagerenderer.h"
#include "page/pagevalues.h"
#include "platform/errors.h"

#include <QPaintDevice>
#include <QPainter>

namespace page {

// For example, a printable area of 4800 x 6600 pixels gives sx 6.4 and sy 6.0; the font scale
// stays 1.
PageScale printedPageScale(QSize printableArea)
{
    // Divided in double precision, kept in single precision.
    const auto sx = static_cast<float>(printableArea.width() / 750.0);
    const auto sy = static_cast<float>(printableArea.height() / 1100.0);
    return {sx, sy, 1.0f};
}

void drawPrintedPage(CanvasBackend &backend, PageValues &values, QSize printableArea)
{
    PageCanvas canvas(backend, printedPageScale(printableArea));
    const PageProfile profile = printedPageProfile();
    PageRenderer(canvas, values, profile).draw();
}

void printPage(QPaintDevice &device, PageValues &values)
{
    const QSize printableArea(device.width(), device.height());
    // Any exception from the page's values comes from this step, while no painter is open on the
    // device yet.
    RecordingBackend page;
    drawPrintedPage(page, values, printableArea);

    QPainter painter;
    if (!painter.begin(&device))
        throw IoError(QStringLiteral("Tlač faktúry sa nepodarilo spustiť."));
    // Font sizes become pixels at the device's logical vertical resolution rather than the
    // screen's 96 dpi.
    PainterBackend backend(painter, device.logicalDpiY());
    replay(page.calls(), backend);
    if (!painter.end())
        throw IoError(QStringLiteral("Tlač faktúry sa nepodarilo dokončiť."));
}

} // namespace page
