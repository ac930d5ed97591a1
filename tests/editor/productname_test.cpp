// One product name in every caption, box title, question and hint of the
// main window.

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/productname.h"
#include "tests/support/qtprinters.h"
#include "tests/support/windows.h"

#include <QDir>
#include <functional>

using dialogs::Button;

namespace {

class ProductName : public WindowsTest
{
protected:
    ProductName() : WindowsTest({QStringLiteral("Firma")}) {}

    // The title and text of the last box shown.
    QString lastBox()
    {
        // Needs at least one box shown; every case that calls it first triggers one.
        const dialogs::Message &box = dialogs().messages().constLast();
        return box.title + QStringLiteral(" | ") + box.text;
    }
};

TEST_F(ProductName, EveryCaptionTitleQuestionAndHintNamesDurnel)
{
    const QString opened = QDir(QStringLiteral(DURNEL_FIXTURES)).filePath(QStringLiteral("invoices/v30.fak"));
    const QString saved = tempPath(QStringLiteral("nova.fak"));
    // Cases run in array order on one window, and each starts from the state that the earlier
    // cases left.
    const struct
    {
        const char *what;
        std::function<QString()> shown;
        QString expected;
    } cases[] = {
        {"caption at start", [] { return fUdaje->windowTitle(); }, "D U R N E L"},
        {"exit hint", [] { return fUdaje->btExit->toolTip(); }, "Ukončí program Durnel."},
        {"exit question",
         [this] {
             // Cancel declines the exit, so the window stays open for the later cases.
             dialogs().answer(Button::Cancel);
             fUdaje->MenuItem8->trigger();
             return lastBox();
         },
         "Durnel | Chcete ukončiť program Durnel?"},
        {"caption of a new invoice",
         [] {
             fUdaje->MenuItem20Click();
             return fUdaje->windowTitle();
         },
         "D U R N E L - Nová faktúra"},
        {"caption of an opened file",
         [this, opened] {
             // answerFile queues the path that the open dialog returns.
             dialogs().answerFile(opened);
             fUdaje->MenuItem2Click();
             return fUdaje->windowTitle();
         },
         "D U R N E L - " + opened},
        {"caption of a saved file",
         [this, saved] {
             // The caption then shows the new path, not the opened one.
             dialogs().answerFile(saved);
             fUdaje->MenuItem4Click();
             return fUdaje->windowTitle();
         },
         "D U R N E L - " + saved},
        {"question before a new invoice",
         [this] {
             fUdaje->sgPolozky->clearCells();
             fUdaje->edFaktura->setText(QStringLiteral("1"));
             // A marked change with no assigned number makes the new-invoice command ask before it
             // discards the invoice. The answers and the empty file result are queued ahead of the
             // boxes and the file dialog it may show, and the expected text is that of the last
             // box.
             gZmena = true;
             gFakAssigned = false;
             dialogs().answer(Button::Yes);
             dialogs().answer(Button::Cancel);
             dialogs().answerFile(QString());
             fUdaje->MenuItem20Click();
             return lastBox();
         },
         "Durnel | Chcete uložiť vytvorenú faktúru do databázy faktúr?"},
        {"question to store the invoice",
         [this] {
             // No declines the store question, so nothing is written.
             dialogs().answer(Button::No);
             fUdaje->btUlozFakDBClick();
             return lastBox();
         },
         "Durnel - potvrdenie | Chcete uložiť \"faktúru\" do zoznamu?"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.shown(), c.expected) << c.what;
    // product::name() gives the same name that the expected texts use.
    EXPECT_EQ(product::name(), "Durnel");
}

} // namespace
