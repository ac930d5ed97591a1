#pragma once

#include "page/canvas.h"

#include <QSize>

class QPaintDevice;

namespace page {

class PageValues;

// Scale of the printed page on a printable area of the given size in device
// pixels: the design width 750 fills the width, 1100 the height; font sizes
// are the nominal points of the layout, held by the canvas to what the
// screen page's fonts take at that scale (a narrow printable area).
PageScale printedPageScale(QSize printableArea);

// Draws the printed page onto backend for a printable area of that size.
void drawPrintedPage(CanvasBackend &backend, PageValues &values, QSize printableArea);

// Prints one page on device (a printer set up by the print dialog, or any
// paged device). The page is drawn in full before the job starts, so an
// error in the invoice's data (a cell that is not a number, a picture that
// cannot be read) throws before anything reaches the printer. Throws IoError
// when the device refuses the job.
void printPage(QPaintDevice &device, PageValues &values);

} // namespace page
