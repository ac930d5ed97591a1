/*
 * Tests the supplier dialog TfDodavatel against a supplier file that each test writes before
 * start(): opening with and without the file, warnings about pictures, saving, copying into the
 * invoice window fUdaje, picture fields and a save that fails. Dialog answers and file choices are
 * queued before the click that needs them, and each message shown is recorded for the checks.
 * Windows are created with new under fUdaje, which owns them, and the globals gZmena,
 * gZmenaDodavatela, gLogoFile and gPodpisFile are read or set to see what a dialog step changed.
 */
#include "editor/TfDodavatel.h"
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "tests/support/apptest.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/windows.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <memory>

namespace {

// Lines 1-22 of a complete supplier file; line 21 and 22 are set per test.
QStringList supplierLines()
{
    // Index 17 is the VAT keyword (set here, so the box is checked), 18 the IBAN, 19 the SWIFT
    // code; 20 and 21 are the logo and signature paths.
    return {"Firma s.r.o.", "Hlavná 1", "811 01", "Bratislava", "02/123", "12345678",
            "0900 111 222", "2020123456", "02/124", "info@firma.sk", "Banka a.s.", "123456",
            "0200", "SK2020123456", "www.firma.sk", "Zapísaná v OR", "oddiel Sro", "Neplatca_DPH",
            "SK31 0200 0000 0000 0012 3456", "SUBASKBX", "", ""};
}

class SupplierWindowTest : public WindowsTest
{
protected:
    // Started by the test, so each test can write its supplier file first and then call start().
    SupplierWindowTest() : WindowsTest({}, Start::ByTest) {}

    void writeSupplier(const QStringList &lines) const
    {
        QFile file(supplierPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Lines are joined with CRLF, end with a CRLF and are written in UTF-8, the same form the
        // save checks below expect back.
        file.write((lines.join("\r\n") + "\r\n").toUtf8());
    }
    QByteArray supplierBytes() const
    {
        QFile file(supplierPath());
        // A missing file gives empty bytes instead of failing the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A picture file of the given size in the temporary folder.
    QString picture(const QString &name, int width, int height) const
    {
        // The picture format follows the file's suffix; a failed save is reported but the path is
        // still returned.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = tempPath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

} // namespace

// The file is read once by start() and then removed, so the window opens with no file to read.
TEST_F(SupplierWindowTest, WithoutFileOpensEmptyAndCopyEmptiesTheSupplierBlock)
{
    writeSupplier(supplierLines());
    start();
    // A logo set beforehand shows that copying empty data clears it.
    gLogoFile = "/old/logo.png";
    QFile::remove(supplierPath());

    // Not deleted here: the parent fUdaje frees it.
    TfDodavatel &window = *new TfDodavatel(fUdaje); // owned by the main window, as in the program
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_TRUE(window.edDodavatel->text().isEmpty());
    EXPECT_TRUE(window.sgPoznamky->cells(0, 0).isEmpty());
    EXPECT_FALSE(window.chbNeDph->isChecked());
    EXPECT_TRUE(window.imgLogo->pixmap().isNull());
    EXPECT_FALSE(gZmenaDodavatela);

    // OK on empty data asks nothing, clears the invoice's supplier fields and both picture paths,
    // and creates no file.
    window.btOK->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(fUdaje->edDodavatel->text().isEmpty());
    EXPECT_TRUE(fUdaje->edIbanDod->text().isEmpty());
    EXPECT_TRUE(fUdaje->sgPoznamky->cells(0, 1).isEmpty());
    EXPECT_FALSE(fUdaje->chbNeDph->isChecked());
    EXPECT_TRUE(gLogoFile.isEmpty());
    EXPECT_TRUE(gPodpisFile.isEmpty());
    EXPECT_FALSE(QFile::exists(supplierPath()));
}

TEST_F(SupplierWindowTest, ReadsTheFileAndWarnsOfMissingPictureWhileOpening)
{
    QStringList lines = supplierLines();
    // A logo path with no file behind it, next to a real 300 by 50 signature.
    lines[20] = tempPath("missing.png");
    lines[21] = picture("podpis.png", 300, 50);
    writeSupplier(lines);
    start();

    // Queued before the constructor, because the warning is shown while the window opens.
    dialogs().answer(dialogs::Button::Ok);
    TfDodavatel &window = *new TfDodavatel(fUdaje); // owned by the main window, as in the program
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages().first().title, "Dodávateľ");
    EXPECT_EQ(dialogs().messages().first().text, "Neplatná cesta k obrázku \"loga\"!");
    EXPECT_EQ(dialogs().messages().first().icon, dialogs::Icon::Error);

    // The missing logo's path is still kept; only its picture stays empty.
    EXPECT_EQ(window.identity().lines, supplierFromLines(lines).lines);
    EXPECT_EQ(window.edPscDod->text(), "811 01");
    EXPECT_EQ(window.sgPoznamky->cells(0, 1), "oddiel Sro");
    EXPECT_TRUE(window.chbNeDph->isChecked());
    EXPECT_EQ(window.fnedLogo->fileName(), lines[20]);
    EXPECT_TRUE(window.imgLogo->pixmap().isNull());
    EXPECT_EQ(window.imgPodpis->pixmap().size(), QSize(300, 50));
    EXPECT_FALSE(gZmenaDodavatela);
}

TEST_F(SupplierWindowTest, SaveAsksEvenWithoutChangesAndWritesAllLines)
{
    QStringList lines = supplierLines();
    // The keyword is matched case-sensitively, so the lowercase form means a VAT payer, and saving
    // writes "Platca_DPH".
    lines[17] = "neplatca_dph"; // not the keyword: a VAT payer
    // Only 19 lines are written (through the IBAN), leaving out SWIFT, logo and signature.
    writeSupplier(lines.mid(0, 19));
    start();
    TfDodavatel &window = *new TfDodavatel(fUdaje); // owned by the main window, as in the program
    EXPECT_FALSE(window.chbNeDph->isChecked());

    // Cancel to the save question leaves the file byte for byte as it was.
    dialogs().answer(dialogs::Button::Cancel);
    window.btUlozit->click();
    EXPECT_EQ(dialogs().messages().last().text, "Skutočne chcete zmeny uložiť?");
    EXPECT_EQ(dialogs().messages().last().buttons, int(dialogs::Button::Ok) | int(dialogs::Button::Cancel));
    EXPECT_EQ(supplierBytes(), (lines.mid(0, 19).join("\r\n") + "\r\n").toUtf8());

    // A typed change sets gZmenaDodavatela; a successful save clears it again.
    window.edUlicaDod->setText("Nová 2");
    EXPECT_TRUE(gZmenaDodavatela);
    dialogs().answer(dialogs::Button::Ok);
    window.btUlozit->click();
    // The lines the file lacked are written empty.
    QStringList expected = lines.mid(0, 19) << "" << "" << "";
    expected[1] = "Nová 2";
    expected[17] = "Platca_DPH";
    EXPECT_EQ(supplierBytes(), (expected.join("\r\n") + "\r\n").toUtf8());
    EXPECT_FALSE(gZmenaDodavatela);
}

TEST_F(SupplierWindowTest, CopyAsksAboutChangesAndCopiesWhateverTheAnswer)
{
    // Whatever the answer, OK copies the window into the invoice; only Ok also writes the new
    // street to the file.
    const struct { dialogs::Button answer; QString street; } cases[] = {
        {dialogs::Button::Cancel, "Hlavná 1"},
        {dialogs::Button::Ok, "Nová 2"},
    };
    for (const auto &c : cases) {
        writeSupplier(supplierLines());
        start();
        TfDodavatel &window = *new TfDodavatel(fUdaje); // owned by the main window, as in the program
        window.edUlicaDod->setText("Nová 2");
        window.sgPoznamky->setCells(0, 0, "Nový riadok");
        // The signature path reaches gPodpisFile through the copy.
        window.fnedPodpis->setFileName(picture("podpis.png", 20, 20));

        dialogs().answer(c.answer);
        window.btOK->click();
        EXPECT_EQ(dialogs().messages().last().text, "Osobné údaje boli zmenené! Chcete zmeny uložiť?");
        EXPECT_EQ(readSupplierFile(supplierPath()).line(SupplierIdentity::Street), c.street);
        EXPECT_EQ(fUdaje->edUlicaDod->text(), "Nová 2");
        EXPECT_EQ(fUdaje->sgPoznamky->cells(0, 0), "Nový riadok");
        // Fields the user did not touch are copied from the file.
        EXPECT_EQ(fUdaje->edSwiftDod->text(), "SUBASKBX");
        EXPECT_TRUE(fUdaje->chbNeDph->isChecked());
        EXPECT_EQ(gPodpisFile, tempPath("podpis.png"));
        // Stopped, so the next case starts again from its freshly written file.
        stop();
    }
}

TEST_F(SupplierWindowTest, CopyOfANewNoteLineCountsAsAChangeOfTheInvoice)
{
    writeSupplier(supplierLines());
    start();
    // Cleared first, so that only the copy can set it.
    gZmena = false;
    TfDodavatel &window = *new TfDodavatel(fUdaje); // owned by the main window, as in the program
    window.show();
    window.sgPoznamky->setFocus();
    window.sgPoznamky->setCurrentCell(0, 1);
    window.sgPoznamky->editCurrentCell();
    // The open cell editor is a QLineEdit shown as the grid's index widget.
    auto *editor = qobject_cast<QLineEdit *>(window.sgPoznamky->indexWidget(window.sgPoznamky->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Differs from the stored note only by an accent, so only an exact comparison counts it as a
    // change.
    QTest::keyClicks(editor, "Zapisana v OR");
    dialogs().answer(dialogs::Button::Cancel);
    window.btOK->click();
    EXPECT_EQ(fUdaje->sgPoznamky->cells(0, 1), "Zapisana v OR");
    EXPECT_TRUE(gZmena) << "closing must offer to save the invoice";
}

TEST_F(SupplierWindowTest, CopyOfUnchangedDataIsNoChangeOfTheInvoice)
{
    writeSupplier(supplierLines());
    start();
    gZmena = false;
    TfDodavatel &window = *new TfDodavatel(fUdaje); // owned by the main window, as in the program
    window.show();
    // No answer is queued, since no question is expected.
    window.btOK->click();
    EXPECT_FALSE(gZmena) << "nothing was changed, so closing has nothing to offer";
}

TEST_F(SupplierWindowTest, CheckBoxAloneAsksNothing)
{
    writeSupplier(supplierLines());
    start();
    const QByteArray before = supplierBytes();
    {
        TfDodavatel &window = *new TfDodavatel(fUdaje); // owned by the main window, as in the program
        window.chbNeDph->setChecked(false);
        window.btCancel->click();
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_EQ(supplierBytes(), before);
    EXPECT_TRUE(fUdaje->chbNeDph->isChecked());

    // With OK the box reaches the invoice, yet no question is asked and the file stays the same.
    TfDodavatel &window = *new TfDodavatel(fUdaje); // owned by the main window, as in the program
    window.chbNeDph->setChecked(false);
    window.btOK->click();
    EXPECT_TRUE(dialogs().messages().isEmpty());
    EXPECT_FALSE(fUdaje->chbNeDph->isChecked());
    EXPECT_EQ(supplierBytes(), before);
}

TEST_F(SupplierWindowTest, ExitOffersToSaveChangesAndCopiesNothing)
{
    writeSupplier(supplierLines());
    start();
    TfDodavatel &window = *new TfDodavatel(fUdaje); // owned by the main window, as in the program
    window.edMailDod->setText("nove@firma.sk");
    dialogs().answer(dialogs::Button::Ok);
    // Leaving with changes offers to save them; Ok writes them to the file, but the invoice keeps
    // the old value.
    window.btCancel->click();
    EXPECT_EQ(readSupplierFile(supplierPath()).line(SupplierIdentity::Email), "nove@firma.sk");
    EXPECT_EQ(fUdaje->edMailDod->text(), "info@firma.sk");
}

TEST_F(SupplierWindowTest, PictureEditsCheckAndLoadAtEveryChange)
{
    writeSupplier(supplierLines());
    start();
    TfDodavatel &window = *new TfDodavatel(fUdaje); // owned by the main window, as in the program
    const QString logo = picture("logo.png", 250, 90);

    // Typing: every character that names no file shows the message.
    window.fnedLogo->lineEdit()->clear();
    // One answer for each of the two paths set below, neither of which names a file.
    dialogs().answer(dialogs::Button::Ok);
    dialogs().answer(dialogs::Button::Ok);
    window.fnedLogo->setFileName("/");
    window.fnedLogo->setFileName("/x");
    EXPECT_EQ(dialogs().messages().size(), 2);
    EXPECT_TRUE(gZmenaDodavatela);

    window.fnedLogo->setFileName(logo);
    EXPECT_EQ(window.imgLogo->pixmap().size(), QSize(250, 90)); // shown whole, cut by the area
    // The picture keeps its 250 by 90 size while the label stays at 200 by 80.
    EXPECT_EQ(window.imgLogo->size(), QSize(200, 80));

    // A file that is no picture: reported, the picture stays, the change does not count.
    QFile text(tempPath("note.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // Cleared, to show that the failed load does not set it.
    gZmenaDodavatela = false;
    dialogs().answer(dialogs::Button::Ok);
    window.fnedLogo->setFileName(text.fileName());
    EXPECT_EQ(dialogs().messages().last().title, "Durnel - chyba");
    EXPECT_TRUE(dialogs().messages().last().text.endsWith("sa nedá načítať: nepodporovaný formát obrázka"))
        << dialogs().messages().last().text.toStdString();
    EXPECT_EQ(window.imgLogo->pixmap().size(), QSize(250, 90));
    EXPECT_FALSE(gZmenaDodavatela);

    // The button's dialog.
    const QString signature = picture("podpis.png", 120, 40);
    // One file answer is queued per button click; the requests are recorded in click order.
    dialogs().answerFile(signature);
    window.fnedPodpis->button()->click();
    dialogs().answerFile(signature);
    window.fnedLogo->button()->click();
    ASSERT_EQ(dialogs().fileRequests().size(), 2);
    const dialogs::FileRequest podpis = dialogs().fileRequests().at(0);
    const dialogs::FileRequest logoRequest = dialogs().fileRequests().at(1);
    EXPECT_EQ(podpis.title, "Obrázok - podpis");
    // The signature dialog starts in the home folder, the logo dialog in the parent of the current
    // folder.
    EXPECT_EQ(podpis.folder, QDir::homePath()) << "no folder of its own: never the working folder";
    EXPECT_EQ(logoRequest.title, "Obrázok - logo firmy");
    EXPECT_EQ(logoRequest.folder, QDir::cleanPath(QDir::currentPath() + "/.."));
    EXPECT_TRUE(podpis.filter.startsWith("Obrázky (*.bmp;*.xpm;*.png;"));
    EXPECT_TRUE(podpis.filter.endsWith(")|*.bmp;*.xpm;*.png;*.pbm;*.pgm;*.ppm;*.ico;*.icns;*.cur;*.jpg;"
                                       "*.jpeg;*.jpe;*.jfif;*.tif;*.tiff;*.gif"));
    EXPECT_EQ(logoRequest.filter, podpis.filter);
    EXPECT_EQ(window.fnedPodpis->fileName(), signature);
    EXPECT_EQ(window.imgPodpis->pixmap().size(), QSize(120, 40));
    // The logo button was given the signature file too, so both pictures are 120 by 40.
    EXPECT_EQ(window.imgLogo->pixmap().size(), QSize(120, 40));
}

TEST_F(SupplierWindowTest, MenuMakesANewModalWindowForEachOpeningAndFreesItAfter)
{
    writeSupplier(supplierLines());
    start();
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        // Runs while the dialog is modal: records the name read from the file and closes the
        // dialog with Cancel.
        dialogs().onModal([&names](QDialog &dialog) {
            EXPECT_EQ(&dialog, fDodavatel);
            EXPECT_EQ(dialog.parent(), fUdaje);
            EXPECT_EQ(dialog.windowTitle(), "Osobné údaje dodávateľa");
            names << fDodavatel->edDodavatel->text();
            fDodavatel->btCancel->click();
            return dialog.result();
        });
        fUdaje->mnOsobUdaj->trigger();
        // Once the menu command returns, the global is reset and no dialog is left under fUdaje.
        EXPECT_EQ(fDodavatel, nullptr);
        EXPECT_TRUE(fUdaje->findChildren<TfDodavatel *>().isEmpty());
        // The next window reads the file afresh.
        QStringList lines = supplierLines();
        lines[0] = QStringLiteral("Nová firma");
        // Rewritten between openings, so the second window must read "Nová firma".
        writeSupplier(lines);
    }
    EXPECT_EQ(names, (QStringList{"Firma s.r.o.", "Nová firma"}));
}

TEST_F(SupplierWindowTest, FailedSaveKeepsTheWindowWithWhatWasTyped)
{
    writeSupplier(supplierLines());
    start();
    const QByteArray before = supplierBytes();
    TfDodavatel &window = *new TfDodavatel(fUdaje); // owned by the main window, as in the program
    window.show();
    // A note typed into the grid, its editor still open.
    window.sgPoznamky->setCurrentCell(0, 1);
    window.sgPoznamky->editCurrentCell();
    // The grid's calls take the column first and the model index takes the row first, so cell (0,
    // 1) is index (1, 0).
    QWidget *editor = window.sgPoznamky->indexWidget(window.sgPoznamky->model()->index(1, 0));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Novy riadok");
    // Text still in the open editor does not yet count as a change.
    EXPECT_FALSE(gZmenaDodavatela);

    {
        // Writes are capped at 16 bytes while the limit lives, so the save fails; the save
        // question is expected and answered Ok.
        FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        dialogs().expectMessage("Osobné údaje boli zmenené! Chcete zmeny uložiť?", dialogs::Button::Ok);
        dialogs().answer(dialogs::Button::Ok);
        window.btOK->click();
    }
    // After the failed save the file is unchanged and the window stays open. The typed note is
    // kept in the grid but not copied to the invoice, and the change still counts.
    EXPECT_EQ(dialogs().messages().last().title, "Durnel - chyba");
    EXPECT_EQ(supplierBytes(), before);
    EXPECT_TRUE(window.isVisible()) << "the window stays open";
    EXPECT_EQ(window.sgPoznamky->cells(0, 1), "Novy riadok");
    EXPECT_EQ(fUdaje->sgPoznamky->cells(0, 1), "oddiel Sro");
    EXPECT_TRUE(gZmenaDodavatela);

    // Without the limit, Cancel offers the save again, and this time the note reaches the file.
    dialogs().expectMessage("Osobné údaje boli zmenené! Chcete zmeny uložiť?", dialogs::Button::Ok);
    window.btCancel->click();
    EXPECT_EQ(readSupplierFile(supplierPath()).line(SupplierIdentity::Note2), "Novy riadok");
}
