/*
 * Drives the help windows through the main window's menu actions. The manual is shown, hidden and
 * shown again as a single non-modal window. The About box opens modally and is freed after each
 * use. The fixture passes a company name to WindowsTest. The helper counts visible manual windows
 * among all top-level widgets, so a second copy would be caught.
 */
#include "editor/TfInfo.h"
#include "editor/TfManual.h"
#include "editor/TfUdaje.h"
#include "tests/support/apptest.h"
#include "tests/support/windows.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

class HelpWindowsTest : public WindowsTest
{
protected:
    HelpWindowsTest() : WindowsTest({QStringLiteral("Firma")}) {}
};

int visibleManuals()
{
    int count = 0;
    // Adds the boolean as 0 or 1, so a widget counts only if it is a TfManual and is shown.
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<TfManual *>(widget) && widget->isVisible();
    return count;
}

} // namespace

TEST_F(HelpWindowsTest, ManualOpenedTwiceIsOneWindowAndKeepsItsPlace)
{
    ASSERT_FALSE(fManual->isVisible());
    fUdaje->mnManual->trigger();
    EXPECT_TRUE(fManual->isVisible());
    EXPECT_FALSE(fManual->isModal());

    fManual->showMinimized();
    fUdaje->mnManual->trigger();
    EXPECT_EQ(visibleManuals(), 1);
    EXPECT_FALSE(fManual->isMinimized());

    QScrollBar *scroll = fManual->mManual->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 1); // the text is longer than the area
    // One short of the maximum makes the check below fail both if reopening scrolls back to the
    // top and if it jumps to the end; the assertion above keeps this value above 0.
    scroll->setValue(scroll->maximum() - 1);
    fManual->btExit->click();
    EXPECT_FALSE(fManual->isVisible());
    fUdaje->mnManual->trigger();
    EXPECT_EQ(visibleManuals(), 1);
    EXPECT_EQ(scroll->value(), scroll->maximum() - 1);
}

TEST_F(HelpWindowsTest, ManualTextHasItsSectionsAndCannotBeTypedInto)
{
    const QString text = fManual->mManual->toPlainText();
    EXPECT_TRUE(text.startsWith("MANUÁL (návod k obsluhe)\n---"));
    qsizetype last = 0;
    for (const char *heading : {"1.)  OSOBNÉ ÚDAJE", "2.)  DATABÁZY ODBERATEĽOV A POLOŽIEK",
                                "3.)  POLOŽKY FAKTÚRY", "4.)  ZOBRAZENIE A TLAČ", "5.)  ULOŽENIE FAKTURY",
                                "6.)  INFO"}) {
        // A missing heading gives -1, which fails the check against the previous position, as a
        // heading out of order does too.
        const qsizetype at = text.indexOf(QString::fromUtf8(heading));
        EXPECT_GT(at, last) << heading;
        last = at;
    }

    // Shown first so the focus and the typed keys reach the text.
    fManual->showManual();
    fManual->mManual->setFocus();
    QTest::keyClicks(fManual->mManual, "abc");
    EXPECT_EQ(fManual->mManual->toPlainText(), text);
}

TEST_F(HelpWindowsTest, EachAboutIsANewModalBoxClosedByItsButton)
{
    for (int i = 0; i < 3; ++i) {
        // Starts as Rejected so the check below also fails if the modal handler never ran.
        int result = QDialog::Rejected;
        dialogs().onModal([&result](QDialog &dialog) {
            EXPECT_EQ(&dialog, fInfo);
            EXPECT_EQ(dialog.parent(), fUdaje);
            EXPECT_EQ(dialog.windowTitle(), "O aplikácii...");
            EXPECT_EQ(fInfo->Label1->text(), "D u r n e l");
            fInfo->btExit->click();
            EXPECT_FALSE(dialog.isVisible());
            result = dialog.result();
            return result;
        });
        fUdaje->mnAplikacia->trigger();
        EXPECT_EQ(result, QDialog::Accepted);
        // With fInfo null and no TfInfo left under the main window, each round builds and frees
        // its own box.
        EXPECT_EQ(fInfo, nullptr);
        EXPECT_TRUE(fUdaje->findChildren<TfInfo *>().isEmpty()) << "freed after its showing";
    }
}
