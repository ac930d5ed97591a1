#include "editor/TfUdaje.h"

#include "platform/dialogs.h"
#include "platform/errors.h"

#include <QPrinter>

void TfUdaje::connectPrinter()
{
    guardedConnect(mnStrana, &QAction::triggered, this, &TfUdaje::mnStranaClick);
    guardedConnect(mnNastavTlac, &QAction::triggered, this, &TfUdaje::mnNastavTlacClick);
}

QPrinter &TfUdaje::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

// The page setup is shown for the user's sake; the page is always laid out
// on the printer's own page, so none of its values is read back.
void TfUdaje::mnStranaClick()
{
    dialogs::pageSetup(printer(), QString());
}

void TfUdaje::mnNastavTlacClick()
{
    dialogs::printerSetup(printer(), QStringLiteral("Nastavenie tlačiarne"));
}
