/*
 * Exercises the main window's print and PDF export commands from start to finish. The first
 * fixture swaps the register store and the stock write-off check for lambdas that log "store" and
 * "check" into steps. It also sends the printer into a PDF file in the temporary folder. The tests
 * then read back steps, the files written and the globals gVDatabaze, gZmena, gVystavena,
 * gStavFaktury and gPrePDF. Printing runs in this order: dialog, store, stock check, print job,
 * then the issued state. The export draws its page before the save dialog. The second fixture uses
 * a real register database and inspects the stored row.
 */
#include "editor/TfNastavene.h"
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "page/TfNahlad.h"
#include "page/TfPDF.h"
#include "platform/errors.h"
#include "records/register/TfFaktury.h"
#include "records/database.h"
#include "records/register/registerschema.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/pdffile.h"
#include "tests/support/windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// The main window's print and export commands with a register and a stock
// that answer as the test says, a printer that prints into a PDF file, and
// every step that reaches them written down.
class OutputCommands : public WindowsTest
{
protected:
    // Fills in an invoice number, a customer and one item row so that the invoice passes its own
    // check; tests that need the check to fail clear the number again.
    void SetUp() override
    {
        WindowsTest::SetUp();
        // The stock window's own check stands aside: each test says through
        // connectStock what the check does.
        fUdaje->stockWriteOffCheck = nullptr;
        fUdaje->edFaktura->setText(QStringLiteral("2026007"));
        fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ s.r.o."));
        fUdaje->sgPolozky->setCells(0, 1, QStringLiteral("K1"));
        fUdaje->sgPolozky->setCells(1, 1, QStringLiteral("Skrutka"));
        fUdaje->sgPolozky->setCells(2, 1, QStringLiteral("3"));
        fUdaje->sgPolozky->setCells(4, 1, QStringLiteral("2,50"));
        fUdaje->sgPolozky->setCells(5, 1, QStringLiteral("23"));
        // Printing into a PDF file lets the tests tell whether a print happened by whether
        // printedPath exists.
        QPrinter &printer = fUdaje->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedPath());
    }

    void connectRegister(bool stores)
    {
        // Setting gVDatabaze on success is what later lets a stored, unchanged invoice skip the
        // store.
        fUdaje->storeInvoiceInRegister = [this, stores] {
            steps << QStringLiteral("store");
            if (stores)
                gVDatabaze = true;
            return stores;
        };
    }
    // The check as the stock window runs it: carried out (state 0), declined
    // (state kept) or failed.
    enum class Check { CarriedOut, Declined, Fails };
    void connectStock(Check check)
    {
        // Only a carried-out check resets gStavFaktury to 0; a declined one leaves it as it is,
        // and only Fails makes the hook return false.
        fUdaje->stockWriteOffCheck = [this, check] {
            steps << QStringLiteral("check");
            if (check == Check::CarriedOut)
                gStavFaktury = 0;
            return check != Check::Fails;
        };
    }

    QString printedPath() const { return tempPath(QStringLiteral("tlac.pdf")); }
    QString exportPath() const { return tempPath(QStringLiteral("faktura.pdf")); }
    // Reads the file that a successful store fills with the invoice number. Returns an empty
    // string when that file does not exist.
    QString lastNumber() const
    {
        QFile file(gOldCisloPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }
    // A TfPDF child exists only while the export's page form is alive; the export tests expect it
    // to be gone afterwards.
    static bool pageFormExists() { return fUdaje->findChild<TfPDF *>() != nullptr; }

    // A solid red 40 x 20 picture, so that a drawn logo shows up as pure red pixels.
    void saveLogo()
    {
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        gLogoFile = tempPath(QStringLiteral("logo.png"));
        ASSERT_TRUE(logo.save(gLogoFile));
    }
    // The logo box of a one-row page at this scale is filled red.
    static bool logoDrawn(float scale)
    {
        const QImage &page = fNahlad->Platno->image();
        // At scale 1 the point (150, 420) lies in the logo box. At 1.178, qRound turns it into
        // (177, 495).
        const QPoint middle(qRound(150 * scale), qRound(420 * scale));
        return page.pixel(middle) == qRgb(255, 0, 0);
    }

    // Names of the hooks that ran, in order, for comparison with the expected steps.
    QStringList steps;
};

} // namespace

// Printing ------------------------------------------------------------------

TEST_F(OutputCommands, CancelledPrintDialogLeavesEverythingAsItWas)
{
    connectRegister(true);
    connectStock(Check::CarriedOut);
    gStavFaktury = 3;
    dialogs().answerPrint(false);

    fUdaje->btTlac->click();

    // The dialog comes first, so refusing it means neither the store nor the check ran.
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(printedPath()));
    EXPECT_FALSE(QFileInfo::exists(gOldCisloPath));
    EXPECT_EQ(gVystavena, 0);
    EXPECT_EQ(gStavFaktury, 3);
}

TEST_F(OutputCommands, PrintStoresChecksPrintsAndIssues)
{
    // Write-off state before, what the check does, steps, state after.
    const struct
    {
        int stateBefore;
        bool advance;
        Check check;
        QStringList steps;
        int stateAfter;
    } cases[] = {
        {3, false, Check::CarriedOut, {"store", "check"}, 1},
        {3, false, Check::Declined, {"store", "check"}, 3},
        {1, false, Check::CarriedOut, {"store", "check"}, 1},
        // Typed by hand: printing runs no check (the export would).
        {0, false, Check::CarriedOut, {"store"}, 1},
        {3, true, Check::CarriedOut, {"store"}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.stateBefore << (c.advance ? ", advance" : ""));
        steps.clear();
        QFile::remove(printedPath());
        connectRegister(true);
        connectStock(c.check);
        // Each round starts unstored and changed, so the store is called again.
        gVDatabaze = false;
        gZmena = true;
        gVystavena = 0;
        gStavFaktury = std::uint8_t(c.stateBefore);
        fUdaje->chbZalohova->setChecked(c.advance);
        dialogs().answerPrint(true);

        fUdaje->mnTlac->trigger();

        EXPECT_EQ(steps, c.steps);
        const auto printed = PdfFile::load(printedPath());
        ASSERT_TRUE(printed);
        EXPECT_EQ(printed->pageCount(), 1);
        EXPECT_EQ(lastNumber(), "2026007");
        EXPECT_EQ(fUdaje->lnaposledy->text(), "2026007");
        // A successful store clears gZmena, and the finished print sets gVystavena to 1.
        EXPECT_FALSE(gZmena);
        EXPECT_EQ(gVystavena, 1);
        EXPECT_EQ(gStavFaktury, c.stateAfter);
    }

    // Stored and unchanged since: printed again without a store.
    steps.clear();
    gStavFaktury = 0;
    dialogs().answerPrint(true);
    fUdaje->btTlac->click();
    // gVDatabaze is still true from the last store and gZmena is false, so nothing is stored, and
    // state 0 runs no check.
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(OutputCommands, RefusedStoreSkipsTheCheckButStillPrints)
{
    connectRegister(false);
    connectStock(Check::CarriedOut);
    gZmena = true;
    gStavFaktury = 3;
    dialogs().answerPrint(true);
    dialogs().expectMessage(QStringLiteral("Faktúra nebola uložená. Odpis skladových položiek sa nevykoná."),
                            dialogs::Button::Ok);

    fUdaje->btTlac->click();

    // A refused store skips the check, but the print still goes on.
    EXPECT_EQ(steps, QStringList{"store"});
    const dialogs::Message box = dialogs().messages().last();
    EXPECT_EQ(box.title, "Durnel");
    EXPECT_EQ(box.icon, dialogs::Icon::Information);
    EXPECT_TRUE(QFileInfo::exists(printedPath()));
    // There is no number file and gZmena stays true, because nothing was stored.
    EXPECT_FALSE(QFileInfo::exists(gOldCisloPath));
    EXPECT_TRUE(gZmena);
    EXPECT_EQ(gVystavena, 1);
    EXPECT_EQ(gStavFaktury, 3);
}

TEST_F(OutputCommands, WithoutRegisterOrStockTheInvoiceStillPrints)
{
    gZmena = true;
    gStavFaktury = 3;
    dialogs().answerPrint(true);
    // With neither hook set, both messages are shown and the print still happens.
    dialogs().expectMessage(QStringLiteral("Nie je pripojená databáza vystavených faktúr!"), dialogs::Button::Ok);
    dialogs().expectMessage(QStringLiteral("Faktúra nebola uložená."), dialogs::Button::Ok);

    fUdaje->btTlac->click();

    EXPECT_TRUE(QFileInfo::exists(printedPath()));
    EXPECT_EQ(gVystavena, 1);
}

TEST_F(OutputCommands, FailedCheckStopsThePrintAfterTheStore)
{
    connectRegister(true);
    connectStock(Check::Fails);
    gZmena = true;
    gStavFaktury = 3;
    dialogs().answerPrint(true);
    dialogs().expectMessage(QStringLiteral("Chyba pri odpise skladových položiek! Vykonavanie zastavené."),
                            dialogs::Button::Ok);

    fUdaje->btTlac->click();

    const dialogs::Message box = dialogs().messages().last();
    EXPECT_EQ(box.title, "Durnel");
    EXPECT_EQ(box.icon, dialogs::Icon::Warning);
    EXPECT_EQ(steps, (QStringList{"store", "check"}));
    // A failed check stops the command before the print job, so there is no file and no issued
    // state.
    EXPECT_FALSE(QFileInfo::exists(printedPath()));
    EXPECT_EQ(lastNumber(), "2026007") << "the store stays done";
    EXPECT_EQ(gVystavena, 0);
    EXPECT_EQ(gStavFaktury, 3);
}

TEST_F(OutputCommands, CancelledInvoiceKeepsItsStateWhenPrinted)
{
    connectRegister(true);
    // A cancelled invoice keeps its gVystavena of 2 instead of becoming 1.
    gVystavena = 2;
    fUdaje->chbStornoFaktura->setChecked(true);
    dialogs().answerPrint(true);

    fUdaje->btTlac->click();

    EXPECT_TRUE(QFileInfo::exists(printedPath()));
    EXPECT_EQ(gVystavena, 2);
}

TEST_F(OutputCommands, PictureThatCannotBeReadStopsThePrintBeforeTheJob)
{
    connectRegister(true);
    gLogoFile = tempPath(QStringLiteral("logo.png"));
    QFile broken(gLogoFile);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    fNastavene->chbLogoTlac->setChecked(true);
    dialogs().answerPrint(true);

    // The unreadable logo makes btTlacClick throw IoError before any print file is written.
    EXPECT_THROW(fUdaje->btTlacClick(), IoError);

    EXPECT_FALSE(QFileInfo::exists(printedPath()));
    EXPECT_EQ(gVystavena, 0);
}

TEST_F(OutputCommands, PrintToAFileThatCannotBeWrittenIsReportedAndKeepsTheEarlierFile)
{
    connectRegister(true);
    QFile earlier(printedPath());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier print");
    earlier.close();
    dialogs().answerPrint(true);

    {
        // The disk fills up half way through the file.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        // btTlacClick is called directly, so that its IoError can be caught here.
        try {
            fUdaje->btTlacClick();
            ADD_FAILURE() << "the print was reported as done";
        } catch (const IoError &error) {
            // The error message must name the target file, written with native separators.
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(printedPath()))) << error.what();
        }
    }

    QFile kept(printedPath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier print");
    // Only tlac.pdf itself matches the pattern, so no temporary file is left beside it.
    EXPECT_EQ(QDir(tempPath(QString())).entryList({QStringLiteral("tlac*")}, QDir::Files).size(), 1)
        << "no temporary file left";
    EXPECT_EQ(gVystavena, 0);
    EXPECT_EQ(gStavFaktury, 0);

    // With room on the disk the same print replaces the file with the page.
    dialogs().answerPrint(true);
    // The size limit ended with the block above, so this print succeeds.
    fUdaje->btTlac->click();
    const auto pdf = PdfFile::load(printedPath());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pageCount(), 1);
    EXPECT_EQ(gVystavena, 1);
}

// PDF export ----------------------------------------------------------------

TEST_F(OutputCommands, FailedCheckOfTheInvoiceMakesNoPageAndDrawsNothing)
{
    // An empty invoice number fails the invoice check before anything is drawn.
    fUdaje->edFaktura->clear();
    dialogs().expectMessage(QStringLiteral("Nie je zadané číslo faktúry!"), dialogs::Button::Ok);

    fUdaje->btPdf->click();

    EXPECT_FALSE(fNahlad->Platno->hasPicture());
    EXPECT_FALSE(pageFormExists());
    EXPECT_FALSE(gPrePDF);
}

TEST_F(OutputCommands, CancelledSaveDialogLeavesTheRegisterAndStatesAlone)
{
    connectRegister(true);
    connectStock(Check::CarriedOut);
    gZmena = true;
    // Answering with an empty name cancels the save dialog.
    dialogs().answerFile(QString());

    fUdaje->btPdf->click();

    EXPECT_TRUE(steps.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(gOldCisloPath));
    EXPECT_EQ(gVystavena, 0);
    EXPECT_FALSE(pageFormExists());
    EXPECT_FALSE(gPrePDF);
    // The preview holds the export's drawing, with its resolution stamped in.
    EXPECT_EQ(fNahlad->Platno->image().size(), QSize(895, 1296));
    EXPECT_EQ(fNahlad->Platno->image().dotsPerMeterX(), 3937);
    EXPECT_EQ(fNahlad->Platno->image().dotsPerMeterY(), 3937);

    const dialogs::FileRequest request = dialogs().fileRequests().last();
    // The filter is written as pipe-separated pairs of label and pattern.
    EXPECT_EQ(request.filter, "Súbory Adobe PDF (*.pdf)|*.pdf|Všetky súbory (*.*)|*.*");
    EXPECT_EQ(request.defaultSuffix, "pdf");
    EXPECT_TRUE(request.title.isEmpty());
    EXPECT_TRUE(request.confirmOverwrite);
}

TEST_F(OutputCommands, ExportWritesTheOnePagePdfAndIssuesTheInvoice)
{
    connectRegister(true);
    connectStock(Check::CarriedOut);
    gZmena = true;
    dialogs().answerFile(exportPath());

    fUdaje->mnPDF->trigger();

    // Typed by hand (state 0): the export runs the check, printing would not.
    EXPECT_EQ(steps, (QStringList{"store", "check"}));
    const auto pdf = PdfFile::load(exportPath());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pageCount(), 1);
    // The 895 x 1296 picture sits on a 590 x 840 page as its only image.
    EXPECT_EQ(pdf->mediaBox(), "0 0 590 840");
    EXPECT_EQ(pdf->imageCount(), 1);
    EXPECT_TRUE(pdf->imageDictionary().contains("/Width 895"));
    EXPECT_TRUE(pdf->imageDictionary().contains("/Height 1296"));
    EXPECT_EQ(pdf->creator(), "Velmora 2.1");
    EXPECT_TRUE(pdf->creationDate().startsWith(QStringLiteral("D:20131011112520")));
    EXPECT_EQ(pdf->viewerPreference(QStringLiteral("HideWindowUI")), "true");
    EXPECT_EQ(lastNumber(), "2026007");
    EXPECT_FALSE(gZmena);
    EXPECT_EQ(gVystavena, 1);
    // The check set the state to 0, and then the export moved it to 1.
    EXPECT_EQ(gStavFaktury, 1);
    EXPECT_FALSE(pageFormExists());
    EXPECT_FALSE(gPrePDF);

    // Stored and unchanged, now issued: no store, no check; the dialog offers
    // the previous file.
    steps.clear();
    dialogs().answerFile(exportPath());
    fUdaje->btPdf->click();
    // In state 1, stored and unchanged, neither hook runs.
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(dialogs().fileRequests().last().fileName, exportPath());
}

TEST_F(OutputCommands, ExportChecksTheStockOnlyInStatesZeroAndThree)
{
    connectRegister(true);
    for (const int state : {0, 1, 2, 3}) {
        SCOPED_TRACE(state);
        steps.clear();
        connectStock(Check::Declined);
        gVDatabaze = true;
        gZmena = false;
        gStavFaktury = std::uint8_t(state);
        dialogs().answerFile(exportPath());

        fUdaje->btPdf->click();

        // A declined check keeps the state, so only state 0 moves on, to 1.
        EXPECT_EQ(steps.contains("check"), state == 0 || state == 3);
        EXPECT_FALSE(steps.contains("store"));
        EXPECT_EQ(gStavFaktury, state == 0 ? 1 : state);
    }
}

TEST_F(OutputCommands, FailedCheckWritesNoFileAndTheNextPreviewUsesThePrintSwitches)
{
    saveLogo();
    fNastavene->chbLogoTlac->setChecked(true);
    fNastavene->chbLogoPDF->setChecked(false);
    connectRegister(true);
    connectStock(Check::Fails);
    dialogs().answerFile(exportPath());
    dialogs().expectMessage(QStringLiteral("Chyba pri odpise skladových položiek! Vykonavanie zastavené."),
                            dialogs::Button::Ok);

    fUdaje->btPdf->click();

    const dialogs::Message box = dialogs().messages().last();
    // Unlike printing, the export reports a failed check with an error title and an error icon.
    EXPECT_EQ(box.title, "Durnel - chyba");
    EXPECT_EQ(box.icon, dialogs::Icon::Error);
    EXPECT_FALSE(QFileInfo::exists(exportPath()));
    EXPECT_EQ(gVystavena, 0);
    EXPECT_EQ(gStavFaktury, 0);
    EXPECT_FALSE(pageFormExists());
    EXPECT_FALSE(gPrePDF);
    // 1.178 is the export scale. With the PDF logo switch off, the export drew no logo.
    EXPECT_FALSE(logoDrawn(1.178f)) << "the PDF switch is off";

    // The preview draws at scale 1 and uses the print switches.
    fUdaje->dtVytvor->click();
    EXPECT_TRUE(logoDrawn(1.0f)) << "the print switch is on";
}

TEST_F(OutputCommands, PdfSwitchesDecideThePicturesOfTheExport)
{
    saveLogo();
    fNastavene->chbLogoTlac->setChecked(false);
    fNastavene->chbLogoPDF->setChecked(true);
    connectRegister(true);
    dialogs().answerFile(exportPath());

    fUdaje->btPdf->click();

    EXPECT_TRUE(logoDrawn(1.178f));
    const auto pdf = PdfFile::load(exportPath());
    ASSERT_TRUE(pdf);
    const QByteArray pixels = pdf->imagePixels();
    // The logo box's middle in the 895-pixel-wide picture, as RGB bytes.
    const qsizetype at = (qsizetype(qRound(420 * 1.178f)) * 895 + qRound(150 * 1.178f)) * 3;
    ASSERT_GT(pixels.size(), at + 2);
    EXPECT_EQ(QByteArray(pixels.constData() + at, 3), QByteArray("\xff\x00\x00", 3));
}

TEST_F(OutputCommands, FailedWriteKeepsTheEarlierFileAndSetsNoState)
{
    connectRegister(true);
    QFile earlier(exportPath());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier export");
    earlier.close();
    dialogs().answerFile(exportPath());

    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        try {
            // btPdfClick is called directly, so that its IoError can be caught here.
            fUdaje->btPdfClick();
            ADD_FAILURE() << "the write did not fail";
        } catch (const IoError &error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(exportPath()))) << error.what();
        }
    }

    QFile kept(exportPath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier export");
    // Only faktura.pdf itself matches the pattern, so no temporary file is left beside it.
    EXPECT_EQ(QDir(tempPath(QString())).entryList({QStringLiteral("faktura*")}, QDir::Files).size(), 1)
        << "no temporary file left";
    EXPECT_EQ(gVystavena, 0);
    EXPECT_FALSE(pageFormExists());
    EXPECT_FALSE(gPrePDF);
}

TEST_F(OutputCommands, PreviewsPrintButtonPrintsTheEditedInvoice)
{
    connectRegister(true);
    dialogs().answerPrint(true);

    // The preview's print button runs the same command: one store, one file, and the invoice
    // issued.
    fNahlad->tbtnTlac->click();

    EXPECT_EQ(steps, QStringList{"store"});
    EXPECT_TRUE(QFileInfo::exists(printedPath()));
    EXPECT_EQ(gVystavena, 1);
}

// The issue state in the register -------------------------------------------

namespace {

// The commands with the program's own register, made in the temporary folder
// and named in "faktury.ini" before start-up.
class OutputToRegister : public WindowsTest
{
protected:
    // Start::ByTest holds back start-up, so that SetUp can name the register first.
    OutputToRegister()
        : WindowsTest({QStringLiteral("Dodávateľ s.r.o.")}, Start::ByTest)
    {
    }
    void SetUp() override
    {
        WindowsTest::SetUp();
        // The register file is created with its tables and then named in faktury.ini. start()
        // comes last, so the program finds the register when it starts.
        const QString path = tempPath(QStringLiteral("faktúry.db"));
        {
            database::Connection maker(QStringLiteral("output-register"));
            maker.open(path, database::Connection::Mode::Create);
            invoiceregister::createTables(maker.db(), QDate::currentDate());
        }
        database::writePathFile(QStringLiteral("faktury.ini"), path);
        start();
        fUdaje->edFaktura->setText(QStringLiteral("2026008"));
        fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ s.r.o."));
        fUdaje->sgPolozky->setCells(0, 1, QStringLiteral("K1"));
        fUdaje->sgPolozky->setCells(1, 1, QStringLiteral("Skrutka"));
        fUdaje->sgPolozky->setCells(2, 1, QStringLiteral("3"));
        fUdaje->sgPolozky->setCells(4, 1, QStringLiteral("2,50"));
        fUdaje->printer().setOutputFormat(QPrinter::PdfFormat);
        fUdaje->printer().setOutputFileName(tempPath(QStringLiteral("tlač.pdf")));
    }

    // Stored with "Uložiť faktúru", as not yet issued.
    void storeUnissued()
    {
        // The store asks for confirmation first; answering Yes lets it go on.
        dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), dialogs::Button::Yes);
        fUdaje->btUlozFakDB->click();
        ASSERT_EQ(stored("count(*)").toInt(), 1);
    }
    QVariant stored(const char *column) const
    {
        return database::scalar(fFaktury->connection().db(), QStringLiteral("SELECT %1 FROM FAKTURY").arg(QLatin1String(column)));
    }
    // The whole row, to see that nothing but the state changed.
    QStringList storedRow() const
    {
        // Each field is listed as name=value, so that a whole row can be compared as one list.
        QSqlQuery query = database::exec(fFaktury->connection().db(), QStringLiteral("SELECT * FROM FAKTURY"));
        QStringList values;
        while (query.next())
            for (int i = 0; i < query.record().count(); ++i)
                values << query.record().fieldName(i) + u'=' + query.value(i).toString();
        return values;
    }
};

} // namespace

TEST_F(OutputToRegister, PrintingAStoredInvoiceWritesItsIssueStateAlone)
{
    storeUnissued();
    gZmena = false;
    QStringList before = storedRow();
    // The expected row is the stored one with only Vystavena moved from 0 to 1.
    before.replace(before.indexOf(QStringLiteral("Vystavena=0")), QStringLiteral("Vystavena=1"));
    dialogs().answerPrint(true);

    fUdaje->btTlac->click();

    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("tlač.pdf"))));
    EXPECT_EQ(storedRow(), before);
    EXPECT_EQ(gVystavena, 1);
    EXPECT_FALSE(gZmena);
    // The register window shows it issued.
    EXPECT_EQ(fFaktury->DBrgStav->itemIndex(), 1);
}

TEST_F(OutputToRegister, ExportingANewInvoiceStoresItAndWritesItIssued)
{
    gZmena = true;
    dialogs().answerFile(tempPath(QStringLiteral("faktúra.pdf")));
    // The export asks about the stock check; Cancel declines it, and the file is still written.
    dialogs().expectMessage(QStringLiteral("Chcete vykonať kontrolu odpisu skladových položiek?"), dialogs::Button::Cancel);

    fUdaje->btPdf->click();

    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("faktúra.pdf"))));
    EXPECT_EQ(stored("count(*)").toInt(), 1);
    EXPECT_EQ(stored("Vystavena").toInt(), 1);
}

TEST_F(OutputToRegister, ACancelledOrFailedPrintAndAPaidInvoiceKeepTheStoredState)
{
    storeUnissued();
    gZmena = false;
    // Cancelled at the print dialog.
    dialogs().answerPrint(false);
    fUdaje->btTlac->click();
    EXPECT_EQ(stored("Vystavena").toInt(), 0);

    // The printer cannot start the job.
    fUdaje->printer().setOutputFileName(tempPath(QStringLiteral("chýba/tlač.pdf")));
    dialogs().answerPrint(true);
    dialogs().expectMessage(QStringLiteral("sa nepodarilo zapísať"), dialogs::Button::Ok);
    fUdaje->btTlac->click();
    EXPECT_EQ(stored("Vystavena").toInt(), 0);

    // Paid in the register window meanwhile: printing again keeps it paid.
    fFaktury->btnDatumUhradyClick();
    ASSERT_EQ(stored("Vystavena").toInt(), 3);
    fUdaje->printer().setOutputFileName(tempPath(QStringLiteral("tlač.pdf")));
    dialogs().answerPrint(true);
    fUdaje->btTlac->click();
    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("tlač.pdf"))));
    // A print leaves the paid state 3 alone.
    EXPECT_EQ(stored("Vystavena").toInt(), 3);
}
