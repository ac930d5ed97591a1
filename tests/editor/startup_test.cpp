/*
 * Starts the real windows on a temporary data folder and checks what start-up reads from its files
 * and what shut-down writes back. Helper functions write CRLF text files and read them again.
 * Start-up fills the supplier block line by line from the supplier file and the number label from
 * the first line of the last-number file, and it greets with a welcome box when the supplier file
 * is missing. The shut-down tests build the windows once per test and check the exit question, the
 * unsaved-changes question and how the last number is written.
 */
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/datafolder.h"
#include "tests/support/apptest.h"
#include "tests/support/qtprinters.h"
#include "tests/support/windows.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

namespace {

using dialogs::Button;
using dialogs::Icon;

const QString kWelcomeStart = QStringLiteral(
    "Uložte si osobné údaje. Zrýchli to Vašu prácu. Formulár nájdete v menu: "
    "Dodávateľ - Osobné údaje. Prajem Vám veľa úspechov vo vašom podnikaní.  ");

// Date text as the date edits show it: day, month and year without leading zeros, with a dot and a
// space after day and month.
QString today()
{
    const QDate d = QDate::currentDate();
    return QStringLiteral("%1. %2. %3").arg(d.day()).arg(d.month()).arg(d.year());
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A fatal assertion in a void helper returns only from this helper, and the calling test goes
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file reads as a marker text, so it never equals any expected content, not even an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray crlfLines(const QStringList &lines)
{
    QByteArray bytes;
    // Every line, the last one included, ends in CR LF; an empty list gives no bytes.
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

class StartUp : public AppTest
{
protected:
    QString supplierPath() { return dataDir() + "dodavatel.ini"; }
    QString lastNumberPath() { return dataDir() + "oldcislo.ini"; }
    // Start-up without the welcome message.
    void writeSupplier(const QStringList &lines) { writeFile(supplierPath(), crlfLines(lines)); }
};

TEST_F(StartUp, EmptyDataFolderGreetsOnceAndStartsClean)
{
    // Start-up must create the data folder itself, since the folder does not exist here.
    ASSERT_FALSE(QFileInfo::exists(datafolder::path()));
    // Left over from an earlier run of the handler.
    gZmena = true;
    gFakAssigned = true;
    gVystavena = 2;
    gPrePDF = true;

    // The one queued OK answers the welcome box; StartupWindows runs start-up as it is built.
    dialogs().answer(Button::Ok);
    StartupWindows windows;

    ASSERT_EQ(dialogs().messages().size(), 1);
    const dialogs::Message &welcome = dialogs().messages().first();
    EXPECT_EQ(welcome.title, "Durnel - informácia");
    EXPECT_TRUE(welcome.text.startsWith(kWelcomeStart)) << welcome.text.toStdString();
    EXPECT_GT(welcome.text.size(), kWelcomeStart.size()); // signed
    EXPECT_EQ(welcome.icon, Icon::Information);
    EXPECT_EQ(welcome.buttons, int(Button::Ok));

    EXPECT_TRUE(QFileInfo(datafolder::path()).isDir()) << "the data folder is created";
    EXPECT_EQ(gDataDir, datafolder::path());
    EXPECT_TRUE(gDataDir.endsWith('/'));
    EXPECT_EQ(gOldCisloPath, gDataDir + "oldcislo.ini");
    // The currency list and its order are fixed at start.
    EXPECT_EQ(gMeny, QStringList({"SKK", "CZK", "PLN", "HUF", "USD", "RON"}));

    EXPECT_EQ(fUdaje->lnaposledy->text(), "");
    EXPECT_EQ(fUdaje->edDatVyst->text(), today());
    EXPECT_EQ(fUdaje->edDatSplat->text(), today());
    EXPECT_EQ(fUdaje->edDatPlnenie->text(), today());
    EXPECT_FALSE(gZmena);
    EXPECT_FALSE(gFakAssigned);
    EXPECT_EQ(gVystavena, 0);
    EXPECT_FALSE(gPrePDF);
    EXPECT_EQ(fUdaje->windowTitle(), "D U R N E L");
    EXPECT_EQ(fUdaje->edDodavatel->text(), "");
}

TEST_F(StartUp, LastNumberIsTheFirstLineOnly)
{
    writeSupplierName();
    // Only "2024/015" is taken; the second line is ignored and no box is shown.
    writeFile(lastNumberPath(), "2024/015\r\nx\r\n");
    StartupWindows windows;
    EXPECT_EQ(fUdaje->lnaposledy->text(), "2024/015");
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

// Lines 1-15 go to these edits, in file order.
QList<QLineEdit *> supplierEdits()
{
    // Reads the window through the global fUdaje, so it is valid only while a StartupWindows
    // exists.
    TfUdaje *f = fUdaje;
    return {f->edDodavatel, f->edUlicaDod, f->edPscDod,   f->edMestoDod, f->edTelDod,
            f->edIcoDod,    f->edMobilDod, f->edDicDod,   f->edFaxDod,   f->edMailDod,
            f->edBankaDod,  f->edUcetDod,  f->edKodDod,   f->edIcdphDod, f->edWebDod};
}

// One row of the parameterised supplier test; name becomes the test's suffix.
struct SupplierCase
{
    const char *name;
    int lines;               // how many lines the file has
    const char *vatStatus;   // line 18
    bool nonPayer;
};

class SupplierFileAtStartUp : public StartUp, public ::testing::WithParamInterface<SupplierCase>
{
};

QStringList supplierLines(int count, const QString &vatStatus)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << (i == 18 ? vatStatus : QStringLiteral("riadok %1 Šťúr").arg(i));
    return lines;
}

TEST_P(SupplierFileAtStartUp, FillsTheSupplierBlockByLine)
{
    const SupplierCase c = GetParam();
    writeSupplier(supplierLines(c.lines, QString::fromUtf8(c.vatStatus)));
    StartupWindows windows;

    // A line past the end of the file is expected as empty text.
    auto expected = [&](int line) {
        return line <= c.lines ? QStringLiteral("riadok %1 Šťúr").arg(line) : QString();
    };
    const QList<QLineEdit *> edits = supplierEdits();
    for (int line = 1; line <= 15; ++line)
        EXPECT_EQ(edits[line - 1]->text(), expected(line)) << "line " << line;
    EXPECT_EQ(fUdaje->sgPoznamky->cells(0, 0), expected(16));
    EXPECT_EQ(fUdaje->sgPoznamky->cells(0, 1), expected(17));
    EXPECT_EQ(fUdaje->chbNeDph->isChecked(), c.nonPayer);
    EXPECT_EQ(fUdaje->edIbanDod->text(), expected(19));
    EXPECT_EQ(fUdaje->edSwiftDod->text(), expected(20));
    EXPECT_EQ(gLogoFile, expected(21));
    EXPECT_EQ(gPodpisFile, expected(22));
    EXPECT_FALSE(gZmena);
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SupplierFileAtStartUp,
    ::testing::Values(SupplierCase{"Full", 22, "Neplatca_DPH", true},
                      SupplierCase{"Payer", 22, "Platca_DPH", false},
                      SupplierCase{"Short", 15, "", false},
                      SupplierCase{"Long", 25, "Neplatca_DPH", true},
                      SupplierCase{"LowerCaseKeyword", 22, "neplatca_dph", false},
                      SupplierCase{"EmptyStatus", 22, "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(StartUp, ShorterSupplierFileEmptiesWhatItDoesNotReach)
{
    writeSupplier(supplierLines(22, "Neplatca_DPH"));
    StartupWindows windows;
    ASSERT_TRUE(fUdaje->chbNeDph->isChecked());

    writeSupplier(supplierLines(15, ""));
    // A second fUdajeCreate with a shorter file clears every field the file no longer reaches, and
    // it unchecks the box.
    fUdaje->fUdajeCreate();
    EXPECT_EQ(fUdaje->edWebDod->text(), "riadok 15 Šťúr");
    EXPECT_EQ(fUdaje->sgPoznamky->cells(0, 0), "");
    EXPECT_EQ(fUdaje->edIbanDod->text(), "");
    EXPECT_EQ(fUdaje->edSwiftDod->text(), "");
    EXPECT_FALSE(fUdaje->chbNeDph->isChecked());
    EXPECT_EQ(gLogoFile, "");
}

TEST_F(StartUp, MissingSupplierFileKeepsTheBlockAndGreetsAgain)
{
    writeSupplier(supplierLines(22, "Neplatca_DPH"));
    StartupWindows windows;
    QFile::remove(supplierPath());

    dialogs().expectMessage(kWelcomeStart, Button::Ok);
    // With the file gone, fUdajeCreate greets again but keeps the values it read before.
    fUdaje->fUdajeCreate();
    EXPECT_EQ(fUdaje->edDodavatel->text(), "riadok 1 Šťúr");
    EXPECT_TRUE(fUdaje->chbNeDph->isChecked());
}

class ShutDown : public StartUp
{
protected:
    // The files are written before the windows are built, so start-up reads them; the window is
    // shown so that isVisible tells whether a close went through.
    void SetUp() override
    {
        StartUp::SetUp();
        writeSupplierName();
        writeFile(lastNumberPath(), "2024/015\r\nx\r\n");
        m_windows.emplace();
        fUdaje->show();
    }
    void TearDown() override
    {
        // The windows are destroyed first, so their shut-down writes happen before the base class
        // tears down.
        m_windows.reset();
        StartUp::TearDown();
    }

    std::optional<StartupWindows> m_windows;
};

TEST_F(ShutDown, ExitQuestionDeclinedKeepsRunning)
{
    const struct
    {
        const char *how;
        std::function<void()> exit;
        Button answer;
    } cases[] = {
        {"toolbar, Cancel", [] { fUdaje->btExit->click(); }, Button::Cancel},
        {"menu, Cancel", [] { fUdaje->MenuItem8->trigger(); }, Button::Cancel},
        {"menu, box closed", [] { fUdaje->MenuItem8->trigger(); }, Button::None},
    };
    for (const auto &c : cases) {
        dialogs().answer(c.answer);
        c.exit();
        ASSERT_FALSE(dialogs().messages().isEmpty()) << c.how;
        const dialogs::Message &question = dialogs().messages().last();
        EXPECT_EQ(question.title, "Durnel") << c.how;
        EXPECT_EQ(question.text, "Chcete ukončiť program Durnel?") << c.how;
        EXPECT_EQ(question.icon, Icon::Question) << c.how;
        EXPECT_EQ(question.buttons, int(Button::Ok) | int(Button::Cancel)) << c.how;
        EXPECT_TRUE(fUdaje->isVisible()) << c.how;
    }
    EXPECT_EQ(dialogs().messages().size(), 3);
    // A declined exit writes nothing, so the file keeps its second line.
    EXPECT_EQ(readFile(lastNumberPath()), "2024/015\r\nx\r\n") << "not rewritten";
}

TEST_F(ShutDown, ExitConfirmedClosesAndWritesTheLastNumber)
{
    gFakAssigned = true;
    dialogs().answer(Button::Ok);
    // Confirming writes back only the number label, as one CRLF line, and clears gFakAssigned.
    fUdaje->btExit->click();
    EXPECT_FALSE(fUdaje->isVisible());
    EXPECT_FALSE(gFakAssigned);
    EXPECT_EQ(readFile(lastNumberPath()), "2024/015\r\n");
}

TEST_F(ShutDown, CloseBoxAsksNoExitQuestion)
{
    fUdaje->lnaposledy->setText("");
    // Closing the window directly asks nothing but still writes the label; an empty label gives a
    // lone CRLF.
    EXPECT_TRUE(fUdaje->close());
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_EQ(readFile(lastNumberPath()), "\r\n");
}

TEST_F(ShutDown, FailedLastNumberWriteIsReportedAndTheWindowStillCloses)
{
    // A folder in the file's place makes the write fail.
    ASSERT_TRUE(QFile::remove(lastNumberPath()));
    ASSERT_TRUE(QDir().mkpath(lastNumberPath()));

    // The OK answers the error box about the failed write.
    dialogs().answer(Button::Ok);
    EXPECT_TRUE(fUdaje->close());
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages().first().icon, Icon::Error);
    EXPECT_FALSE(fUdaje->isVisible());
}

TEST_F(ShutDown, UnsavedChangesAnsweredNoCloseWithoutSaving)
{
    fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ"));
    ASSERT_TRUE(gZmena);

    // No declines saving, so no file dialog opens and the last number is still written.
    dialogs().expectMessage(QStringLiteral("Chcete uložiť vytvorenú faktúru?"), Button::No);
    EXPECT_TRUE(fUdaje->close());
    EXPECT_FALSE(fUdaje->isVisible());
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_TRUE(dialogs().fileRequests().isEmpty());
    EXPECT_EQ(readFile(lastNumberPath()), "2024/015\r\n");
}

TEST_F(ShutDown, UnsavedChangesFailingTheCheckKeepTheProgramRunning)
{
    fUdaje->edFaktura->clear();
    fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ"));

    // Yes runs the data check, which fails on the empty invoice number. The failed check cancels
    // the close, so nothing is written and the edits stay.
    dialogs().expectMessage(QStringLiteral("Chcete uložiť vytvorenú faktúru?"), Button::Yes);
    dialogs().expectMessage(QStringLiteral("Nie je zadané číslo faktúry!"), Button::Ok);
    EXPECT_FALSE(fUdaje->close());
    EXPECT_TRUE(fUdaje->isVisible());
    EXPECT_EQ(fUdaje->edMenoOdb->text(), QStringLiteral("Odberateľ"));
    EXPECT_TRUE(gZmena);
    EXPECT_EQ(readFile(lastNumberPath()), "2024/015\r\nx\r\n") << "not rewritten";
}

} // namespace
