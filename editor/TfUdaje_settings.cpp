#include "editor/TfUdaje.h"

#include "editor/TfDodavatel.h"
#include "editor/TfInfo.h"
#include "editor/TfManual.h"
#include "editor/TfNastavene.h"
#include "platform/dialogs.h"
#include "platform/errors.h"

void TfUdaje::connectSettings()
{
    guardedConnect(mnOsobUdaj, &QAction::triggered, this, &TfUdaje::MenuItem13Click);
    guardedConnect(mnMoznosti, &QAction::triggered, this, &TfUdaje::mnMoznostiClick);
    guardedConnect(mnManual, &QAction::triggered, this, &TfUdaje::mnManualClick);
    guardedConnect(mnAplikacia, &QAction::triggered, this, &TfUdaje::mnAplikaciaClick);
}

void TfUdaje::MenuItem13Click()
{
    // A new window at each opening, owned by this one; the closed ones stay
    // hidden until the program ends.
    fDodavatel = new TfDodavatel(this);
    dialogs::execModal(*fDodavatel);
}

void TfUdaje::mnMoznostiClick()
{
    dialogs::execModal(*fNastavene);
}

void TfUdaje::mnManualClick()
{
    fManual->showManual();
}

void TfUdaje::mnAplikaciaClick()
{
    fInfo = new TfInfo(this);
    dialogs::execModal(*fInfo);
}
