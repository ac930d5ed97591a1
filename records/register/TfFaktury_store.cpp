// Storing the main window's invoice in the register and loading a stored
// invoice back into the main window.

#include "records/register/TfFaktury.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/openedits.h"
#include "platform/stringgrid.h"
#include "records/register/mainwindowinvoice.h"

#include <QSqlTableModel>

namespace {

// Asks whether to overwrite the invoice already listed under this number and returns true on yes;
// uloz_DB hands it to the store through its context.
bool confirmOverwrite(const QString &number)
{
    return dialogs::confirm(QStringLiteral("FAKTÚRY"),
                            QStringLiteral("Faktúra číslo ") + number + QStringLiteral(" sa v zozname už nachádza. Chcete ju prepísať?"));
}

} // namespace

// Before anything is written, the open cell is committed, the main window's own check runs and
// pending overview edits are posted. A missing connection, a failed check, a refused post, an
// AppError or a declined store each return false with the register unchanged.
bool TfFaktury::uloz_DB()
{
    if (!isConnected()) {
        dialogs::message(QString(), QStringLiteral("Nie je pripojená databáza vystavených faktúr!"), dialogs::Icon::Warning,
                         int(dialogs::Button::Ok));
        return false;
    }
    // A cell still being typed in belongs to the invoice.
    commitOpenEdits(*fUdaje);
    if (!fUdaje->kontrola())
        return false;
    // Edits pending in the overview panel go first: the store may rewrite
    // the same row.
    if (m_editing && !post())
        return false;

    invoiceregister::StoreContext context;
    context.order = sortOrder();
    // Only an invoice known to be in the register (gVDatabaze) with a remembered row passes that
    // row; otherwise storedAs keeps its default.
    if (gVDatabaze && m_invoiceId != 0)
        context.storedAs = m_invoiceId;
    context.confirmOverwrite = confirmOverwrite;
    context.movements = m_movements;
    invoiceregister::StoreOutcome outcome;
    try {
        const invoiceregister::InvoiceRecord record = invoiceregister::convert(mainwindowinvoice::read(*fUdaje));
        outcome = invoiceregister::store(m_connection.db(), record, context);
    } catch (const AppError &error) {
        // Nothing of the invoice was written.
        reportError(error);
        return false;
    }
    // A declined store returns before m_invoiceId, gVDatabaze or the list are touched.
    if (outcome.result == invoiceregister::StoreResult::Declined)
        return false;
    // Only the Stored result marks the invoice as being in the register; any other accepted result
    // still takes the returned row below.
    if (outcome.result == invoiceregister::StoreResult::Stored)
        gVDatabaze = true;
    m_invoiceId = outcome.id;
    // The list is read again standing on the stored row, which its new values may have moved.
    reloadList(outcome.id);
    if (outcome.stockLeftOut)
        stockNotUpdated(fUdaje->edFaktura->text());
    return true;
}

void TfFaktury::stockNotUpdated(const QString &number)
{
    const QString why = m_movements ? m_movements->whyNoStock() : QStringLiteral("Nie je pripojená databáza skladu.");
    dialogs::message(QStringLiteral("FAKTÚRY"),
                     QStringLiteral("Faktúra číslo %1 je uložená, ale sklad sa nezmenil: pohyby jej tovarových položiek "
                                    "sa nezapísali.\n%2\nPo pripojení databázy skladu uložte faktúru znova, pohyby sa "
                                    "zapíšu podľa jej položiek.")
                         .arg(number, why),
                     dialogs::Icon::Warning, int(dialogs::Button::Ok));
}

// Finds the row through the same lookup the store uses, given m_invoiceId. Returns quietly when no
// row is found or setIssueState reports false; a DatabaseError is reported with the invoice's
// number in front.
void TfFaktury::recordIssueState(const QString &number, int state)
{
    if (!isConnected())
        return;
    try {
        // The invoice the store found under this number.
        const std::optional<qint64> id = invoiceregister::findOwnRow(m_connection.db(), number, sortOrder(), m_invoiceId);
        if (!id || !invoiceregister::setIssueState(m_connection.db(), *id, state))
            return;
    } catch (const DatabaseError &error) {
        reportError(DatabaseError(QStringLiteral("Stav faktúry číslo %1 sa do zoznamu faktúr nezapísal.\n").arg(number)
                                  + error.message()));
        return;
    }
    // Edits pending in the overview panel stay; the list shows the state
    // when they are posted.
    if (!m_editing)
        reloadList(m_currentId);
}

// Does nothing without a current invoice; afterwards the list is read again so it shows the new
// amounts.
void TfFaktury::prepocitajFakturu()
{
    if (m_currentId == 0)
        return;
    invoiceregister::recalculate(m_connection.db(), m_currentId);
    reloadList(m_currentId);
}

void TfFaktury::btVyberClick()
{
    // An empty register has no invoice to load.
    if (!isConnected() || m_currentId == 0)
        return;
    if (m_editing && !post())
        return;
    // Kept before any save, because saving reloads the list and can change m_currentId.
    const qint64 chosen = m_currentId;
    if (gZmena) {
        const dialogs::Button answer = dialogs::message(
            QStringLiteral("FAKTURY - potvrdenie"),
            QStringLiteral("Chystáte sa prepísať vytvorené dáta faktúry. Uložiť vytvorenú faktúru?"), dialogs::Icon::Warning,
            int(dialogs::Button::Yes) | int(dialogs::Button::No) | int(dialogs::Button::Cancel));
        // Cancel, or closing the dialog, stops the load.
        if (answer != dialogs::Button::Yes && answer != dialogs::Button::No)
            return;
        if (answer == dialogs::Button::Yes) {
            // An invoice tied to a file (gFakAssigned) is saved there instead of the register, and
            // the tie is dropped.
            if (gFakAssigned) {
                fUdaje->uloz();
                gFakAssigned = false;
            } else if (gVDatabaze) {
                if (!uloz_DB())
                    return;
            } else if (dialogs::confirm(QStringLiteral("Durnel - potvrdenie"),
                                        QStringLiteral("Chcete uložiť vytvorenú faktúru do databázy faktúr?"))) {
                if (!uloz_DB())
                    return;
            } else {
                // Abandoning the file dialog saves nothing; the load goes on.
                fUdaje->saveToChosenFile();
            }
            // The save may have moved the register to another row.
            goTo(chosen);
        }
    }
    // The loaded invoice is tied to no file, whether or not anything was saved first.
    gFakAssigned = false;

    const invoiceregister::LoadedInvoice invoice = invoiceregister::load(m_connection.db(), chosen);
    fUdaje->sgPolozky->clearCells();
    // The flags are cleared for rows 1 through kRows, matching the grid just emptied.
    for (int row = 1; row <= itemgrid::kRows; ++row)
        gRowFlag[row] = 0;
    fUdaje->setWindowTitle(QStringLiteral("F A K T Ú R A  č.") + invoice.value("DOKLAD") + QStringLiteral(" - ")
                           + invoice.value("Meno_odb"));
    // The state that apply returns sets both the issued flag and the invoice state. The main
    // window then counts as unchanged and tied to the chosen row.
    const int state = mainwindowinvoice::apply(*fUdaje, invoice);
    gVystavena = std::uint8_t(state);
    gStavFaktury = std::uint8_t(state);
    gVDatabaze = true;
    m_invoiceId = chosen;
    gZmena = false;
    hide();
}
