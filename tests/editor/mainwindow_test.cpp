/*
 * Checks the main window as a user meets it on a 1366x768 screen: where it fits, when its form
 * scrolls, its fixed width and its clamped height, and how the item grid takes added height.
 * Further tests cover field length limits, the decimal comma of the rate, which database commands
 * start disabled, and menu mnemonics. The fixture sets a US English default locale before the
 * windows start and restores the saved one after teardown. It also registers the expected message
 * about the missing customer database before calling start. mnemonicOf finds a caption's marked
 * letter, and expectMnemonics applies it recursively to each menu and submenu, checking for
 * duplicates.
 */
#include "editor/TfManual.h"
#include "editor/TfUdaje.h"
#include "page/TfNahlad.h"
#include "platform/comboindex.h"
#include "platform/screenfit.h"
#include "tests/support/apptest.h"
#include "tests/support/qtprinters.h"
#include "tests/support/windows.h"

#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <optional>

namespace {

class MainWindow : public WindowsTest
{
protected:
    // Start::ByTest leaves the start of the windows to SetUp, which calls start only after
    // registering the expected message.
    MainWindow() : WindowsTest({QStringLiteral("Firma")}, Start::ByTest) {}

    void SetUp() override
    {
        // Numbers must not depend on the machine's locale.
        m_savedLocale = QLocale();
        // The saved locale is restored in TearDown, after the base teardown has removed the
        // windows.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        WindowsTest::SetUp();
        // No customer database, so the commands that show one stay disabled.
        dialogs().expectMessage(QStringLiteral("Nenašla sa databáza \"odberateľov\"!"), dialogs::Button::Ok);
        start(StartupWindows::Records::AsFound);
    }
    void TearDown() override
    {
        WindowsTest::TearDown();
        QLocale::setDefault(m_savedLocale);
    }

    QLocale m_savedLocale;
};

// The letter a caption's '&' marks, in lower case; null without one.
QChar mnemonicOf(const QString &caption)
{
    // The loop stops one character before the end, so a trailing '&' marks nothing. For "&&Save
    // &As", the "&&" is skipped and 'a' is returned.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1).toLower();
        ++i; // "&&" is a plain ampersand
    }
    return {};
}

// Each entry of a menu (or of a menu bar) and of its submenus has a
// mnemonic that no other entry of the same menu has.
void expectMnemonics(const QString &where, const QList<QAction *> &entries)
{
    // Maps each letter to the first caption that used it. Each submenu is checked with a map of
    // its own through the recursion, so letters only clash within one menu.
    QHash<QChar, QString> taken;
    for (QAction *entry : entries) {
        if (entry->isSeparator() || !entry->isVisible())
            continue;
        const QString caption = entry->text();
        const QChar letter = mnemonicOf(caption);
        EXPECT_FALSE(letter.isNull()) << where.toStdString() << ": \"" << caption.toStdString() << "\" has none";
        if (!letter.isNull() && taken.contains(letter))
            ADD_FAILURE() << where.toStdString() << ": \"" << caption.toStdString() << "\" and \""
                          << taken.value(letter).toStdString() << "\" share " << QString(letter).toStdString();
        // A null letter is stored too, but the duplicate check skips null letters, so a caption
        // without a mnemonic fails only through the check above.
        taken.insert(letter, caption);
        if (entry->menu())
            expectMnemonics(where + QStringLiteral(" > ") + caption, entry->menu()->actions());
    }
}

// Where the window lies with the title bar and borders a window manager
// adds (the offscreen platform's own frame is thinner).
QRect withAssumedFrame(const QWidget &window)
{
    const QMargins frame(kAssumedBorder, kAssumedTitleBar, kAssumedBorder, kAssumedBorder);
    // The top-left of the frame geometry is kept, and the size is grown by the assumed border and
    // title bar.
    return QRect(window.frameGeometry().topLeft(), window.size().grownBy(frame));
}

TEST_F(MainWindow, OnA1366x768ScreenTheWindowFitsAndTheSupplierPanelScrollsIntoView)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(1366, 768));
    fUdaje->show();
    EXPECT_TRUE(area.contains(withAssumedFrame(*fUdaje))) << "title bar and note row on the screen";
    // The window takes the whole available height: 768 less the assumed title bar and bottom
    // border.
    EXPECT_EQ(fUdaje->height(), 768 - kAssumedTitleBar - kAssumedBorder);

    // The content keeps its design height and scrolls; the window is wider
    // by the scroll bar, which covers nothing of the item grid.
    auto *scroller = fUdaje->findChild<QScrollArea *>(QStringLiteral("contentScroller"));
    ASSERT_NE(scroller, nullptr);
    QScrollBar *bar = scroller->verticalScrollBar();
    // The scroll bar shows only after the layout has settled, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }));
    // The width is the design width of 1015 plus the bar, and the grid's right edge must lie at or
    // left of the bar's left edge.
    EXPECT_EQ(fUdaje->width(), 1015 + bar->width());
    const QRect grid(fUdaje->sgPolozky->mapTo(fUdaje, QPoint(0, 0)), fUdaje->sgPolozky->size());
    EXPECT_LE(grid.right(), bar->mapTo(fUdaje, QPoint(0, 0)).x());

    // Only the form scrolls: the toolbar keeps its place above it.
    const QPoint toolbar = fUdaje->btNova->mapTo(fUdaje, QPoint(0, 0));
    // With zero margins the notes are scrolled fully into view. A bar value above 0 shows the form
    // really scrolled.
    scroller->ensureWidgetVisible(fUdaje->sgPoznamky, 0, 0);
    const QRect notes(fUdaje->sgPoznamky->mapTo(scroller->viewport(), QPoint(0, 0)), fUdaje->sgPoznamky->size());
    EXPECT_TRUE(scroller->viewport()->rect().contains(notes));
    ASSERT_GT(bar->value(), 0);
    for (QToolButton *button : {fUdaje->btNova, fUdaje->btTlac, fUdaje->btExit})
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << button->objectName().toStdString();
    // The toolbar buttons stay whole and at the same place while the form scrolls.
    EXPECT_EQ(fUdaje->btNova->mapTo(fUdaje, QPoint(0, 0)), toolbar);

    // Without the supplier panel everything fits: no scroll bar, design width.
    fUdaje->chbZobrazDod->setChecked(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }));
    EXPECT_EQ(fUdaje->width(), 1015);
}

TEST_F(MainWindow, OnA1366x768ScreenThePreviewFitsAndEscapeClosesIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    fNahlad->show();
    EXPECT_TRUE(area.contains(withAssumedFrame(*fNahlad))) << "toolbar reachable";
    EXPECT_EQ(fNahlad->width(), 800);
    EXPECT_LT(fNahlad->height(), 862);
    // The preview is made active so that the Escape key goes to it.
    QApplication::setActiveWindow(fNahlad);
    QTest::keyClick(fNahlad, Qt::Key_Escape);
    EXPECT_FALSE(fNahlad->isVisible());
}

TEST_F(MainWindow, WidthIsFixedAndHeightStaysWithinLimits)
{
    // The supplier panel hidden, nothing scrolls and the width is the design's.
    fUdaje->chbZobrazDod->setChecked(false);
    fUdaje->show();

    const struct
    {
        QSize asked;
        QSize got;
    } cases[] = {
        {{900, 300}, {1015, 510}},
        {{1200, 1400}, {1015, 1000}},
        {{1015, 700}, {1015, 700}},
    };
    for (const auto &c : cases) {
        fUdaje->resize(c.asked);
        EXPECT_EQ(fUdaje->size(), c.got) << c.asked.width() << "x" << c.asked.height();
    }
}

TEST_F(MainWindow, ItemGridTakesTheHeightGainedAndTheNoteStaysAtTheBottom)
{
    fUdaje->show();
    fUdaje->chbZobrazDod->setChecked(false);
    QWidget *client = fUdaje->pFormular;
    // Resizes to 1015 wide and waits until the form fits within the height and is less than 100
    // below it, that is, until the layout has caught up.
    auto settle = [&](int height) {
        fUdaje->resize(1015, height);
        return QTest::qWaitFor([&] { return client->height() + client->y() <= height &&
                                            client->height() > height - 100; });
    };
    ASSERT_TRUE(settle(600));
    const QRect grid600 = fUdaje->sgPolozky->geometry();
    const int noteGap600 = client->height() - fUdaje->edPoznamka->geometry().bottom();
    const int labelGap600 = client->height() - fUdaje->lblPoznamka->geometry().bottom();
    ASSERT_TRUE(settle(900));
    const QRect grid900 = fUdaje->sgPolozky->geometry();

    EXPECT_EQ(grid900.top(), grid600.top());
    // All 300 of the added height goes to the grid, whose top stays put. The note and its label
    // keep their distance from the bottom.
    EXPECT_EQ(grid900.height() - grid600.height(), 300);
    EXPECT_EQ(client->height() - fUdaje->edPoznamka->geometry().bottom(), noteGap600);
    EXPECT_GT(fUdaje->edPoznamka->geometry().top(), grid900.bottom());
    EXPECT_EQ(client->height() - fUdaje->lblPoznamka->geometry().bottom(), labelGap600);
}

TEST_F(MainWindow, TypingStopsAtTheFieldLimitsWhileTextTheProgramWritesStaysWhole)
{
    const struct
    {
        QLineEdit *edit;
        int maxLength;
    } limits[] = {
        {fUdaje->edFaktura, 12}, {fUdaje->edVariab, 10}, {fUdaje->edKonst, 4},
        {fUdaje->edSpecif, 12}, {fUdaje->edPoznamka, 110},
    };
    for (const auto &l : limits) {
        l.edit->clear();
        // Typing one character more than the limit stops at the limit. setText with three more
        // than the limit keeps all of it, so the limit binds only typing.
        QTest::keyClicks(l.edit, QString(l.maxLength + 1, u'1'));
        EXPECT_EQ(l.edit->text().size(), l.maxLength) << l.edit->objectName().toStdString();
        l.edit->setText(QString(l.maxLength + 3, u'2'));
        EXPECT_EQ(l.edit->text().size(), l.maxLength + 3) << l.edit->objectName().toStdString();
    }
    fUdaje->edMenoOdb->clear();
    QTest::keyClicks(fUdaje->edMenoOdb, QString(200, u'm'));
    EXPECT_EQ(fUdaje->edMenoOdb->text().size(), 200) << "no limit";
}

TEST_F(MainWindow, RateShowsADecimalCommaAndATypedPaymentIsNoItem)
{
    // The rate shows a decimal comma and three decimals even under the US locale, so 1234.5 is
    // shown as 1234,500.
    EXPECT_EQ(fUdaje->edEuro->text(), "30,126");
    fUdaje->edEuro->setValue(1234.5);
    EXPECT_EQ(fUdaje->edEuro->text(), "1234,500");

    EXPECT_EQ(typedItemIndex(*fUdaje->cbPlatba), 0);
    fUdaje->cbPlatba->setCurrentIndex(1);
    EXPECT_EQ(typedItemIndex(*fUdaje->cbPlatba), 1);
    // The typed text is appended to the current "V hotovosti". After Return, the combo box holds
    // text that matches no item, so typedItemIndex gives -1.
    QTest::keyClicks(fUdaje->cbPlatba->lineEdit(), " kartou");
    QTest::keyClick(fUdaje->cbPlatba->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(fUdaje->cbPlatba->currentText(), "V hotovosti kartou");
    EXPECT_EQ(fUdaje->cbPlatba->count(), 2) << "typed text is no new item";
    EXPECT_EQ(typedItemIndex(*fUdaje->cbPlatba), -1);
    // A fresh invoice is not cancelled: the page and the stored invoice read
    // the mark as checked or not.
    EXPECT_FALSE(fUdaje->chbStornoFaktura->isChecked());
}

TEST_F(MainWindow, DatabaseCommandsStartDisabled)
{
    // The fixture's stock database is connected; the two databases without
    // a window yet keep their commands disabled.
    const QSet<QString> disabled{"btDatabaza", "mnFaktury", "btOdberatelia", "mnZoznamOdber"};
    QList<QObject *> commands;
    // Only buttons placed directly in the toolbar's widget count.
    for (QToolButton *button : fUdaje->findChildren<QToolButton *>())
        if (button->parentWidget() == fUdaje->toolbarLayout->parentWidget())
            commands << button;
    for (QAction *menuAction : fUdaje->menuBar()->actions())
        for (QAction *item : menuAction->menu()->actions())
            if (!item->isSeparator())
                commands << item;
    for (QObject *command : commands) {
        // Reading the "enabled" property works the same for QToolButton and QAction.
        const bool enabled = command->property("enabled").toBool();
        EXPECT_EQ(enabled, !disabled.contains(command->objectName()))
            << command->objectName().toStdString();
    }
}

TEST_F(MainWindow, EveryMenuAndMenuItemHasAMnemonicOfItsOwn)
{
    int menuBars = 0;
    // Each top-level window's menu bars are checked, and at least one menu bar must exist.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
            ++menuBars;
            expectMnemonics(window->objectName(), bar->actions());
        }
    }
    EXPECT_GE(menuBars, 1);
}

TEST_F(MainWindow, AltAndALetterOpenAMenuAndALetterRunsItsCommand)
{
    fUdaje->show();
    QApplication::setActiveWindow(fUdaje);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fUdaje));
    // Alt+P must open menuPomoc, and M must run its entry that shows fManual and closes the menu.
    // The waits cover the popup and window showing after the key.
    QTest::keyClick(fUdaje, Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return fUdaje->menuPomoc->isVisible(); }));
    QTest::keyClick(fUdaje->menuPomoc, Qt::Key_M);
    EXPECT_TRUE(QTest::qWaitFor([] { return fManual->isVisible(); }));
    EXPECT_FALSE(fUdaje->menuPomoc->isVisible());
}

} // namespace
