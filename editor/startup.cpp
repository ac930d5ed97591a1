#include "editor/startup.h"

#include "editor/TfUdaje.h"
#include "page/TfNahlad.h"

// Order matters: each window's creation may rely on the ones before it.
void createStartupWindows()
{
    fUdaje = new TfUdaje;
    fNahlad = new TfNahlad;
}

void destroyStartupWindows()
{
    delete fNahlad;
    fNahlad = nullptr;
    delete fUdaje;
    fUdaje = nullptr;
}
