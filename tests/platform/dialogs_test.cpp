/*
 * Tests the dialogs layer in two modes. In the scripted mode, answers are queued in advance and
 * used in order, every request is recorded, and an unexpected request or an unused answer fails
 * the test. After dialogs::install(nullptr) the real Qt dialogs appear, and zero-delay timers act
 * as the user once each modal loop is running. Filter conversion, confirm and reportError are
 * checked on the scripted side. The real file dialogs are checked for text cut short or a window
 * larger than the screen.
 */
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "tests/support/apptest.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest-spi.h>

#include <functional>

namespace {

// A request with only a title; all other fields are left at their defaults.
dialogs::FileRequest titled(const QString &title)
{
    dialogs::FileRequest request;
    request.title = title;
    return request;
}

using dialogs::Button;
using dialogs::Icon;

TEST(Dialogs, FilterTurnsIntoQtForm)
{
    // Our filters are "label|patterns" pairs. Qt's use "label (patterns)" joined by ";;", with ";"
    // between patterns becoming spaces, and any list the label already had is replaced. Example:
    // "Databáza (*.db)|*.db;*.sqlite" becomes "Databáza (*.db *.sqlite)". An empty label takes the
    // patterns as its name.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Fakturačný súbor (*.fak)|*.fak"), QStringLiteral("Fakturačný súbor (*.fak)")},
        {QStringLiteral("Súbory Adobe PDF (*.pdf)|*.pdf|Všetky súbory (*.*)|*.*"),
         QStringLiteral("Súbory Adobe PDF (*.pdf);;Všetky súbory (*.*)")},
        {QStringLiteral("Obrázky|*.jpg;*.png;*.bmp"), QStringLiteral("Obrázky (*.jpg *.png *.bmp)")},
        {QStringLiteral("Databáza (*.db)|*.db;*.sqlite"), QStringLiteral("Databáza (*.db *.sqlite)")},
        {QStringLiteral("|*.txt"), QStringLiteral("*.txt (*.txt)")},
        {QString(), QString()},
    };
    for (const auto &[ours, qt] : cases)
        EXPECT_EQ(dialogs::toQtFilter(ours), qt) << ours.toStdString();
}

using ScriptedDialogsTest = AppTest;

TEST_F(ScriptedDialogsTest, AnswersInOrderAndRecordsEveryBox)
{
    // Answers are used in order. expectMessage also checks that the box's text contains "uložiť",
    // so it must meet the second box.
    dialogs().answer(Button::Yes);
    dialogs().expectMessage(QStringLiteral("uložiť"), Button::Cancel);
    EXPECT_EQ(dialogs::message(QStringLiteral("Durnel"), QStringLiteral("Prvá"), Icon::Question,
                               int(Button::Yes) | int(Button::No)),
              Button::Yes);
    EXPECT_EQ(dialogs::message(QStringLiteral("Durnel"), QStringLiteral("Chcete uložiť zmeny?"), Icon::Warning,
                               int(Button::Ok) | int(Button::Cancel)),
              Button::Cancel);
    ASSERT_EQ(dialogs().messages().size(), 2);
    const dialogs::Message &second = dialogs().messages().at(1);
    EXPECT_EQ(second.title, QStringLiteral("Durnel"));
    EXPECT_EQ(second.text, QStringLiteral("Chcete uložiť zmeny?"));
    EXPECT_EQ(second.icon, Icon::Warning);
    EXPECT_EQ(second.buttons, int(Button::Ok) | int(Button::Cancel));
    EXPECT_EQ(dialogs().messages().at(0).text, QStringLiteral("Prvá"));
}

TEST_F(ScriptedDialogsTest, ConfirmIsYesOnlyForThePositiveAnswer)
{
    const struct
    {
        dialogs::Buttons buttons;
        Button answer;
        bool confirmed;
    } cases[] = {
        {int(Button::Ok) | int(Button::Cancel), Button::Ok, true},
        {int(Button::Ok) | int(Button::Cancel), Button::Cancel, false},
        {int(Button::Ok) | int(Button::Cancel), Button::None, false},
        {int(Button::Yes) | int(Button::No), Button::Yes, true},
        {int(Button::Yes) | int(Button::No), Button::No, false},
        {int(Button::Yes) | int(Button::No), Button::None, false},
    };
    for (const auto &c : cases) {
        dialogs().answer(c.answer);
        EXPECT_EQ(dialogs::confirm(QStringLiteral("Durnel"), QStringLiteral("Otázka?"), c.buttons), c.confirmed)
            << int(c.answer);
        // Each confirm records its box, so the last message belongs to this round.
        const dialogs::Message &box = dialogs().messages().constLast();
        EXPECT_EQ(box.icon, Icon::Question);
        EXPECT_EQ(box.buttons, c.buttons);
    }
}

TEST_F(ScriptedDialogsTest, AnswersFileInputPrintAndModalRequests)
{
    dialogs().answerFile(QStringLiteral("/tmp/a.fak"));
    dialogs().answerFile(QString());
    dialogs().answerFolder(QStringLiteral("/tmp"));
    dialogs().answerInput(QStringLiteral("123"));
    dialogs().answerPrint(true);
    dialogs().answerPrint(false);
    // The handler answers any modal window by its objectName: 7 for fOdberatel, 0 for others.
    dialogs().onModal([](QDialog &dialog) { return dialog.objectName() == QLatin1String("fOdberatel") ? 7 : 0; });

    // The fifth field is the default suffix, as the check of fileRequests() below shows.
    dialogs::FileRequest open{QStringLiteral("Otvoriť"), {}, {}, QStringLiteral("F (*.fak)|*.fak"), QStringLiteral("fak")};
    EXPECT_EQ(dialogs::openFile(open), QStringLiteral("/tmp/a.fak"));
    EXPECT_EQ(dialogs::saveFile(titled(QStringLiteral("Uložiť"))), QString());
    EXPECT_EQ(dialogs::folder(QStringLiteral("Priečinok"), QString()), QStringLiteral("/tmp"));
    EXPECT_EQ(dialogs::input({QStringLiteral("Číslo"), QStringLiteral("Zadaj"), QStringLiteral("1")}), QStringLiteral("123"));
    QPrinter printer;
    EXPECT_TRUE(dialogs::print(printer));
    EXPECT_FALSE(dialogs::pageSetup(printer, QStringLiteral("Strana")));
    QDialog window;
    window.setObjectName(QStringLiteral("fOdberatel"));
    EXPECT_EQ(dialogs::execModal(window), 7);

    ASSERT_EQ(dialogs().fileRequests().size(), 2);
    EXPECT_EQ(dialogs().fileRequests().at(0).defaultSuffix, QStringLiteral("fak"));
    EXPECT_EQ(dialogs().fileRequests().at(1).title, QStringLiteral("Uložiť"));
    EXPECT_EQ(dialogs().inputRequests().at(0).text, QStringLiteral("1"));
    // print() takes no title, so its request is recorded as an empty string before pageSetup's
    // "Strana".
    EXPECT_EQ(dialogs().printRequests(), (QStringList{QString(), QStringLiteral("Strana")}));
}

TEST(ScriptedDialogsFailures, UnexpectedDialogsFailTheTest)
{
    // Each block builds its own ScriptedDialogs with nothing queued, so the request is unexpected.
    // The call still returns None, an empty path or Rejected, and the failure message names the
    // window's title.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs scripted;
            EXPECT_EQ(scripted.message({QStringLiteral("Durnel - chyba"), QStringLiteral("Zlé číslo")}), Button::None);
        },
        "Unexpected message box \"Durnel - chyba\": Zlé číslo");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs scripted;
            EXPECT_EQ(scripted.openFile(titled(QStringLiteral("Otvoriť"))), QString());
        },
        "Unexpected open dialog \"Otvoriť\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs scripted;
            QDialog window;
            window.setWindowTitle(QStringLiteral("Sklad"));
            EXPECT_EQ(scripted.execModal(window), int(QDialog::Rejected));
        },
        "Unexpected modal window \"Sklad\"");
}

TEST(ScriptedDialogsFailures, WrongTextAndUnusedAnswersFailTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs scripted;
            scripted.expectMessage(QStringLiteral("faktúry"), Button::Ok);
            scripted.message({QStringLiteral("Durnel"), QStringLiteral("Iný text")});
        },
        "expected it to contain: faktúry");
    // An answer never used is reported when the scripted object goes out of scope; verifyAllUsed
    // reports it at once.
    EXPECT_NONFATAL_FAILURE({ ScriptedDialogs scripted; scripted.answer(Button::Ok); }, "Unused answer to a message box");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs scripted;
            scripted.answerFile(QStringLiteral("/tmp/x.fak"));
            scripted.verifyAllUsed();
        },
        "Unused answer to a file dialog: /tmp/x.fak");
}

using ErrorReport = AppTest;

TEST_F(ErrorReport, ShowsTheMessageInTheErrorBox)
{
    dialogs().answer(Button::Ok);
    dialogs().answer(Button::Ok);
    // Both the program's error type and a standard exception show their message text in the same
    // error box.
    reportError(ConversionError(QStringLiteral("'12A' nie je platné celé číslo")));
    reportError(std::runtime_error("disk full"));
    EXPECT_EQ(dialogs().messages(), (QList<dialogs::Message>{errorBox(QStringLiteral("'12A' nie je platné celé číslo")),
                                                             errorBox(QStringLiteral("disk full"))}));
}

// The real provider: a timer answers the box the way a user would.
QMessageBox *shownBox()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

TEST(QtDialogs, MessageBoxShowsTheRequestAndReturnsTheClickedButton)
{
    dialogs::install(nullptr);
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int buttonCount = 0;
    // Fires once the box's modal loop is running. An ASSERT failure only returns from the lambda,
    // which would leave the box open.
    QTimer::singleShot(0, [&] {
        QMessageBox *box = shownBox();
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        buttonCount = int(box->buttons().size());
        box->button(QMessageBox::No)->click();
    });
    const Button answer = dialogs::message(QStringLiteral("Durnel"), QStringLiteral("Skončiť?"), Icon::Question,
                                           int(Button::Yes) | int(Button::No) | int(Button::Cancel));
    EXPECT_EQ(answer, Button::No);
    EXPECT_EQ(seenTitle, QStringLiteral("Durnel"));
    EXPECT_EQ(seenText, QStringLiteral("Skončiť?"));
    EXPECT_EQ(seenIcon, QMessageBox::Question);
    EXPECT_EQ(buttonCount, 3);

    // Without the check, a missing box would mean a null dereference.
    QTimer::singleShot(0, [] {
        if (QMessageBox *box = shownBox())
            box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(dialogs::message(QStringLiteral("Durnel"), QStringLiteral("Hotovo"), Icon::Information, int(Button::Ok)),
              Button::Ok);
}

// The confirming button of the modal dialog shown: the visible default
// button, as the user sees it.
QPushButton *confirmButton()
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog)
        return nullptr;
    // Only a visible default button counts, so hidden buttons in the print dialogs are skipped.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->isVisible() && button->isDefault())
            return button;
    }
    return nullptr;
}

TEST(QtDialogs, PrinterSetupsButtonSaysItSetsThePrinterWhereThePrintDialogsSaysItPrints)
{
    dialogs::install(nullptr);
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("tlac.pdf")));

    QString setupText;
    QTimer::singleShot(0, [&] {
        QPushButton *confirm = confirmButton();
        ASSERT_NE(confirm, nullptr);
        setupText = confirm->text();
        confirm->click();
    });
    EXPECT_TRUE(dialogs::printerSetup(printer, QStringLiteral("Nastavenie tlačiarne")));
    EXPECT_EQ(setupText, QStringLiteral("Nastaviť"));

    QString printText;
    QTimer::singleShot(0, [&] {
        QPushButton *confirm = confirmButton();
        ASSERT_NE(confirm, nullptr);
        printText = confirm->text();
        // Closing rather than confirming makes print() return false, so nothing is printed to the
        // file.
        QApplication::activeModalWidget()->close();
    });
    EXPECT_FALSE(dialogs::print(printer));
    EXPECT_FALSE(printText.isEmpty());
    EXPECT_NE(printText, setupText);
}

// What the shown file dialog cuts in its list of files (size, type and
// date of change) and in its side bar of places, as "text: needs n, has m".
// Empty once the folder is read and everything fits.
QStringList cutFileDialogTexts()
{
    // treeView and sidebar are the object names of the list and side bar inside Qt's own file
    // dialog. If either is missing, the result says so instead of passing.
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    auto *files = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
    auto *places = dialog ? dialog->findChild<QListView *>(QStringLiteral("sidebar")) : nullptr;
    if (!files || !places)
        return {QStringLiteral("no file dialog with a list of files and places")};
    // The folder is read in the background: its file's date shows last.
    const QAbstractItemModel *model = files->model();
    // qWaitFor keeps the event loop running until the condition holds or its default timeout
    // passes. Column 3, the date, is filled last.
    const bool read = QTest::qWaitFor([&] {
        return model->rowCount(files->rootIndex()) > 0
            && !model->index(0, 3, files->rootIndex()).data().toString().isEmpty();
    });
    if (!read)
        return {QStringLiteral("the folder was not read")};
    // A short extra wait lets the view finish resizing its columns after the data arrives.
    QTest::qWait(50);
    QStringList cut;
    // Columns 1 to 3 are size, type and date; the name column is not checked.
    for (int column = 1; column < 4; ++column) {
        // The width the view itself gives the column's widest text.
        const int needed = static_cast<const QAbstractItemView *>(files)->sizeHintForColumn(column);
        const int has = files->header()->sectionSize(column);
        if (needed > has)
            cut << QStringLiteral("%1: needs %2, has %3")
                       .arg(model->index(0, column, files->rootIndex()).data().toString())
                       .arg(needed)
                       .arg(has);
    }
    // The side bar is judged by its first place only, against the viewport's width.
    if (places->sizeHintForColumn(0) > places->viewport()->width())
        cut << QStringLiteral("%1: needs %2, has %3")
                   .arg(places->model()->index(0, 0).data().toString())
                   .arg(places->sizeHintForColumn(0))
                   .arg(places->viewport()->width());
    if (!dialog->screen()->availableGeometry().contains(dialog->frameGeometry()))
        cut << QStringLiteral("the dialog reaches off the screen");
    return cut;
}

// The open, save and folder dialogs show a file's size, type and date and
// the names of the places whole, on a 1366 x 768 screen.
TEST(QtDialogs, FileDialogsShowTheirFilesAndPlacesWhole)
{
    installSlovakTranslation(*QCoreApplication::instance());
    dialogs::install(nullptr);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("faktury.db")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A 48 KiB file gives the size column a non-empty value to measure.
    file.write(QByteArray(48 * 1024, 'x'));
    file.close();
    // The folder adds a second row, with a folder type, to the list.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Archív")));

    const struct
    {
        const char *dialog;
        std::function<void()> show;
    } cases[] = {
        {"open", [&] { dialogs::openFile({QStringLiteral("Otvoriť"), folder.path(), {}, {}, {}}); }},
        {"save", [&] { dialogs::saveFile({QStringLiteral("Uložiť"), folder.path(), {}, {}, {}}); }},
        {"folder", [&] { dialogs::folder(QStringLiteral("Priečinok"), folder.path()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog);
        // Starts non-empty, so the check fails if the timer never ran.
        QStringList cut{QStringLiteral("no dialog was shown")};
        QTimer::singleShot(0, [&] {
            cut = cutFileDialogTexts();
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        // Blocks in the dialog's modal loop until the timer closes it.
        c.show();
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    }
}

} // namespace
