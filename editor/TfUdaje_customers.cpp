/*
 * Wires the customer buttons and menu entries to the customer list window: one pair shows it, the
 * others run its new-database and connect-database commands through run and runGuarded.
 */
#include "editor/TfUdaje.h"

#include "platform/errors.h"
#include "records/TfZoznam.h"

namespace {

// The customer list's commands may fail on a file; the error is reported at
// the slot boundary.
void run(void (TfZoznam::*command)())
{
    // While no list window exists, these commands do nothing.
    if (!fZoznam)
        return;
    runGuarded([command] { (fZoznam->*command)(); });
}

} // namespace

void TfUdaje::connectCustomers()
{
    connect(btOdberatelia, &QAbstractButton::clicked, this, &TfUdaje::btOdberateliaClick);
    connect(mnZoznamOdber, &QAction::triggered, this, &TfUdaje::btOdberateliaClick);
    connect(mnNovaDBodberatel, &QAction::triggered, this, &TfUdaje::mnNovaDBodberatelClick);
    connect(mnPripojDBodberatel, &QAction::triggered, this, &TfUdaje::mnPripojDBodberatelClick);
}

void TfUdaje::btOdberateliaClick()
{
    if (!fZoznam)
        return;
    // showNormal also restores a minimized list; raise and activateWindow then bring it to the
    // front.
    fZoznam->showNormal();
    fZoznam->raise();
    fZoznam->activateWindow();
}

void TfUdaje::mnNovaDBodberatelClick()
{
    run(&TfZoznam::btNovaOdberatelClick);
}

void TfUdaje::mnPripojDBodberatelClick()
{
    run(&TfZoznam::btPripojDatClick);
}
