#include "editor/startup.h"

#include "editor/TfUdaje.h"

// The order is the program's: main window, register, stock, customer list,
// manual, preview, options. Each window's creation may rely on the ones
// before it (the options window pushes its presets into the main window).
void createStartupWindows()
{
    fUdaje = new TfUdaje;
}

// Reverse order of creation.
void destroyStartupWindows()
{
    delete fUdaje;
    fUdaje = nullptr;
}
