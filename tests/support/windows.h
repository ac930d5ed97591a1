#pragma once

#include "editor/startup.h"

// Creates the start-up windows as the program does and deletes them at the
// end of the scope. Queue the dialog answers start-up needs (the welcome
// message on an empty data folder) before constructing it.
class StartupWindows
{
public:
    StartupWindows() { createStartupWindows(); }
    ~StartupWindows() { destroyStartupWindows(); }
    StartupWindows(const StartupWindows &) = delete;
    StartupWindows &operator=(const StartupWindows &) = delete;
};
