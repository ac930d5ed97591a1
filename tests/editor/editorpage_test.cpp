/*
 * Tests how the editor window's contents become a printed page. EditorPageValues reads texts,
 * switches, rates, currency and item rows from the fUdaje controls, and drawEditorPage or
 * PageRenderer draw them. Most tests fill controls on the windows that WindowsTest provides, build
 * an EditorPageValues over fUdaje, and check what it returns or what reaches an image or a
 * RecordingBackend. Reading an item can write zeros back into the grid, so tests check both the
 * grid and gZmena after a read. Pictures depend on gPrePDF and on the print or PDF switch for that
 * target, set through fNastavene or through an explicit PagePictureSetup.
 */
#include "editor/TfNastavene.h"
#include "editor/TfUdaje.h"
#include "editor/editorpage.h"
#include "editor/editorpagevalues.h"
#include "editor/invoicestate.h"
#include "page/TfNahlad.h"
#include "page/itemgrid.h"
#include "page/pagepictures.h"
#include "page/pagerenderer.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/pageimage.h"
#include "tests/page/fakepagevalues.h"
#include "tests/support/apptest.h"
#include "tests/support/qtprinters.h"
#include "tests/support/windows.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace page;

namespace {

class EditorPage : public WindowsTest
{
protected:
    // Fills one item-grid row from column 0 onward. Grid rows count from 1, and columns beyond the
    // given cells are left as they are.
    static void setRow(int row, const QStringList &cells)
    {
        for (int col = 0; col < cells.size(); ++col)
            fUdaje->sgPolozky->setCells(col, row, cells[col]);
    }
};

TEST_F(EditorPage, ReadsEveryTextFromItsControl)
{
    // Every editable, named line edit gets its own object name as text. Each field read back
    // through kPageTextNames must then come from the control of that name; a field mapped to the
    // wrong control shows a different name.
    for (QLineEdit *edit : fUdaje->findChildren<QLineEdit *>())
        if (!edit->objectName().isEmpty() && !edit->isReadOnly()) {
            edit->setMaxLength(64);  // room for the name in the short symbol fields
            edit->setText(edit->objectName());
        }
    // The dates, the payment combo's edit text and notes rows 0 and 1 are given their expected
    // names here.
    fUdaje->edDatVyst->setText(QStringLiteral("edDatVyst"));
    fUdaje->edDatSplat->setText(QStringLiteral("edDatSplat"));
    fUdaje->edDatPlnenie->setText(QStringLiteral("edDatPlnenie"));
    fUdaje->cbPlatba->setEditText(QStringLiteral("cbPlatba"));
    fUdaje->sgPoznamky->setCells(0, 0, QStringLiteral("sgPoznamky1"));
    fUdaje->sgPoznamky->setCells(0, 1, QStringLiteral("sgPoznamky2"));

    const EditorPageValues values(*fUdaje, {});
    for (const auto &[field, name] : kPageTextNames)
        EXPECT_EQ(values.text(field), QString::fromLatin1(name));
}

TEST_F(EditorPage, ReadsSwitchesRatesAndCurrency)
{
    fUdaje->chbStornoFaktura->setChecked(true);
    fUdaje->chbNeDph->setChecked(true);
    fUdaje->seDph20->setValue(20);
    fUdaje->seDph10->setValue(10);
    // This value differs from the 5 in the control's name, so secondReduced must come from
    // seDph5's value.
    fUdaje->seDph5->setValue(6);
    fUdaje->chbInaMena->setChecked(true);
    fUdaje->chbDualne->setChecked(true);
    fUdaje->cbMena->setCurrentIndex(1);
    fUdaje->edEuro->setValue(25.125);

    const EditorPageValues values(*fUdaje, {});
    EXPECT_TRUE(values.isChecked(PageSwitch::chbStornoFaktura));
    // chbZalohova is left untouched, so a reader that reports every switch as on fails here.
    EXPECT_FALSE(values.isChecked(PageSwitch::chbZalohova));
    EXPECT_TRUE(values.isChecked(PageSwitch::chbNeDph));
    const VatRates rates = values.vatRates();
    EXPECT_EQ(rates.basic, 20);
    EXPECT_EQ(rates.reduced, 10);
    EXPECT_EQ(rates.secondReduced, 6);
    const CurrencyView currency = values.currency();
    EXPECT_TRUE(currency.otherCurrency);
    EXPECT_TRUE(currency.dual);
    EXPECT_DOUBLE_EQ(currency.exchangeRate, 25.125);
    // Index 1 of cbMena is expected to give CZK; the thirty-row test relies on the same index.
    EXPECT_EQ(currency.code, QStringLiteral("CZK"));
}

TEST_F(EditorPage, ItemListIsRowOneThenRowsWithAName)
{
    const EditorPageValues values(*fUdaje, {});
    EXPECT_EQ(values.itemCount(), 1) << "row 1 is drawn even when empty";

    setRow(1, {"A", ""});  // a code but no name
    setRow(2, {"", "druhý"});
    setRow(4, {"X", "after the gap"});
    // Row 1 counts although it has no name, and row 2 has a name. Row 3 is empty and ends the
    // list, so row 4 is not counted although it has both: 2 items.
    EXPECT_EQ(values.itemCount(), 2);

    // With every row named, the count reaches the last grid row, pinned here at 30.
    for (int row = 1; row <= itemgrid::kRows; ++row)
        setRow(row, {"K", QStringLiteral("r%1").arg(row)});
    EXPECT_EQ(values.itemCount(), 30);
}

TEST_F(EditorPage, PreparingWritesZerosIntoTheGridWithoutMarkingAChange)
{
    setRow(1, {"A", "priced", "", "ks", "", "", "", ""});
    setRow(2, {"", "text line", "", "", "", "", "", ""});
    // Both starting values of gZmena are tried, so item() must leave the flag exactly as it found
    // it, rather than just clearing or setting it.
    for (const bool changedBefore : {false, true}) {
        gZmena = changedBefore;
        EditorPageValues values(*fUdaje, {});
        // item(1) on a row with a code writes "0" into its empty numeric cells in the grid itself,
        // not only in the returned ItemRow.
        const ItemRow priced = values.item(1);
        EXPECT_EQ(priced.cells.quantity, QStringLiteral("0"));
        for (const int col : {itemgrid::Quantity, itemgrid::Price, itemgrid::Vat, itemgrid::Advance})
            EXPECT_EQ(fUdaje->sgPolozky->cells(col, 1), QStringLiteral("0")) << col;
        EXPECT_EQ(fUdaje->sgPolozky->cells(7, 1), QString()) << "the discount stays empty";
        EXPECT_EQ(gZmena, changedBefore);

        // Row 2 has no code, so it is a text line and its numeric cells stay empty.
        values.item(2);
        for (const int col : {itemgrid::Quantity, itemgrid::Price, itemgrid::Vat, itemgrid::Advance, itemgrid::Discount})
            EXPECT_EQ(fUdaje->sgPolozky->cells(col, 2), QString()) << "text lines stay as they are";
    }
}

TEST_F(EditorPage, DrawsTheInvoiceOntoTheImage)
{
    fUdaje->edFaktura->setText(QStringLiteral("2026001"));
    setRow(1, {"A", "Tovar", "2", "ks", "abc", "23", "", ""});
    QImage image(760, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A price that is not a number stops the drawing after the head.
    EXPECT_THROW(drawEditorPage(image, 1.0f, 1.0f, 1.0f), ConversionError);
    EXPECT_EQ(image.pixel(50, 200), qRgb(0, 0, 0)) << "the head was drawn";

    // Column 4 is the price; with 10 the whole page draws without throwing.
    fUdaje->sgPolozky->setCells(4, 1, QStringLiteral("10"));
    image.fill(Qt::white);
    drawEditorPage(image, 1.0f, 1.0f, 1.0f);
    // Counts pixels darker than grey 160 in a band from x 640 to 700. The thirty-row test finds
    // the gross amounts at x 640, so more than 10 dark pixels means the row's amount landed there.
    int dark = 0;
    for (int y = 355; y < 370; ++y)
        for (int x = 640; x < 700; ++x)
            dark += qGray(image.pixel(x, y)) < 160;
    EXPECT_GT(dark, 10) << "the row's gross amount";
}

// Types a text into a cell of the item grid and leaves it with Return, as the
// user does.
void typeCell(int col, int row, const QString &text)
{
    StringGrid *grid = fUdaje->sgPolozky;
    grid->setCurrentCell(col, row);
    // row - 1 turns the grid's 1-based row into the model's 0-based index.
    QWidget *editor = grid->indexWidget(grid->model()->index(row - 1, col));
    ASSERT_NE(editor, nullptr) << col << "," << row;
    editor->setFocus();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // processEvents lets the Return finish the edit before the cell is compared with the typed
    // text.
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->cells(col, row), text) << col << "," << row;
}

// Thirty typed rows in three rates, with a discount, an advance, a credit row,
// a row at 0 % and a text line, in another currency shown in euro too: every
// figure on the page as worked out by hand.
TEST_F(EditorPage, ThirtyTypedRowsGiveTheHandWorkedTotalsAndRecapitulation)
{
    // Sets a blank as the thousands separator and clears it again in the destructor, so the
    // separator is reset even when an ASSERT ends the test early.
    struct BlankSeparator
    {
        BlankSeparator() { numbers::setThousandsSeparator(QChar(u' ')); }
        ~BlankSeparator() { numbers::setThousandsSeparator(QChar()); }
    } separator;
    // The window is shown so that the cell editors can take focus and key clicks.
    fUdaje->show();
    fUdaje->edFaktura->setText(QStringLiteral("2026001"));
    fUdaje->chbInaMena->setChecked(true);
    fUdaje->chbDualne->setChecked(true);
    fUdaje->cbMena->setCurrentIndex(1);  // CZK
    fUdaje->edEuro->setValue(25.125);
    // Confirms that the starting basic rate is 23, the rate typed into most rows below.
    ASSERT_EQ(EditorPageValues(*fUdaje, {}).vatRates().basic, 23);

    // code, name, quantity, unit, price, rate, advance, discount
    const QList<QStringList> rows = {
        {"A1", "Skrutky", "2", "ks", "10,50", "23", "", ""},        // 21,00 + 4,83
        {"A2", "Matice", "3", "ks", "0,335", "19", "", "0"},        // 1,005 stored above the half: 1,01 + 0,19
        {"A3", "Vratene", "-1", "ks", "100", "5", "", "10"},        // -90,00 - 4,50
        {"A4", "Postovne", "1", "", "40", "0", "20", ""},            // 40,00 outside the recapitulation
        {"", "pokracovanie", "", "", "", "", "999", ""},            // a text line adds nothing
        {"A6", "Podlozky", "4", "bal", "2,25", "19", "", "15"},     // 7,65 + 1,45
    };
    // Only non-empty cells are typed, so the text line keeps empty numeric cells next to its 999
    // advance.
    for (int r = 0; r < rows.size(); ++r)
        for (int col = 0; col < rows[r].size(); ++col)
            if (!rows[r][col].isEmpty())
                typeCell(col, r + 1, rows[r][col]);
    // Rows 7 to 30 each give 0,10 net and 0,023 VAT rounded to 0,02 at 23 %, which is 0,12 gross.
    for (int row = 7; row <= itemgrid::kRows; ++row) {  // 24 x (0,10 + 0,02)
        for (const auto &[col, text] : {std::pair{0, "B"}, {1, "Klinec"}, {2, "1"}, {4, "0,1"}, {5, "23"}})
            typeCell(col, row, QString::fromUtf8(text));
    }
    // kontrola() must accept the filled invoice before anything is drawn.
    ASSERT_TRUE(fUdaje->kontrola()) << "nothing to refuse";

    EditorPageValues values(*fUdaje, {});
    RecordingBackend backend;
    PageCanvas canvas(backend, {});
    // A RecordingBackend keeps every text-in-box call, so each column can be read back by the left
    // edge of its boxes.
    PageRenderer(canvas, values, editorPageProfile()).draw();

    const auto boxTextsAt = [&](int x1) {
        QStringList texts;
        for (const TextInBoxCall &call : callsOf<TextInBoxCall>(backend))
            if (call.box.left() == x1)
                texts << call.text;
        return texts;
    };
    // Gross per row: 21,00 + 4,83 = 25,83; 1,01 + 0,19 = 1,20; -90,00 - 4,50 = -94,50; 40,00 at 0
    // %; and 7,65 + 1,45 = 9,10, where 4 x 2,25 = 9,00 less 15 % is 7,65. The text line draws
    // nothing.
    QStringList grosses = {"25,83", "1,20", "-94,50", "40,00", "9,10"};
    for (int row = 7; row <= itemgrid::kRows; ++row)
        grosses << "0,12";
    EXPECT_EQ(boxTextsAt(640), grosses);
    EXPECT_EQ(boxTextsAt(575).mid(0, 4), (QStringList{"21,00", "1,01", "-90,00", "7,65"}))
        << "no net for the row at 0 %";

    const int base = PageRenderer::baseBelowRows(30);
    EXPECT_EQ(base, 805);
    // Past the quantities of the 29 priced rows: the totals box, then the
    // column in euro (divided by the rate).
    EXPECT_EQ(boxTextsAt(420).mid(29), (QStringList{"-15,49 CZK", "20,00 CZK", "-35,49 CZK"}));
    // -15,49 is the sum of all gross amounts, and less the 20,00 advance it gives -35,49. Divided
    // by 25,125 these become -0,6165, 0,796 and -1,4125, rounded to -0,62, 0,80 and -1,41.
    EXPECT_EQ(boxTextsAt(560), (QStringList{"-0,62 €", "0,80 €", "-1,41 €"}));
    // Recapitulation: 5 %, 19 %, 23 %, then CELKOM; with the 40,00 at 0 % it
    // makes up the total.
    EXPECT_EQ(boxTextsAt(105), (QStringList{"-90,00 CZK", "8,66 CZK", "23,40 CZK", "-57,94 CZK"}));
    // Net by rate: -90,00 at 5 %; 1,01 + 7,65 = 8,66 at 19 %; 21,00 + 24 x 0,10 = 23,40 at 23 %;
    // total -57,94. VAT by rate: -4,50; 0,19 + 1,45 = 1,64; 4,83 + 24 x 0,02 = 5,31; total 2,45.
    // Then -57,94 + 2,45 + 40,00 = -15,49.
    EXPECT_EQ(boxTextsAt(190), (QStringList{"-4,50 CZK", "1,64 CZK", "5,31 CZK", "2,45 CZK"}));
    EXPECT_TRUE(textAt(backend, "*Konverzný kurz: 1,00 € = 25,125 CZK"));
    // Reading the items for the page must not write zeros into the text line's cells.
    EXPECT_EQ(fUdaje->sgPolozky->cells(itemgrid::Advance, 5), QStringLiteral("999")) << "the text line is untouched";
}

TEST_F(EditorPage, LogoFollowsTheOptionsSwitchForTheTarget)
{
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    gLogoFile = tempPath(QStringLiteral("logo.png"));
    ASSERT_TRUE(picture.save(gLogoFile));
    // Logo printing is on and the PDF logo is off, so the logo must appear only while gPrePDF is
    // false.
    fNastavene->chbLogoTlac->setChecked(true);
    fNastavene->chbLogoPDF->setChecked(false);

    QImage image(760, 1100, QImage::Format_RGB32);
    for (const bool forPdf : {false, true}) {
        gPrePDF = forPdf;
        image.fill(Qt::white);
        drawEditorPage(image, 1.0f, 1.0f, 1.0f);
        // One row: the logo box is (50, 380)..(250, 460).
        EXPECT_EQ(image.pixel(150, 420) == qRgb(255, 0, 0), !forPdf) << forPdf;
    }
}

TEST_F(EditorPage, PicturesAreLoadedIntoThePreviewWindowsHolders)
{
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QImage signature(6, 3, QImage::Format_RGB32);
    signature.fill(Qt::blue);
    gLogoFile = tempPath(QStringLiteral("logo.png"));
    gPodpisFile = tempPath(QStringLiteral("podpis.png"));
    ASSERT_TRUE(logo.save(gLogoFile));
    ASSERT_TRUE(signature.save(gPodpisFile));
    fNastavene->chbLogoTlac->setChecked(true);
    fNastavene->chbPodpisTlac->setChecked(true);

    QImage image(760, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    drawEditorPage(image, 1.0f, 1.0f, 1.0f);

    // Drawing loads each file into the preview window's holders; their sizes and first pixels
    // match the saved pictures.
    EXPECT_EQ(fNahlad->iLogo->image().size(), QSize(8, 4));
    EXPECT_EQ(fNahlad->iLogo->image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(fNahlad->iPodpis->image().size(), QSize(6, 3));
    EXPECT_EQ(fNahlad->iPodpis->image().pixel(0, 0), qRgb(0, 0, 255));
}

// Builds on AppTest instead of WindowsTest: the test creates the windows itself with
// StartupWindows, and holder receives the logo.
class EditorPagePictures : public AppTest
{
protected:
    PageImage holder;
};

TEST_F(EditorPagePictures, SwitchForTheCurrentTargetDecides)
{
    gLogoFile = writePicture(QStringLiteral("logo.png"));
    gPodpisFile = writePicture(QStringLiteral("podpis.bmp"));
    PageImage signatureHolder;
    struct Case
    {
        bool forPdf;
        bool printSwitch;
        bool pdfSwitch;
        bool drawn;
    };
    // Each case turns on one switch. The pictures are drawn only when the switch that is on
    // belongs to the target chosen by forPdf.
    const Case cases[] = {
        {false, true, false, true}, {false, false, true, false},
        {true, false, true, true}, {true, true, false, false},
    };
    dialogs().answer(dialogs::Button::Ok);
    StartupWindows windows;
    for (const Case &c : cases) {
        gPrePDF = c.forPdf;
        // The same two switches are passed for the logo and for the signature, each with its own
        // holder, so both pictures follow one rule.
        PagePictureSetup setup{c.printSwitch, c.pdfSwitch, c.printSwitch, c.pdfSwitch, &holder, &signatureHolder};
        EditorPageValues values(*fUdaje, setup);
        EXPECT_EQ(!values.logo().isNull(), c.drawn) << c.forPdf << c.printSwitch;
        EXPECT_EQ(!values.signature().isNull(), c.drawn) << c.forPdf << c.printSwitch;
    }
}

} // namespace
