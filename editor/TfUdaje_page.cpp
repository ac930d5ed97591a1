/*
 * Draws the invoice on a fresh preview page at the given scales, then repaints.
 */
#include "editor/TfUdaje.h"

#include "editor/editorpage.h"
#include "page/TfNahlad.h"

void TfUdaje::KresliFakturu(float sx, float sy, float sf)
{
    drawEditorPage(fNahlad->freshPage(sx, sy), sx, sy, sf);
    fNahlad->Platno->update();
}
