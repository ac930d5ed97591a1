#include "editor/TfUdaje.h"

#include "editor/editorpage.h"
#include "page/TfNahlad.h"

#include <cmath>

namespace {

// A design length in pixels: the product in single precision, rounded half to even.
int scaled(int units, float scale)
{
    return static_cast<int>(std::nearbyint(static_cast<float>(units) * scale));
}

} // namespace

void TfUdaje::KresliFakturu(float sx, float sy, float sf)
{
    PageImage *platno = fNahlad->Platno;
    platno->resize(scaled(760, sx), scaled(1100, sy));
    // A fresh bitmap of the new size: nothing of an earlier drawing survives.
    platno->clearPicture();
    QImage &canvas = platno->canvas();
    canvas.fill(Qt::white);
    drawEditorPage(canvas, sx, sy, sf);
    platno->update();
}
