#include "page/editorpage.h"

#include <QImage>

// Temporary: draws nothing until the page renderer lands.
void drawEditorPage(QImage &, float, float, float)
{
}
