#include "editor/TfUdaje.h"

#include "editor/invoicestate.h"
#include "platform/dialogs.h"
#include "platform/errors.h"

#include <algorithm>

// Steps that printing and the PDF export share: the store into the register
// before the invoice leaves the program, the stock write-off check and the
// issue state afterwards.

void TfUdaje::connectOutput()
{
    guardedConnect(btTlac, &QAbstractButton::clicked, this, &TfUdaje::btTlacClick);
    guardedConnect(mnTlac, &QAction::triggered, this, &TfUdaje::btTlacClick);
    guardedConnect(btPdf, &QAbstractButton::clicked, this, &TfUdaje::btPdfClick);
    guardedConnect(mnPDF, &QAction::triggered, this, &TfUdaje::btPdfClick);
}

bool TfUdaje::KontrolaOdpisu()
{
    // Without a stock there is nothing to write off; the command goes on.
    return stockWriteOffCheck ? stockWriteOffCheck() : true;
}

bool TfUdaje::storeBeforeOutput(const QString &title)
{
    if (gVDatabaze && !gZmena)
        return true;
    if (storeInRegister()) {
        rememberSavedNumber();
        return true;
    }
    dialogs::message(title, QStringLiteral("Faktúra nebola uložená. Odpis skladových položiek sa nevykoná."),
                     dialogs::Icon::Information, int(dialogs::Button::Ok));
    return false;
}

bool TfUdaje::writeOffBeforeOutput(std::initializer_list<int> checkedStates, const QString &title,
                                   dialogs::Icon icon)
{
    const bool due = !chbZalohova->isChecked()
        && std::find(checkedStates.begin(), checkedStates.end(), int(gStavFaktury)) != checkedStates.end();
    if (!due || KontrolaOdpisu())
        return true;
    dialogs::message(title, QStringLiteral("Chyba pri odpise skladových položiek! Vykonavanie zastavené."), icon,
                     int(dialogs::Button::Ok));
    return false;
}

void TfUdaje::markIssued(bool inRegister)
{
    // A cancelled or paid invoice keeps its state.
    if (gStavFaktury < 2)
        gStavFaktury = 1;
    if (gVystavena < 2)
        gVystavena = 1;
    if (inRegister && recordIssueInRegister)
        recordIssueInRegister(edFaktura->text(), gVystavena);
}
