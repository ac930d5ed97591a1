#include "platform/dialogs.h"
#include "platform/errors.h"
#include "tests/support/apptest.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest-spi.h>

namespace {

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
    dialogs().onModal([](QDialog &dialog) { return dialog.objectName() == QLatin1String("fOdberatel") ? 7 : 0; });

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
    EXPECT_EQ(dialogs().printRequests(), (QStringList{QString(), QStringLiteral("Strana")}));
}

TEST(ScriptedDialogsFailures, UnexpectedDialogsFailTheTest)
{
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
        QApplication::activeModalWidget()->close();
    });
    EXPECT_FALSE(dialogs::print(printer));
    EXPECT_FALSE(printText.isEmpty());
    EXPECT_NE(printText, setupText);
}

} // namespace
