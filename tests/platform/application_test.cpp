/*
 * Tests the Application event loop and the Slovak translation. An exception thrown from a queued
 * handler must be reported as an error box, and events queued after it must still run.
 * installSlovakTranslation must add its translators only once and translate both Qt's texts and
 * the texts Qt's catalogue lacks. The printer properties window opened from the printer setup must
 * show Slovak only. The AppTest fixture supplies dialogs(), whose answers are queued before the
 * code that asks runs.
 */
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "tests/support/apptest.h"

#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace {

using ApplicationEvents = AppTest;

TEST_F(ApplicationEvents, ExceptionInHandlerIsReportedAndTheLoopGoesOn)
{
    ASSERT_NE(qobject_cast<Application *>(QCoreApplication::instance()), nullptr);
    // One queued answer for each of the two error boxes the throwing handlers are expected to
    // raise.
    dialogs().answer(dialogs::Button::Ok);
    dialogs().answer(dialogs::Button::Ok);

    QEventLoop loop;
    bool laterEventRan = false;
    // Zero-delay timers fire in the order they were queued: both throwing handlers run before the
    // one that quits the loop.
    QTimer::singleShot(0, [] { throw IoError(QStringLiteral("Súbor x sa nepodarilo zapísať: plný disk")); });
    QTimer::singleShot(0, [] { throw 42; });
    QTimer::singleShot(0, [&] {
        laterEventRan = true;
        loop.quit();
    });
    // If the third handler never runs, this five-second timer still ends the loop, so the test
    // fails instead of hanging.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_TRUE(laterEventRan);
    ASSERT_EQ(dialogs().messages().size(), 2);
    EXPECT_EQ(dialogs().messages().at(0), errorBox(QStringLiteral("Súbor x sa nepodarilo zapísať: plný disk")));
    // An int carries no message, so the box is expected to show the generic text.
    EXPECT_EQ(dialogs().messages().at(1), errorBox(QStringLiteral("Neznáma chyba.")));
}

TEST(SlovakTranslation, InstalledOnceAndTranslatesQtTexts)
{
    installSlovakTranslation(*QCoreApplication::instance());
    // The second call must add nothing: at most the program's catalogue and Qt's may exist
    // afterwards.
    installSlovakTranslation(*QCoreApplication::instance());
    const auto translators = QCoreApplication::instance()->findChildren<QTranslator *>();
    ASSERT_LE(translators.size(), 2);
    ASSERT_NE(QCoreApplication::instance()->findChild<QTranslator *>("durnelStandardTextsSk"), nullptr)
        << "the program's own catalogue is built in";
    // Qt's own catalogue may be absent from the machine. Only the check of Qt's texts is skipped
    // then; the program's catalogue was already required above.
    if (!QCoreApplication::instance()->findChild<QTranslator *>("durnelQtbaseSk"))
        GTEST_SKIP() << "Qt's Slovak catalogue is not installed";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Uložiť ako"));
}

// The texts Qt's own catalogue lacks come from the program's.
TEST(SlovakTranslation, MessageBoxesAndFileDialogsShowNoEnglish)
{
    installSlovakTranslation(*QCoreApplication::instance());

    QMessageBox box(QMessageBox::Question, "Durnel", "Otázka?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The & marks the accelerator letter, which is part of the button text.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Áno"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Nie"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Zrušiť"));
    QMessageBox ok(QMessageBox::Information, "Durnel", "Správa", QMessageBox::Ok);
    EXPECT_EQ(ok.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));

    QFileDialog files;
    // With a non-native dialog the Qt widgets exist as children, so findChild can reach its button
    // box.
    files.setOption(QFileDialog::DontUseNativeDialog);
    const auto *buttons = files.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušiť"));
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Priečinok"));

    const struct
    {
        const char *context;
        const char *source;
        const char *slovak;
    } texts[] = {
        {"QPageSetupWidget", "Page Layout", "Rozloženie strany"},
        {"QPageSetupWidget", "Pages per sheet:", "Strán na hárok:"},
        {"QImageReader", "Unsupported image format", "Nepodporovaný formát obrázka"},
        {"QPrintDialog", "Invalid Pages Definition", "Neplatné určenie strán"},
        {"QPrintDialog",
         "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those options off.",
         "Možnosti „Strán na hárok“ a „Sada strán“ nemožno použiť spolu.\nJednu z nich vypnite."},
    };
    // Each entry is translated directly by context and source text, with no widget built.
    for (const auto &t : texts)
        EXPECT_EQ(QCoreApplication::translate(t.context, t.source), QString::fromUtf8(t.slovak)) << t.source;
}

// What a window shows in words: its title, tabs, labels, group titles,
// buttons, list items and hints.
QStringList shownTexts(const QWidget &window)
{
    // findChildren searches all descendants, so nested tabs, labels and buttons are collected as
    // well. The window title starts the list.
    QStringList texts{window.windowTitle()};
    for (const QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    }
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts << label->text();
    for (const QGroupBox *group : window.findChildren<QGroupBox *>())
        texts << group->title();
    // QAbstractButton also covers check boxes, radio buttons and tool buttons.
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QComboBox *list : window.findChildren<QComboBox *>()) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
    }
    // Tooltips of every descendant are gathered. Most are empty and are removed below together
    // with empty titles and labels.
    for (const QWidget *widget : window.findChildren<QWidget *>())
        texts << widget->toolTip();
    texts.removeAll(QString());
    return texts;
}

// "Nastaviť tlačiareň" and the print dialog offer the printer's properties:
// the window the button "Vlastnosti" opens speaks Slovak too.
TEST(SlovakTranslation, PrinterPropertiesShowNoEnglish)
{
    installSlovakTranslation(*QCoreApplication::instance());
    // Switches from the scripted dialogs to the real Qt ones, so printerSetup shows a window the
    // timer can inspect.
    dialogs::install(nullptr);
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("tlac.pdf")));

    QStringList shown;
    // Runs once the setup dialog's modal loop is going. The inner timer is queued before the click
    // because the properties window's own modal loop blocks the click until that window closes.
    // Only an already queued timer can then read that window's texts and close it, after which the
    // setup dialog is closed too.
    QTimer::singleShot(0, [&] {
        QWidget *setup = QApplication::activeModalWidget();
        if (!setup)
            return;
        if (auto *properties = setup->findChild<QPushButton *>(QStringLiteral("properties"))) {
            QTimer::singleShot(0, [&] {
                // Comparing against setup keeps the setup dialog itself from being read if the
                // properties window never opened.
                if (QWidget *window = QApplication::activeModalWidget(); window && window != setup) {
                    shown = shownTexts(*window);
                    window->close();
                }
            });
            QTest::mouseClick(properties, Qt::LeftButton);
        }
        setup->close();
    });
    dialogs::printerSetup(printer, QStringLiteral("Nastavenie tlačiarne"));

    // shown stays empty when no properties button or window appeared.
    ASSERT_FALSE(shown.isEmpty()) << "the properties window was shown";
    EXPECT_TRUE(shown.contains(QStringLiteral("Vlastnosti tlačiarne")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Možnosti úlohy"))) << "the page of the job's options is there";
    // Each English text is checked on its own, so a failure names exactly which text was left
    // untranslated.
    const char *const english[] = {
        "Printer Properties", "Job Options", "Advanced", "Job", "Job Control", "Scheduled printing:",
        "Billing information:", "Job priority:", "Banner Pages", "Start:", "End:", "Banner page at start",
        "Banner page at end", "Print Immediately", "Hold Indefinitely", "Day (06:00 to 17:59)",
        "Night (18:00 to 05:59)", "Second Shift (16:00 to 23:59)", "Third Shift (00:00 to 07:59)",
        "Weekend (Saturday to Sunday)", "Specific Time", "None", "Standard", "Unclassified", "Confidential",
        "Classified", "Secret", "Top Secret", "There are conflicts in some options. Please fix them.",
    };
    for (const char *text : english)
        EXPECT_FALSE(shown.contains(QString::fromLatin1(text))) << text;
}

} // namespace
