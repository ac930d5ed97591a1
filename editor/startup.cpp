#include "editor/startup.h"

#include "editor/TfUdaje.h"

// Order matters: each window's creation may rely on the ones before it.
void createStartupWindows()
{
    fUdaje = new TfUdaje;
}

void destroyStartupWindows()
{
    delete fUdaje;
    fUdaje = nullptr;
}
