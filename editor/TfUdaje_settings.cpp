#include "editor/TfUdaje.h"

#include "editor/TfDodavatel.h"
#include "editor/TfInfo.h"
#include "editor/TfManual.h"
#include "editor/TfNastavene.h"
#include "platform/dialogs.h"
#include "platform/errors.h"

#include <QScopeGuard>

namespace {

// A window made for one modal showing: owned by the main window, so it shows
// centred over it, known through its program-wide pointer while shown, and
// freed after.
template <typename Window>
void showOnce(QWidget *owner, Window *&shown)
{
    Window window(owner);
    shown = &window;
    const auto forget = qScopeGuard([&shown] { shown = nullptr; });
    dialogs::execModal(window);
}

} // namespace

void TfUdaje::connectSettings()
{
    guardedConnect(mnOsobUdaj, &QAction::triggered, this, &TfUdaje::MenuItem13Click);
    guardedConnect(mnMoznosti, &QAction::triggered, this, &TfUdaje::mnMoznostiClick);
    guardedConnect(mnManual, &QAction::triggered, this, &TfUdaje::mnManualClick);
    guardedConnect(mnAplikacia, &QAction::triggered, this, &TfUdaje::mnAplikaciaClick);
}

void TfUdaje::MenuItem13Click()
{
    // A new window at each opening: it reads the supplier file afresh.
    showOnce(this, fDodavatel);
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
    showOnce(this, fInfo);
}
