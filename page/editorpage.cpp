#include "page/editorpage.h"

#include "editor/TfUdaje.h"
#include "page/canvas.h"
#include "page/editorpagevalues.h"
#include "page/pagerenderer.h"

#include <QImage>
#include <QPainter>

namespace {

// The picture switches live in the options window and the holders in the
// preview window; until those windows are part of the program the page is
// drawn without pictures.
page::PagePictureSetup pictureSetup()
{
    return {};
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
