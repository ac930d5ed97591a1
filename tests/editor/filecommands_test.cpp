/*
 * Tests the invoice file commands of the TfUdaje window: writing the CR LF line format, reading it
 * back in the current and older versions, and the open, save, save-as, new and close commands with
 * their questions and file dialogs. Answers and file choices are queued on dialogs() before each
 * command, and the messages and file requests it produced are checked afterwards. The commands
 * share global state that the tests inspect: gZmena, gFakAssigned, gFakFileName, gVDatabaze,
 * gRowFlag, and the last-number file at gOldCisloPath, whose content lnaposledy shows. Sample
 * files are copied to the temporary folder before use.
 */
#include "editor/TfUdaje.h"
#include "editor/invoicefile.h"
#include "editor/invoicestate.h"
#include "page/itemgrid.h"
#include "platform/errors.h"
#include "tests/support/apptest.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/windows.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <optional>

using dialogs::Button;
using dialogs::Icon;

namespace {

const QString kNewInvoiceCaption = QStringLiteral("D U R N E L - Nová faktúra");

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes raw bytes, used to build invoice files with chosen first lines.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The lines of a file that must end every line with CR LF.
QStringList crlfLines(const QString &path)
{
    const QByteArray data = bytesOf(path);
    // Fails when the file does not end in CR LF, or when a bare CR or LF sits inside a line. The
    // split leaves one empty string after the last CR LF, which removeLast drops.
    EXPECT_TRUE(data.endsWith("\r\n"));
    QStringList lines = QString::fromUtf8(data).split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
    return lines;
}

class FileCommands : public WindowsTest
{
protected:
    // The supplier file keeps start-up and new invoices free of the welcome box.
    FileCommands() : WindowsTest({QStringLiteral("Dodávateľ")}) {}

    void SetUp() override
    {
        // Every test starts with gZmena cleared, so any question about saving comes only from the
        // test's own edits.
        WindowsTest::SetUp();
        w = fUdaje;
        ASSERT_FALSE(gZmena);
    }

    // A copy of a sample file in the temporary folder, so that commands that
    // write to the current file never touch the sample.
    QString sample(const QString &name)
    {
        const QString path = tempPath(name);
        // An earlier copy is removed first because QFile::copy does not overwrite. Owner read and
        // write permissions let the saving commands replace the copy.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(DURNEL_FIXTURES "/invoices/") + name, path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    void open(const QString &path)
    {
        // Any question MenuItem2Click asks before its file dialog must already be queued by the
        // caller.
        dialogs().answerFile(path);
        w->MenuItem2Click();
    }

    QString lastNumberFile() const { return gOldCisloPath; }

    // Puts a distinct value into every control the file holds, and 30 rows.
    void fillEverything()
    {
        // Only text fields are filled. Each value holds the control's name, its cell and four
        // non-ASCII letters, so a misplaced field or a broken encoding shows on reading back. Line
        // edits get the value cut to their maxLength, so that setText keeps all of it.
        for (const invoicefile::HeaderField &entry : invoicefile::fields()) {
            if (entry.kind != invoicefile::Kind::Text)
                continue;
            const QString text = QStringLiteral("%1 %2 ščťž").arg(QLatin1String(entry.control)).arg(entry.cell);
            QWidget *control = w->findChild<QWidget *>(QLatin1String(entry.control));
            if (auto *edit = qobject_cast<QLineEdit *>(control))
                edit->setText(text.left(edit->maxLength()));
            else if (auto *date = qobject_cast<DateEdit *>(control))
                date->setText(text);
            else
                static_cast<StringGrid *>(control)->setCells(0, entry.cell, text);
        }
        // The remaining controls get set values, and each of the 30 rows gets unique cells
        // "r<row>c<col>".
        w->edFaktura->setText("2024/099");
        w->cbPlatba->setCurrentIndex(1);
        w->chbNeDph->setChecked(true);
        w->chbInaMena->setChecked(true);
        w->cbMena->setCurrentIndex(3);
        w->edEuro->setValue(312.125);
        w->seDph20->setValue(21);
        w->seDph10->setValue(12);
        w->seDph5->setValue(7);
        w->chbZalohova->setChecked(true);
        w->chbStornoFaktura->setCheckState(Qt::Checked);
        for (int row = 1; row <= itemgrid::kRows; ++row) {
            for (int col = 0; col < itemgrid::kColumns; ++col)
                w->sgPolozky->setCells(col, row, QStringLiteral("r%1c%2").arg(row).arg(col));
        }
    }

    TfUdaje *w = nullptr;
};

// ---- Writer ---------------------------------------------------------------

TEST_F(FileCommands, EmptyInvoiceIsWrittenAs66LinesWithTheFixedWords)
{
    // 66 lines are 58 head lines plus one item row of 8 empty cells: row 1 is written even when it
    // is empty.
    const QString path = tempPath("prazdna.fak");
    w->edFaktura->clear();
    // lnaposledy starts with a number, so the test shows that the save replaces it with the empty
    // invoice number.
    w->lnaposledy->setText("0041");
    gZmena = true;
    dialogs().answerFile(path);
    w->sbUlozFakClick();

    const QStringList lines = crlfLines(path);
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[0], "*VELMORA 3.0*");
    EXPECT_EQ(lines[48], "Platca_DPH");
    EXPECT_EQ(lines[49], "€");
    EXPECT_EQ(lines[50], " ");
    EXPECT_EQ(lines[51], "30,126");
    EXPECT_EQ(lines[52], "0");
    EXPECT_EQ(lines[53], "23");
    EXPECT_EQ(lines[56], "Riadna");
    // The greyed cancelled mark of a fresh window is not a cancellation.
    EXPECT_EQ(lines[57], "Vystavena");
    EXPECT_EQ(lines.mid(58), QStringList(8, QString()));

    // No number: the last-number file holds one empty line.
    EXPECT_EQ(bytesOf(lastNumberFile()), "\r\n");
    EXPECT_EQ(w->lnaposledy->text(), "");
    EXPECT_FALSE(gZmena);

    // With no bound file, the save asked for exactly one name, with overwrite confirmation.
    ASSERT_EQ(dialogs().fileRequests().size(), 1);
    const dialogs::FileRequest request = dialogs().fileRequests().first();
    EXPECT_EQ(request.filter, "Fakturačný súbor (*.fak)|*.fak");
    EXPECT_EQ(request.defaultSuffix, "fak");
    EXPECT_TRUE(request.confirmOverwrite);
}

TEST_F(FileCommands, EveryWrittenFileOpensAgainUnchanged)
{
    fillEverything();
    const QString first = tempPath("plna.fak");
    dialogs().answerFile(first);
    w->sbUlozFakClick();
    // 298 = 58 + 30 x 8: every one of the 30 filled rows is written.
    ASSERT_EQ(crlfLines(first).size(), 298);
    EXPECT_EQ(bytesOf(lastNumberFile()), "2024/099\r\n");

    // MenuItem20Click empties the window, and the assert shows row 30 is cleared before the file
    // is read back.
    w->MenuItem20Click();
    ASSERT_EQ(w->sgPolozky->cells(1, 30), "");
    open(first);
    EXPECT_FALSE(gZmena);
    EXPECT_EQ(w->edFaktura->text(), "2024/099");
    EXPECT_EQ(w->sgPoznamky->cells(0, 1), "sgPoznamky 1 ščťž");
    EXPECT_EQ(w->cbPlatba->currentIndex(), 1);
    EXPECT_EQ(w->cbMena->currentIndex(), 3);
    EXPECT_DOUBLE_EQ(w->edEuro->value(), 312.125);
    EXPECT_TRUE(w->chbNeDph->isChecked());
    // pDPH follows chbNeDph: with that box checked after reading, pDPH is disabled.
    EXPECT_FALSE(w->pDPH->isEnabled());
    EXPECT_EQ(w->chbStornoFaktura->checkState(), Qt::Checked);
    EXPECT_EQ(w->sgPolozky->cells(7, 30), "r30c7");

    const QString second = tempPath("kopia.fak");
    dialogs().answerFile(second);
    // Saving the re-read invoice under another name must reproduce the first file byte for byte,
    // so reading loses nothing the writer stores.
    w->MenuItem4Click();
    EXPECT_EQ(bytesOf(second), bytesOf(first));
}

TEST_F(FileCommands, LongTextsReadFromAFileShowTheirBeginning)
{
    const QString name = QStringLiteral("Stavebné a obchodné družstvo Horný Hričov, prevádzka Žilina, Bytčianska 12");
    const QString note = QStringLiteral("Tovar zostáva až do úplného zaplatenia vo vlastníctve dodávateľa. Reklamácie prijímame do 14 dní od dodania.");
    w->edMenoOdb->setText(name);
    w->edPoznamka->setText(note);
    const QString path = tempPath("dlhe.fak");
    dialogs().answerFile(path);
    w->sbUlozFakClick();
    w->MenuItem20Click();

    // Opened into empty fields, then again over the same texts.
    for (int i = 0; i < 2; ++i) {
        // The first open fills empty fields and the second sets the same texts again. Both times
        // the cursor must be at 0, so the start of a text wider than its field is shown.
        open(path);
        for (QLineEdit *edit : {w->edMenoOdb, w->edPoznamka}) {
            ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
            EXPECT_EQ(edit->cursorPosition(), 0) << edit->objectName().toStdString() << " opened " << i + 1;
        }
    }
    EXPECT_EQ(w->edMenoOdb->text(), name);
    EXPECT_EQ(w->edPoznamka->text(), note);
}

TEST_F(FileCommands, PastedLineBreaksStayInsideTheirValue)
{
    const QString pasted = QStringLiteral("Hlavná 1\nBratislava");
    const QString joined = QStringLiteral("Hlavná 1 Bratislava");
    w->edFaktura->setText("2024/100");
    w->edUlicaOdb->setText(pasted);
    w->edMestoOdb->setText("Košice");
    w->sgPolozky->setCells(0, 1, "K1");
    w->sgPolozky->setCells(1, 1, pasted);
    w->sgPolozky->setCells(2, 1, "2");
    const QString path = tempPath("zlom.fak");
    dialogs().answerFile(path);
    w->sbUlozFakClick();
    // 66 lines mean the item row still takes 8 lines: the line break in the name did not split it.
    EXPECT_EQ(crlfLines(path).size(), 66);

    w->MenuItem20Click();
    open(path);
    // Each line break reads back as a space, and the following fields keep their places.
    EXPECT_EQ(w->edUlicaOdb->text(), joined);
    EXPECT_EQ(w->edMestoOdb->text(), "Košice");
    EXPECT_EQ(w->sgPolozky->cells(1, 1), joined);
    EXPECT_EQ(w->sgPolozky->cells(2, 1), "2");
    // edEuro holds 30.126, the same rate the empty invoice writes.
    EXPECT_DOUBLE_EQ(w->edEuro->value(), 30.126);
}

TEST_F(FileCommands, RowsAfterTheFirstEmptyNameAreNotWrittenNorReadBack)
{
    for (int row = 1; row <= 4; ++row) {
        w->sgPolozky->setCells(0, row, QStringLiteral("K%1").arg(row));
        w->sgPolozky->setCells(1, row, row == 3 ? QString() : QStringLiteral("Názov %1").arg(row));
    }
    const QString path = tempPath("medzera.fak");
    dialogs().answerFile(path);
    w->sbUlozFakClick();
    // 58 + 2 x 8 lines: rows 1 and 2 are written, and the empty name in row 3 ends the list, so
    // row 4 is dropped.
    EXPECT_EQ(crlfLines(path).size(), 58 + 2 * 8);

    // Opening replaces the grid, so rows 3 and 4, filled before, come back empty.
    open(path);
    EXPECT_EQ(w->sgPolozky->cells(1, 2), "Názov 2");
    EXPECT_EQ(w->sgPolozky->cells(0, 3), "");
    EXPECT_EQ(w->sgPolozky->cells(0, 4), "");
    EXPECT_EQ(w->sgPolozky->cells(1, 4), "");
}

TEST_F(FileCommands, FailedWriteKeepsThePreviousFileAndTheState)
{
    w->edFaktura->setText("2024001");
    const QString path = tempPath("faktura.fak");
    dialogs().answerFile(path);
    w->sbUlozFakClick();
    const QByteArray saved = bytesOf(path);
    const QByteArray savedNumber = bytesOf(lastNumberFile());

    fillEverything();
    w->edFaktura->setText("2024002");
    ASSERT_TRUE(gZmena);
    {
        // The limit is 100 bytes past the first, one-number file, far below the size of the
        // fillEverything invoice, so this write fails with IoError.
        FileSizeLimit limit(saved.size() + 100);
        ASSERT_TRUE(limit.active());
        EXPECT_THROW(w->sbUlozFakClick(), IoError);
    }
    // The old file stays whole and no temporary file is left beside it. The last number,
    // lnaposledy, gZmena and gFakAssigned are unchanged as well.
    EXPECT_EQ(bytesOf(path), saved);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
    EXPECT_EQ(bytesOf(lastNumberFile()), savedNumber);
    EXPECT_EQ(w->lnaposledy->text(), "2024001");
    EXPECT_TRUE(gZmena);
    EXPECT_TRUE(gFakAssigned);

    // The last-number file cannot be replaced: the invoice file is written,
    // so its number is the last used one; the change flag stays.
    QFile::remove(lastNumberFile());
    // A folder at the last-number path makes that write fail after the invoice file has been
    // written; lnaposledy already shows the new number.
    ASSERT_TRUE(QDir().mkpath(lastNumberFile()));
    EXPECT_THROW(w->sbUlozFakClick(), IoError);
    EXPECT_TRUE(bytesOf(path).contains("2024002"));
    EXPECT_EQ(w->lnaposledy->text(), "2024002");
    EXPECT_TRUE(gZmena);
}

TEST_F(FileCommands, TypedPaymentTextIsWrittenAsNoItemAndClearsTheChoice)
{
    w->cbPlatba->setEditText("Kartou");
    const QString path = tempPath("platba.fak");
    dialogs().answerFile(path);
    w->sbUlozFakClick();
    EXPECT_EQ(crlfLines(path)[3], "-1");

    w->cbPlatba->setCurrentIndex(1);
    gZmena = false;
    open(path);
    // Reading -1 clears the index that was set to 1 just before.
    EXPECT_EQ(w->cbPlatba->currentIndex(), -1);
}

// ---- Reader ---------------------------------------------------------------

TEST_F(FileCommands, OpensACurrentVersionFile)
{
    const QString path = sample("v30.fak");
    // gRowFlag[2] and gVDatabaze are set before opening to show which state the open resets and
    // which it keeps.
    gRowFlag[2] = 1;
    gVDatabaze = true;
    w->lnaposledy->setText("0041");
    open(path);

    EXPECT_EQ(w->windowTitle(), "D U R N E L - " + path);
    EXPECT_TRUE(gFakAssigned);
    EXPECT_EQ(gFakFileName, path);
    EXPECT_FALSE(gZmena);
    EXPECT_TRUE(gVDatabaze);
    EXPECT_EQ(gRowFlag[2], 0);
    // Opening neither changes lnaposledy nor creates the last-number file.
    EXPECT_EQ(w->lnaposledy->text(), "0041");
    EXPECT_FALSE(QFile::exists(lastNumberFile()));

    EXPECT_EQ(w->edFaktura->text(), "2024015");
    EXPECT_EQ(w->edDatVyst->text(), "14. 3. 2024");
    EXPECT_EQ(w->cbPlatba->currentText(), "V hotovosti");
    EXPECT_EQ(w->edPscOdbDodat->text(), "036 01");
    EXPECT_EQ(w->edSwiftDod->text(), "SUBASKBX");
    EXPECT_EQ(w->sgPoznamky->cells(0, 0), "Zapísaný v OR OS Bratislava I");
    EXPECT_EQ(w->edPoznamka->text(), "Ďakujeme za objednávku.");
    EXPECT_FALSE(w->chbNeDph->isChecked());
    // The currency comes from its index line, not from the word.
    EXPECT_TRUE(w->chbInaMena->isChecked());
    EXPECT_EQ(w->cbMena->currentText(), "PLN - Poľský zlotý");
    EXPECT_TRUE(w->chbDualne->isChecked());
    EXPECT_FALSE(w->chbDualne->isEnabled());
    EXPECT_DOUBLE_EQ(w->edEuro->value(), 30.126);
    EXPECT_EQ(w->seDph20->value(), 21);
    EXPECT_EQ(w->seDph10->value(), 12);
    EXPECT_EQ(w->seDph5->value(), 7);
    EXPECT_TRUE(w->chbZalohova->isChecked());
    EXPECT_EQ(w->chbStornoFaktura->checkState(), Qt::Checked);
    // Item cells are kept as the file has them, even a text such as 1,5.2.
    EXPECT_EQ(w->sgPolozky->cells(2, 1), "1,5.2");
    EXPECT_EQ(w->sgPolozky->cells(7, 1), "10");
    EXPECT_EQ(w->sgPolozky->cells(1, 2), "pokračovanie názvu");
}

TEST_F(FileCommands, Version21KeepsTheSecondReducedRate)
{
    // The second reduced rate set here survives opening the 2.1 sample, while the cancellation
    // mark set here reads Unchecked afterwards.
    w->seDph5->setValue(9);
    w->chbStornoFaktura->setCheckState(Qt::Checked);
    gZmena = false; // the edits above stand for a saved invoice
    open(sample("v21.fak"));
    EXPECT_EQ(w->seDph5->value(), 9);
    EXPECT_EQ(w->seDph10->value(), 10);
    EXPECT_EQ(w->chbStornoFaktura->checkState(), Qt::Unchecked);
    EXPECT_TRUE(w->chbNeDph->isChecked());
    EXPECT_FALSE(w->pDPH->isEnabled());
    EXPECT_FALSE(w->chbInaMena->isChecked());
    EXPECT_DOUBLE_EQ(w->edEuro->value(), 25.5);
    EXPECT_EQ(w->sgPolozky->cells(4, 1), "15,5");
    EXPECT_EQ(w->sgPolozky->cells(7, 1), "5,5");
}

TEST_F(FileCommands, Version15ChecksTheOtherCurrencyForSkAndKeepsWhatItLacks)
{
    // The fields set here keep their values after the 1.5 sample is read, while reading the sample
    // checks the other-currency box.
    w->edOdbDodat->setText("Pôvodná adresa");
    w->edIbanDod->setText("SK00 pôvodný");
    w->edEuro->setValue(25.5);
    w->cbMena->setCurrentIndex(1);
    w->chbZalohova->setChecked(true);
    ASSERT_FALSE(w->chbInaMena->isChecked());
    gZmena = false;
    open(sample("v15.fak"));

    EXPECT_TRUE(w->chbInaMena->isChecked());
    EXPECT_EQ(w->edOdbDodat->text(), "Pôvodná adresa");
    EXPECT_EQ(w->edIbanDod->text(), "SK00 pôvodný");
    EXPECT_DOUBLE_EQ(w->edEuro->value(), 25.5);
    EXPECT_EQ(w->cbMena->currentIndex(), 1);
    EXPECT_TRUE(w->chbZalohova->isChecked());
    EXPECT_EQ(w->edDatPlnenie->text(), "13. 3. 2024");
    EXPECT_EQ(w->edWebDod->text(), "www.novak.sk");
    EXPECT_EQ(w->sgPolozky->cells(2, 1), "2,5");
    EXPECT_EQ(w->sgPolozky->cells(4, 1), "3,75");
    EXPECT_EQ(w->sgPolozky->cells(6, 1), "1,25");
    EXPECT_EQ(w->sgPolozky->cells(3, 1), "");
    EXPECT_EQ(w->sgPolozky->cells(1, 2), "Zásuvka");
}

TEST_F(FileCommands, Version12KeepsTheDeliveryAddressAndTheRate)
{
    // The delivery address, its postcode and the exchange rate set here survive opening the 1.2
    // sample; edDatPlnenie comes back empty and chbNeDph unchecked.
    w->edOdbDodat->setText("Sklad");
    w->edPscOdbDodat->setText("036 01");
    w->edEuro->setValue(25.5);
    w->chbNeDph->setChecked(true);
    gZmena = false;
    open(sample("v12.fak"));

    EXPECT_EQ(w->edOdbDodat->text(), "Sklad");
    EXPECT_EQ(w->edPscOdbDodat->text(), "036 01");
    EXPECT_DOUBLE_EQ(w->edEuro->value(), 25.5);
    EXPECT_EQ(w->edDatPlnenie->text(), "");
    EXPECT_FALSE(w->chbNeDph->isChecked());
    EXPECT_TRUE(w->chbInaMena->isChecked());
    EXPECT_TRUE(w->chbDualne->isChecked());
    EXPECT_EQ(w->edPoznamka->text(), "Ďakujeme za objednávku.");
    EXPECT_EQ(w->sgPolozky->cells(4, 1), "2.5");
}

TEST_F(FileCommands, OlderRowLimitsAndBrokenTextOfOldFiles)
{
    // In this 1.5 sample row 29 has a value in column 6 and row 30 does not, although row 30's
    // name and price are read.
    open(sample("v15_30rows.fak"));
    EXPECT_EQ(w->sgPolozky->cells(6, 29), "0,29");
    EXPECT_EQ(w->sgPolozky->cells(1, 30), "Položka 30");
    EXPECT_EQ(w->sgPolozky->cells(4, 30), "1,30");
    EXPECT_EQ(w->sgPolozky->cells(6, 30), "");

    // Bytes in this sample that are not valid UTF-8 read as U+FFFD.
    open(sample("v15_cp1250.fak"));
    EXPECT_EQ(w->edMenoOdb->text(), QStringLiteral("Caf\uFFFD Dunaj"));
    EXPECT_EQ(w->sgPolozky->cells(1, 1), QStringLiteral("Kr\uFFFDt"));
}

TEST_F(FileCommands, UnmarkedFileIsReadAfterTheQuestion)
{
    // These notes and the date are cleared by reading an unmarked file, unlike the 1.5 and 1.2
    // samples, where fields the file lacks keep their values.
    w->sgPoznamky->setCells(0, 0, "stará poznámka");
    w->edPoznamka->setText("stará");
    w->edDatPlnenie->setText("1. 1. 2024");
    gZmena = false;
    dialogs().expectMessage(invoicefile::kOldVersionQuestion, Button::Ok);
    open(sample("unmarked.fak"));

    const dialogs::Message question = dialogs().messages().last();
    EXPECT_EQ(question.title, "");
    EXPECT_EQ(question.icon, Icon::Question);
    // The question has no title and offers Ok and Cancel.
    EXPECT_EQ(question.buttons, int(Button::Ok) | int(Button::Cancel));
    EXPECT_EQ(w->edFaktura->text(), "2024015");
    EXPECT_EQ(w->edWebDod->text(), "www.novak.sk");
    EXPECT_EQ(w->sgPoznamky->cells(0, 0), "");
    EXPECT_EQ(w->edPoznamka->text(), "");
    EXPECT_EQ(w->edDatPlnenie->text(), "");
    EXPECT_EQ(w->sgPolozky->cells(1, 1), "Stará položka");
    EXPECT_FALSE(gZmena);
}

TEST_F(FileCommands, RejectedFirstLinesEndAsANewInvoice)
{
    // Each first line is rejected: a newer version, a version that cannot be read, or an unmarked
    // file, including a marker without its closing part, whose question gets Cancel or no answer.
    struct Case { const char *firstLine; Button answer; const QString text; Icon icon; };
    const Case cases[] = {
        {"*VELMORA 3.1*", Button::Ok, invoicefile::kNewerMessage, Icon::Information},
        {"*VELMORA x.y*", Button::Ok, invoicefile::kDamagedMessage, Icon::Warning},
        {"*VELMORA -.5*", Button::Ok, invoicefile::kDamagedMessage, Icon::Warning},
        {"2024015", Button::Cancel, invoicefile::kOldVersionQuestion, Icon::Question},
        {"*VELMORA", Button::None, invoicefile::kOldVersionQuestion, Icon::Question},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firstLine);
        const QString path = tempPath("zla.fak");
        writeBytes(path, QByteArray(c.firstLine) + "\r\n2024015\r\n1. 1. 2024\r\n");
        // Fields are filled before each open so that the test can see them cleared: every case
        // ends as a new invoice, with no bound file and gZmena false.
        w->edFaktura->setText("stará");
        w->sgPolozky->setCells(1, 1, "stará položka");
        gZmena = false;
        dialogs().expectMessage(c.text, c.answer);
        open(path);

        const dialogs::Message shown = dialogs().messages().last();
        EXPECT_EQ(shown.icon, c.icon);
        // Only the information and warning boxes are checked for a title; the question has none,
        // as the unmarked-file test shows.
        if (c.icon != Icon::Question) {
            EXPECT_EQ(shown.title, "Durnel");
        }
        EXPECT_EQ(w->windowTitle(), kNewInvoiceCaption);
        EXPECT_FALSE(gFakAssigned);
        EXPECT_NE(gFakFile, path);
        EXPECT_TRUE(gFakFileName.isEmpty());
        EXPECT_FALSE(gZmena);
        EXPECT_EQ(w->edFaktura->text(), "");
        EXPECT_EQ(w->sgPolozky->cells(1, 1), "");
    }
}

TEST_F(FileCommands, MarkerOfAnOlderUnknownVersionIsReadAsUnmarked)
{
    const QString path = tempPath("v20.fak");
    // The reader does not know this marker, so no message is shown and the first line is read as
    // the invoice number.
    writeBytes(path, "*VELMORA 2.0*\r\n1. 1. 2024\r\n0\r\n");
    open(path);
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_EQ(w->edFaktura->text(), "*VELMORA 2.0*");
    EXPECT_EQ(w->edDatVyst->text(), "1. 1. 2024");
}

TEST_F(FileCommands, AFileThatCannotBeReadChangesNothingAndIsNeverWrittenOver)
{
    // The invoice in the window, saved to its own file.
    const QString own = tempPath("vlastna.fak");
    // The window's invoice is first saved to its own file, so each failed open can be checked
    // against it.
    w->edFaktura->setText("2024007");
    w->sgPolozky->setCells(1, 1, "Stôl");
    w->sgPolozky->setCells(2, 1, "2");
    w->edEuro->setValue(25.5);
    w->cbMena->setCurrentIndex(1);
    dialogs().answerFile(own);
    w->mnUloz->trigger();
    const QString caption = w->windowTitle();
    const QByteArray ownBytes = bytesOf(own);

    const QString foreign = tempPath("list.fak");
    writeBytes(foreign, "Milý Jano,\r\nposielam zoznam.\r\nPozdrav\r\n");
    struct Case { QString path; bool asked; QString reason; };
    const Case cases[] = {
        // A currency index line that is no number; the lines before it are fine.
        {sample("v30_bad_index.fak"), false, QStringLiteral("'x' nie je platné celé číslo")},
        // Not an invoice, opened anyway as the oldest version.
        {foreign, true, QStringLiteral("'Pozdrav' nie je platné celé číslo")},
        {sample("empty.fak"), true, QStringLiteral("'' nie je platné celé číslo")},
        {tempPath("nie-je.fak"), false, QStringLiteral("nie-je.fak")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = bytesOf(c.path);
        // gRowFlag[1] is set to 2 before each open, so the test can see it left untouched.
        gRowFlag[1] = 2;
        if (c.asked)
            dialogs().expectMessage(invoicefile::kOldVersionQuestion, Button::Ok);
        dialogs().answerFile(c.path);
        // Ok closes the box that reports the failure.
        dialogs().answer(Button::Ok);
        w->btOtvor->click();
        ASSERT_FALSE(dialogs().messages().isEmpty());
        const dialogs::Message reported = dialogs().messages().last();
        // The report has errorBox's title and names the reason: the text that failed to convert,
        // or the missing file's name.
        EXPECT_EQ(reported.title, errorBox(QString()).title);
        EXPECT_TRUE(reported.text.contains(c.reason)) << reported.text.toStdString();

        // A failed open leaves every field, the flag, the currency, gZmena and the caption as they
        // were.
        EXPECT_EQ(w->edFaktura->text(), "2024007");
        EXPECT_EQ(w->sgPolozky->cells(1, 1), "Stôl");
        EXPECT_EQ(w->sgPolozky->cells(2, 1), "2");
        EXPECT_EQ(gRowFlag[1], 2);
        EXPECT_DOUBLE_EQ(w->edEuro->value(), 25.5);
        EXPECT_EQ(w->cbMena->currentIndex(), 1);
        EXPECT_FALSE(gZmena);
        EXPECT_EQ(w->windowTitle(), caption);

        // The file that failed is not the current file: saving asks for a
        // name and leaves it as it was.
        dialogs().answerFile("");
        // The empty answer cancels the save dialog. Neither the failed file nor the earlier own
        // file is written, and gFakAssigned stays false.
        w->mnUloz->trigger();
        EXPECT_EQ(bytesOf(c.path), before);
        EXPECT_EQ(bytesOf(own), ownBytes);
        EXPECT_FALSE(gFakAssigned);
    }

    // The next new invoice goes ahead without a further error.
    w->mnNova->trigger();
    // gZmena is false, so the new invoice starts without a question and gets the new-invoice
    // caption.
    EXPECT_EQ(w->windowTitle(), kNewInvoiceCaption);
    EXPECT_EQ(w->edFaktura->text(), "");
}

// ---- Commands -------------------------------------------------------------

TEST_F(FileCommands, FirstSaveAsksForANameAndTheSecondDoesNot)
{
    const QString path = tempPath("nova.fak");
    w->edFaktura->setText("1");
    dialogs().answerFile(path);
    w->sbUlozFakClick();
    EXPECT_EQ(w->windowTitle(), "D U R N E L - " + path);
    EXPECT_EQ(gFakFileName, path);

    w->edFaktura->setText("2");
    w->sbUlozFakClick();
    EXPECT_EQ(dialogs().fileRequests().size(), 1);
    EXPECT_EQ(crlfLines(path)[1], "2");
    EXPECT_EQ(w->lnaposledy->text(), "2");
    EXPECT_FALSE(gZmena);
}

TEST_F(FileCommands, SaveAsLeavesThePreviousFileWithItsLastContent)
{
    const QString first = tempPath("prva.fak");
    const QString second = tempPath("druha.fak");
    w->edFaktura->setText("1");
    dialogs().answerFile(first);
    w->sbUlozFakClick();

    w->edFaktura->setText("2");
    dialogs().answerFile("");
    w->MenuItem4Click(); // cancelled: nothing written, the binding stays
    EXPECT_EQ(crlfLines(first)[1], "1");
    // gZmena stays true because nothing was saved.
    EXPECT_TRUE(gZmena);

    dialogs().answerFile(second);
    w->MenuItem4Click();
    EXPECT_EQ(w->windowTitle(), "D U R N E L - " + second);
    w->edFaktura->setText("3");
    w->sbUlozFakClick();
    // After save-as the binding moves to the second file, and the first keeps the number 1.
    EXPECT_EQ(crlfLines(first)[1], "1");
    EXPECT_EQ(crlfLines(second)[1], "3");
}

TEST_F(FileCommands, SavingAnOpenedOlderFileRewritesItInTheCurrentVersion)
{
    const QString path = sample("v12.fak");
    open(path);
    w->sbUlozFakClick();
    // The only file request is the open's; the save writes back to the opened sample.
    EXPECT_EQ(dialogs().fileRequests().size(), 1);
    EXPECT_EQ(w->windowTitle(), "D U R N E L - " + path);
    const QStringList lines = crlfLines(path);
    EXPECT_EQ(lines[0], "*VELMORA 3.0*");
    EXPECT_EQ(lines[1], "2024015");
    EXPECT_EQ(lines[62], "2.5");
}

TEST_F(FileCommands, OpenWithUnsavedChangesAnsweredNoDropsThemWithoutChecking)
{
    w->edFaktura->clear(); // would fail the check
    w->edMenoOdb->setText("neuložené");
    ASSERT_TRUE(gZmena);
    // Answering No drops the edits without running the number check, so the missing number causes
    // no second message.
    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru?", Button::No);
    open(sample("v30.fak"));
    EXPECT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(w->edMenoOdb->text(), "Odberateľ s.r.o.");
}

TEST_F(FileCommands, OpenStopsWhenTheInvoiceFailsItsCheck)
{
    w->edFaktura->clear();
    w->edMenoOdb->setText("neuložené");
    // Yes runs the check, which refuses the missing number; the open dialog never shows and the
    // edits remain.
    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru?", Button::Yes);
    dialogs().expectMessage("Nie je zadané číslo faktúry!", Button::Ok);
    w->MenuItem2Click();
    EXPECT_TRUE(dialogs().fileRequests().isEmpty());
    EXPECT_EQ(w->edMenoOdb->text(), "neuložené");
    EXPECT_TRUE(gZmena);
}

TEST_F(FileCommands, ARateTypedButNotYetLeftIsOfferedForSaving)
{
    const QString path = tempPath("sadzba.fak");
    w->edFaktura->setText("2024008");
    dialogs().answerFile(path);
    w->mnUloz->trigger();
    ASSERT_FALSE(gZmena);

    // The user types a new basic rate and, still in the field, asks for a
    // new invoice.
    w->show();
    w->activateWindow();
    // The window must be active for the mouse click to give seDph20 focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->seDph20, Qt::LeftButton);
    ASSERT_TRUE(w->seDph20->hasFocus());
    w->seDph20->selectAll();
    QTest::keyClicks(w->seDph20, "21");
    // The typed value is in the spin box, but its edit is not yet finished.
    ASSERT_EQ(w->seDph20->value(), 21);
    // Leaving the field finishes its edit, as by hand: the rate question
    // first, then the one before the invoice is discarded.
    dialogs().expectMessage("Chcete zmeniť sadzbu DPH vo všetkých položkách faktúry?", Button::No);
    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru?", Button::Yes);
    w->btNova->click();
    EXPECT_EQ(crlfLines(path)[53], "21");
}

TEST_F(FileCommands, SaveBeforeDiscardWithoutFileOrRegisterOffersTheSaveDialog)
{
    w->edFaktura->setText("2024007");
    const QString caption = w->windowTitle();

    // Cancelled save dialog: the open command stops, the invoice stays.
    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru?", Button::Yes);
    // The register question gets Cancel and the save dialog that follows gets no name, so the
    // single file request is the save dialog and the open stops.
    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru do databázy faktúr?", Button::Cancel);
    dialogs().answerFile("");
    w->MenuItem2Click();
    EXPECT_EQ(dialogs().fileRequests().size(), 1);
    // The second message, the register question, carries the application title.
    EXPECT_EQ(dialogs().messages()[1].title, "Durnel");
    EXPECT_EQ(w->edFaktura->text(), "2024007");
    EXPECT_TRUE(gZmena);

    // A name: the file is written and released, then the open dialog shows.
    const QString path = tempPath("odlozena.fak");
    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru?", Button::Yes);
    // This time the register question gets no answer and the save dialog gets a path; the open
    // dialog after it is cancelled.
    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru do databázy faktúr?", Button::None);
    dialogs().answerFile(path);
    dialogs().answerFile("");
    w->MenuItem2Click();
    EXPECT_EQ(crlfLines(path)[1], "2024007");
    EXPECT_EQ(bytesOf(lastNumberFile()), "2024007\r\n");
    // After the save the file is released: no binding, no file name, and the earlier caption. With
    // the open cancelled, there is no file left to save to.
    EXPECT_FALSE(gFakAssigned);
    EXPECT_TRUE(gFakFileName.isEmpty());
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_FALSE(gZmena);

    // The open was cancelled, so the next save asks for a name again.
    const QString next = tempPath("dalsia.fak");
    dialogs().answerFile(next);
    w->sbUlozFakClick();
    EXPECT_TRUE(QFile::exists(next));
}

TEST_F(FileCommands, SaveBeforeDiscardWritesTheCurrentFileAndReleasesIt)
{
    const QString path = tempPath("aktualna.fak");
    w->edFaktura->setText("5");
    dialogs().answerFile(path);
    w->sbUlozFakClick();
    w->edFaktura->setText("6");

    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru?", Button::Yes);
    // With a bound file, ZapisFakturu writes to it after Yes, returns true and releases the
    // binding.
    EXPECT_TRUE(w->ZapisFakturu());
    EXPECT_EQ(crlfLines(path)[1], "6");
    EXPECT_FALSE(gFakAssigned);
    EXPECT_FALSE(gZmena);
}

TEST_F(FileCommands, SaveBeforeDiscardHandsARegisteredInvoiceToTheRegister)
{
    int stores = 0;
    bool accept = false;
    // The register hook counts its calls and returns accept, which decides whether the command
    // goes on.
    w->storeInvoiceInRegister = [&] { ++stores; return accept; };
    w->edFaktura->setText("9");

    gVDatabaze = true;
    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru?", Button::Yes);
    // With gVDatabaze set, Yes goes straight to the hook without the register question; false from
    // the hook stops the open before its dialog.
    w->MenuItem2Click(); // refused: no open dialog
    EXPECT_EQ(stores, 1);
    EXPECT_TRUE(dialogs().fileRequests().isEmpty());

    accept = true;
    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru?", Button::Yes);
    dialogs().answerFile("");
    w->MenuItem2Click();
    EXPECT_EQ(stores, 2);
    EXPECT_TRUE(gZmena) << "a store made here leaves the change flag";
    // A store made here writes no last-number file.
    EXPECT_FALSE(QFile::exists(lastNumberFile()));

    // Without gVDatabaze the register question comes first, and Ok leads to the hook as well.
    gVDatabaze = false;
    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru?", Button::Yes);
    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru do databázy faktúr?", Button::Ok);
    EXPECT_TRUE(w->ZapisFakturu());
    EXPECT_EQ(stores, 3);
}

TEST_F(FileCommands, ClosingWithUnsavedChangesSavesToTheCurrentFile)
{
    const QString path = tempPath("zatvorenie.fak");
    w->edFaktura->setText("11");
    dialogs().answerFile(path);
    w->sbUlozFakClick();
    w->edFaktura->setText("12");

    dialogs().expectMessage("Chcete uložiť vytvorenú faktúru?", Button::Yes);
    // After Yes the close handler saves to the bound file and leaves the action at Free.
    TfUdaje::CloseAction action = TfUdaje::CloseAction::Free;
    w->fUdajeClose(action);
    EXPECT_EQ(action, TfUdaje::CloseAction::Free);
    EXPECT_EQ(crlfLines(path)[1], "12");
    EXPECT_FALSE(gFakAssigned);
}

TEST_F(FileCommands, ButtonAndMenuItemsRunTheirCommands)
{
    // Two open commands and a save with no bound file each ask for a file and are cancelled; the
    // save-as then writes path.
    dialogs().answerFile("");
    w->btOtvor->click();
    dialogs().answerFile("");
    w->mnOtvor->trigger();
    dialogs().answerFile("");
    w->mnUloz->trigger();
    const QString path = tempPath("menu.fak");
    dialogs().answerFile(path);
    w->mnUlozAko->trigger();
    const QList<dialogs::FileRequest> requests = dialogs().fileRequests();
    ASSERT_EQ(requests.size(), 4);
    // Open dialogs first, then save dialogs, which ask before overwriting.
    const bool asksToOverwrite[] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(requests[i].filter, "Fakturačný súbor (*.fak)|*.fak") << i;
        EXPECT_EQ(requests[i].defaultSuffix, "fak") << i;
        EXPECT_TRUE(requests[i].title.isEmpty()) << i;
        EXPECT_EQ(requests[i].confirmOverwrite, asksToOverwrite[i]) << i;
    }
    EXPECT_EQ(w->windowTitle(), "D U R N E L - " + path);
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace

TEST_F(FileCommands, DialogsStartInTheDocumentsFolderThenInTheLastFolderUsed)
{
    // Each dialog records the folder it starts in; the home Documents folder is created so that
    // the first dialog can start there.
    const QString documents = QDir::home().filePath("Documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString elsewhere = tempPath("faktury");
    ASSERT_TRUE(QDir().mkpath(elsewhere));

    dialogs().answerFile(QString());
    w->MenuItem2Click();
    EXPECT_EQ(dialogs().fileRequests().last().folder, documents) << "not the working folder";

    dialogs().answerFile(elsewhere + "/prvá.fak");
    w->MenuItem4Click();
    // The save-as dialog still starts in Documents, since the cancelled open changed nothing; the
    // file it saves goes into elsewhere.
    EXPECT_EQ(dialogs().fileRequests().last().folder, documents);

    // A cancelled dialog leaves the last folder as it was.
    dialogs().answerFile(QString());
    w->MenuItem2Click();
    // Once a file has been chosen in elsewhere, later dialogs start there.
    EXPECT_EQ(dialogs().fileRequests().last().folder, elsewhere);
    dialogs().answerFile(QString());
    w->MenuItem4Click();
    EXPECT_EQ(dialogs().fileRequests().last().folder, elsewhere);
}
