#pragma once

// Creates the windows that live from start-up to shut-down, in the order
// the program needs them; the first is the main window fUdaje.
void createStartupWindows();
// Deletes them in reverse order and clears their pointers.
void destroyStartupWindows();
