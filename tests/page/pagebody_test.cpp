/*
 * Checks the layout of the page body at scale 1 by drawing FakePageValues through PageRenderer
 * into a RecordingBackend and comparing exact points, boxes, fonts and pen widths of the item
 * rows, totals frames, VAT recapitulation, pictures, note and footer. The fixture sets a space as
 * the thousands separator before each test and clears it afterwards, which is why amounts read
 * like "1 200,00 €". Each test edits the fixture's values and then calls draw(), which always
 * records into a fresh backend. The last test paints into a real QImage through PainterBackend and
 * samples pixels instead of recorded calls.
 */
#include "page/ownerline.h"
#include "page/pagerenderer.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "tests/page/fakepagevalues.h"
#include "tests/support/qtprinters.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace page;
using T = PageText;

namespace {

// A font as the page at scale 1 sets it: never more pixels than its size on
// the screen the page was laid out on.
PageFont screenFont(const QString &family, int points, bool bold)
{
    // The pixel size is computed for the screen resolution, and PageFont comparisons include it,
    // so an expected font must be built this way to match.
    return PageFont{family, points, bold, fontPixelSize(points, kScreenDotsPerInch)};
}

class PageBody : public ::testing::Test
{
protected:
    // The separator is global state in numbers, so it is reset in TearDown to keep later tests
    // from seeing it.
    void SetUp() override { numbers::setThousandsSeparator(QChar(u' ')); }
    void TearDown() override { numbers::setThousandsSeparator(QChar()); }

    // Every call uses a new backend and a canvas with default scale and the editor profile;
    // drawing may also change values.rows through item().
    RecordingBackend draw()
    {
        RecordingBackend backend;
        PageCanvas canvas(backend, {});
        const PageProfile profile = editorPageProfile();
        PageRenderer(canvas, values, profile).draw();
        return backend;
    }

    // Boxed text at the given box and top.
    static void expectBox(const RecordingBackend &backend, const QString &text, int x1, int y1, int x2, int y2,
                          int top, const QString &family = kSansFont)
    {
        const auto call = textInBox(backend, text);
        ASSERT_TRUE(call) << text.toStdString();
        EXPECT_EQ(call->box, QRect(x1, y1, x2 - x1, y2 - y1)) << text.toStdString();
        EXPECT_EQ(call->top, top) << text.toStdString();
        EXPECT_EQ(call->font.family, family) << text.toStdString();
    }

    // Endpoints must match in the recorded order and the pen width must match exactly, so a line
    // drawn from the other end does not count.
    static bool hasLine(const RecordingBackend &backend, QPoint from, QPoint to, int pen = 1)
    {
        for (const auto &line : callsOf<LineCall>(backend))
            if (line.from == from && line.to == to && line.penWidth == pen)
                return true;
        return false;
    }

    // Matches corners and pen width exactly, as hasLine does.
    static bool hasRect(const RecordingBackend &backend, QPoint topLeft, QPoint bottomRight, int pen = 1)
    {
        for (const auto &rect : callsOf<RectangleCall>(backend))
            if (rect.topLeft == topLeft && rect.bottomRight == bottomRight && rect.penWidth == pen)
                return true;
        return false;
    }

    // Google Test builds a new fixture for each test, so every test starts from the defaults of
    // FakePageValues.
    FakePageValues values;
};

TEST_F(PageBody, PricedRowPutsEachCellInItsBox)
{
    // The third row leaves quantity and unit empty and uses rate "0", which tests how empty cells
    // are filled.
    values.rows = {FakePageValues::priced("K1", "Skrutka", "3", "ks", "2", "23", "", "10"),
                   FakePageValues::textLine("pokračovanie názvu"),
                   FakePageValues::priced("K2", "Práca", "", "", "10", "0")};
    const RecordingBackend backend = draw();

    const auto code = textAt(backend, QStringLiteral("K1"));
    ASSERT_TRUE(code);
    // The first row is drawn at y 355; later rows follow 15 pixels apart, so the text line sits at
    // 370 and the third row at 385.
    EXPECT_EQ(code->point, QPoint(50, 355));
    EXPECT_EQ(code->font, screenFont(kNarrowFont, 8, false));
    EXPECT_EQ(textAt(backend, QStringLiteral("Skrutka"))->point, QPoint(125, 355));
    expectBox(backend, QStringLiteral("3 ks"), 420, 355, 465, 370, 355, kNarrowFont);
    expectBox(backend, QStringLiteral("2,00"), 468, 355, 527, 370, 355, kNarrowFont);
    expectBox(backend, QStringLiteral("10"), 533, 355, 549, 370, 355, kNarrowFont);
    expectBox(backend, QStringLiteral("23"), 555, 355, 572, 370, 355, kNarrowFont);
    // 3 x 2 less 10 % is 5,40; with 23 % the gross is 6,642.
    expectBox(backend, QStringLiteral("5,40"), 575, 355, 635, 370, 355, kNarrowFont);
    expectBox(backend, QStringLiteral("6,64"), 640, 355, 700, 370, 355, kNarrowFont);

    // A text line draws its name only.
    EXPECT_EQ(textAt(backend, QStringLiteral("pokračovanie názvu"))->point, QPoint(125, 370));

    // Rate "0": no net; the empty unit keeps the blank after the quantity,
    // which was set to "0".
    expectBox(backend, QStringLiteral("0 "), 420, 385, 465, 400, 385, kNarrowFont);
    // Top 385 is the third row, 355 + 2 × 15.
    int boxesOnRow3 = 0;
    for (const auto &box : callsOf<TextInBoxCall>(backend))
        if (box.top == 385)
            ++boxesOnRow3;
    EXPECT_EQ(boxesOnRow3, 4) << "quantity, price, rate, gross; no discount, no net";
    // After drawing, the stored rows show what fillEmptyCells did: an empty quantity and advance
    // became "0", while an empty discount stayed empty.
    EXPECT_EQ(values.rows[2].cells.quantity, QStringLiteral("0"));
    EXPECT_EQ(values.rows[2].cells.advance, QStringLiteral("0"));
    EXPECT_EQ(values.rows[2].cells.discount, QString());
    EXPECT_TRUE(values.rows[1].cells.quantity.isEmpty()) << "text lines are not prepared";
}

TEST_F(PageBody, BaseBelowRowsMovesEverythingButNoteAndFooter)
{
    // The row area ends at 355 + 15 × count, so one row gives base 370 and thirty rows give 805;
    // everything tied to the base shifts with it.
    for (const int count : {1, 30}) {
        SCOPED_TRACE(count);
        values.rows.clear();
        for (int r = 1; r <= count; ++r)
            values.rows.append(FakePageValues::priced(QString::number(r), QStringLiteral("x"), "1", "ks", "1", "23"));
        values.texts.insert(T::edDatPlnenie, QStringLiteral("1. 2. 2026"));
        values.texts.insert(T::edPoznamka, QStringLiteral("vďaka"));
        const RecordingBackend backend = draw();
        const int base = count == 1 ? 370 : 805;

        EXPECT_TRUE(hasLine(backend, {50, base}, {700, base}));
        // The last row's code sits one row above the base, at 355 + 15 × (count − 1).
        EXPECT_EQ(textAt(backend, QString::number(count))->point, QPoint(50, 355 + 15 * (count - 1)));
        EXPECT_TRUE(hasRect(backend, {50, base + 110}, {270, base + 185}));
        EXPECT_EQ(textAt(backend, QStringLiteral("Dátum zdaniteľného plnenia: "))->point, QPoint(50, base + 190));
        const auto date = textAt(backend, QStringLiteral("1. 2. 2026"));
        EXPECT_EQ(date->point, QPoint(210, base + 190));
        EXPECT_TRUE(date->font.bold);
        EXPECT_EQ(textAt(backend, QString(85, u'.'))->point, QPoint(490, base + 170));
        EXPECT_EQ(textAt(backend, QStringLiteral("podpis a pečiatka dodávateľa"))->point, QPoint(530, base + 185));
        // The note, the rule and the footer keep fixed positions whatever the row count.
        EXPECT_EQ(textAt(backend, QStringLiteral("*Poznámka: vďaka"))->point, QPoint(50, 1015));
        EXPECT_TRUE(hasLine(backend, {50, 1034}, {700, 1034}));
        EXPECT_EQ(textAt(backend, ownerLine())->point, QPoint(50, 1038));
        expectBox(backend, footerText(), 320, 1038, 700, 1052, 1038);
    }
    // With thirty rows the supply-date line ends at 805 + 190 = 995, still above the note at 1015.
    EXPECT_EQ(PageRenderer::baseBelowRows(30) + 190, 995) << "the date line stays above the note at 1015";
}

TEST_F(PageBody, SupplyDateLineNeedsADateWhileTheNoteLabelAlwaysShows)
{
    // A VAT payer with neither a taxable-supply date nor a note.
    const RecordingBackend backend = draw();
    // With no supply date the whole line, label included, is left out, while the note label is
    // drawn with nothing after it.
    EXPECT_FALSE(textAt(backend, QStringLiteral("Dátum zdaniteľného plnenia: ")));
    const auto note = textAt(backend, QStringLiteral("*Poznámka: "));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->point, QPoint(50, 1015));
    EXPECT_EQ(note->font, screenFont(kSansFont, 8, false));
}

TEST_F(PageBody, TotalsFramesWithAndWithoutDualDisplay)
{
    // Without dual display the totals frame covers only x 410 to 560. With it, a second rectangle
    // spans 561 to 700, the lower rectangle widens to 700, and the divider at 560 runs down to
    // 460.
    values.currencyView.dual = false;
    RecordingBackend single = draw();
    EXPECT_TRUE(hasRect(single, {410, 385}, {560, 414}, 3));
    EXPECT_TRUE(hasLine(single, {410, 414}, {410, 438}));
    EXPECT_TRUE(hasRect(single, {410, 438}, {560, 460}));
    EXPECT_TRUE(hasLine(single, {559, 414}, {559, 438}));
    EXPECT_FALSE(hasRect(single, {561, 385}, {700, 414}));
    EXPECT_FALSE(textAt(single, QStringLiteral("*Konverzný kurz: 1,00 € = 30,126 SKK")));

    values.currencyView.dual = true;
    RecordingBackend dual = draw();
    EXPECT_TRUE(hasRect(dual, {410, 385}, {560, 414}, 3));
    EXPECT_TRUE(hasLine(dual, {410, 414}, {410, 438}));
    EXPECT_TRUE(hasRect(dual, {561, 385}, {700, 414}));
    EXPECT_TRUE(hasRect(dual, {410, 438}, {700, 460}));
    EXPECT_TRUE(hasLine(dual, {560, 414}, {560, 460}));
    EXPECT_TRUE(hasLine(dual, {699, 414}, {699, 438}));
    EXPECT_FALSE(hasRect(dual, {410, 438}, {560, 460}));
    const auto conversion = textAt(dual, QStringLiteral("*Konverzný kurz: 1,00 € = 30,126 SKK"));
    ASSERT_TRUE(conversion);
    EXPECT_EQ(conversion->point, QPoint(540, 463));
    EXPECT_EQ(conversion->font.size, 7);
}

TEST_F(PageBody, TotalsAndSecondCurrencyColumn)
{
    // One item at 1000 with rate 20 totals 1200; the 250 advance leaves 950 to pay. At 30.126
    // these become 36 151,20, 7 531,50 and 28 619,70 SKK in the second column.
    values.rows = {FakePageValues::priced("A", "a", "1", "ks", "1000", "20", "250")};
    values.rates = {20, 10, 5};
    values.currencyView = {false, true, 30.126, QStringLiteral("SKK")};
    RecordingBackend backend = draw();
    expectBox(backend, QStringLiteral("Celkom k úhrade:"), 200, 390, 400, 417, 390);
    expectBox(backend, QStringLiteral("1 200,00 €"), 420, 390, 550, 417, 390);
    expectBox(backend, QStringLiteral("Uhradené zálohou:"), 200, 418, 400, 440, 418);
    expectBox(backend, QStringLiteral("250,00 €"), 420, 418, 550, 440, 418);
    expectBox(backend, QStringLiteral("Uhradiť:"), 200, 440, 400, 465, 440);
    expectBox(backend, QStringLiteral("950,00 €"), 420, 440, 550, 465, 440);
    EXPECT_EQ(textInBox(backend, QStringLiteral("950,00 €"))->font, screenFont(kSansFont, 11, true));
    expectBox(backend, QStringLiteral("36 151,20 SKK"), 560, 390, 690, 417, 390, kNarrowFont);
    expectBox(backend, QStringLiteral("7 531,50 SKK"), 560, 418, 690, 440, 418, kNarrowFont);
    expectBox(backend, QStringLiteral("28 619,70 SKK"), 560, 440, 690, 465, 440, kNarrowFont);
    EXPECT_FALSE(textInBox(backend, QStringLiteral("28 619,70 SKK"))->font.bold);

    // Cancelled: no amount to pay in either column; total and advances stay.
    values.cancelled = true;
    // A cancelled invoice replaces the amount to pay with "Neplatiť-zrušená" and draws no SKK
    // amount to pay.
    backend = draw();
    expectBox(backend, QStringLiteral("Neplatiť-zrušená"), 420, 440, 550, 465, 440);
    EXPECT_FALSE(textInBox(backend, QStringLiteral("950,00 €")));
    EXPECT_FALSE(textInBox(backend, QStringLiteral("28 619,70 SKK")));
    EXPECT_TRUE(textInBox(backend, QStringLiteral("1 200,00 €")));
    EXPECT_TRUE(textInBox(backend, QStringLiteral("7 531,50 SKK")));

    // Advances above the total.
    values.cancelled = false;
    // A price of 10 at rate 0 against an advance of 25 leaves −15, so an amount to pay below zero
    // is drawn as it is.
    values.rows = {FakePageValues::priced("A", "a", "1", "ks", "10", "0", "25")};
    backend = draw();
    EXPECT_TRUE(textInBox(backend, QStringLiteral("-15,00 €")));
}

TEST_F(PageBody, RecapitulationTopsDependOnTheInvoiceCurrency)
{
    values.rows = {FakePageValues::priced("A", "a", "1", "ks", "100", "5"),
                   FakePageValues::priced("B", "b", "1", "ks", "200", "19"),
                   FakePageValues::priced("C", "c", "1", "ks", "300", "23")};
    // Tops are offsets from the base; the label and amount tops shift by a pixel between the euro
    // case and the other-currency case.
    struct Expect
    {
        bool otherCurrency;
        QString suffix;
        int labelTops[4];
        int amountTops[4];
    };
    const Expect cases[] = {
        {false, QStringLiteral(" €"), {128, 142, 157, 173}, {127, 142, 157, 173}},
        {true, QStringLiteral(" CZK"), {128, 143, 158, 173}, {128, 143, 158, 173}},
    };
    for (const Expect &c : cases) {
        SCOPED_TRACE(c.otherCurrency);
        // Both currency flags take the same value, with rate 25 and CZK, so the suffix is " €" or
        // " CZK".
        values.currencyView = {c.otherCurrency, c.otherCurrency, 25, QStringLiteral("CZK")};
        const RecordingBackend backend = draw();
        // Three rows end the row area at 355 + 3 × 15 = 400.
        const int base = 400;
        EXPECT_EQ(textAt(backend, QStringLiteral("Rekapitulácia DPH"))->font, screenFont(kSansFont, 9, true));
        EXPECT_EQ(textAt(backend, QStringLiteral("Sadzba"))->point, QPoint(55, base + 113));
        EXPECT_EQ(textAt(backend, QStringLiteral("Základ DPH"))->point, QPoint(118, base + 113));
        for (const int rule : {125, 140, 155, 170})
            EXPECT_TRUE(hasLine(backend, {50, base + rule}, {270, base + rule}));
        EXPECT_TRUE(hasLine(backend, {100, base + 110}, {100, base + 185}));
        EXPECT_TRUE(hasLine(backend, {185, base + 110}, {185, base + 185}));

        const QString labels[] = {"5%", "19%", "23%", "CELKOM"};
        const int labelX[] = {60, 60, 60, 55};
        const QString bases[] = {"100,00", "200,00", "300,00", "600,00"};
        // VAT per row: 5 % of 100 is 5, 19 % of 200 is 38, 23 % of 300 is 69, together 112.
        const QString vats[] = {"5,00", "38,00", "69,00", "112,00"};
        const int boxTops[] = {128, 143, 158, 173};
        for (int i = 0; i < 4; ++i) {
            const auto label = textAt(backend, labels[i]);
            ASSERT_TRUE(label) << labels[i].toStdString();
            EXPECT_EQ(label->point, QPoint(labelX[i], base + c.labelTops[i])) << i;
            EXPECT_EQ(label->font.size, 7);
            // Each amount box is 10 pixels high, while its text top comes from the case's
            // amountTops.
            expectBox(backend, bases[i] + c.suffix, 105, base + boxTops[i], 180, base + boxTops[i] + 10,
                      base + c.amountTops[i]);
            expectBox(backend, vats[i] + c.suffix, 190, base + boxTops[i], 265, base + boxTops[i] + 10,
                      base + c.amountTops[i]);
        }
        // The second-currency column returns to the regular family.
        EXPECT_EQ(textAt(backend, QStringLiteral("podpis a pečiatka dodávateľa"))->font.family, kSansFont);
    }
}

TEST_F(PageBody, EqualRatesFillBothRecapitulationRows)
{
    // The first two rates are equal, so the single 20 % row matches both recapitulation rows.
    values.rows = {FakePageValues::priced("A", "a", "1", "ks", "100", "20")};
    values.rates = {20, 20, 5};
    const RecordingBackend backend = draw();
    // The base 100,00 € must appear in exactly two boxes, one per matching row.
    int rowsWithBase = 0;
    for (const auto &box : callsOf<TextInBoxCall>(backend))
        if (box.text == QStringLiteral("100,00 €"))
            ++rowsWithBase;
    EXPECT_EQ(rowsWithBase, 2);
    EXPECT_TRUE(textInBox(backend, QStringLiteral("200,00 €")));  // base total
    EXPECT_TRUE(textInBox(backend, QStringLiteral("40,00 €")));   // VAT total
    EXPECT_TRUE(textInBox(backend, QStringLiteral("120,00 €")));  // total counts it once
}

TEST_F(PageBody, NonPayerHasNoVatColumnsRecapitulationOrSupplyDate)
{
    // A non-payer with dual display, a supply date and a logo checks that the VAT parts disappear
    // while the conversion line and pictures remain.
    values.nonPayer = true;
    values.currencyView.dual = true;
    values.texts.insert(T::edDatPlnenie, QStringLiteral("1. 2. 2026"));
    values.rows = {FakePageValues::priced("A", "a", "2", "ks", "10", "23")};
    values.logoImage = QImage(20, 10, QImage::Format_RGB32);
    const RecordingBackend backend = draw();
    EXPECT_FALSE(textAt(backend, QStringLiteral("Rekapitulácia DPH")));
    EXPECT_FALSE(textAt(backend, QStringLiteral("Dátum zdaniteľného plnenia: ")));
    EXPECT_FALSE(textInBox(backend, QStringLiteral("23")));
    // The gross is 2 × 10 = 20,00 with no VAT added.
    expectBox(backend, QStringLiteral("20,00"), 640, 355, 700, 370, 355, kNarrowFont);
    int rowBoxes = 0;
    for (const auto &box : callsOf<TextInBoxCall>(backend))
        rowBoxes += box.top == 355;
    EXPECT_EQ(rowBoxes, 3) << "quantity, price, gross";
    EXPECT_TRUE(textAt(backend, QStringLiteral("*Konverzný kurz: 1,00 € = 30,126 SKK")));
    // With one row the base is 370, and the dotted signature line stays at base + 170 = 540.
    EXPECT_EQ(textAt(backend, QString(85, u'.'))->point, QPoint(490, 540));
    // The logo sits at base + 10, that is 380 for one row.
    EXPECT_EQ(callsOf<PictureCall>(backend).front().topLeft, QPoint(50, 380));
}

TEST_F(PageBody, PicturesAreStretchedLastIntoTheirBoxes)
{
    // Two rows put the base at 385, so the logo starts at 395.
    values.rows = {FakePageValues::priced("A", "a", "1", "ks", "1", "23"), FakePageValues::textLine("b")};
    values.logoImage = QImage(40, 10, QImage::Format_RGB32);
    values.signatureImage = QImage(30, 30, QImage::Format_RGB32);
    RecordingBackend backend = draw();
    const auto &calls = backend.calls();
    ASSERT_GE(calls.size(), 2);
    // The logo and signature must be the last two recorded calls, in that order.
    const auto *logo = std::get_if<PictureCall>(&calls[calls.size() - 2]);
    const auto *signature = std::get_if<PictureCall>(&calls.back());
    ASSERT_TRUE(logo && signature);
    EXPECT_EQ(logo->topLeft, QPoint(50, 395));
    EXPECT_EQ(logo->bottomRight, QPoint(250, 475));
    EXPECT_EQ(logo->imageSize, QSize(40, 10));
    EXPECT_EQ(signature->topLeft, QPoint(500, 490));
    EXPECT_EQ(signature->bottomRight, QPoint(700, 560));

    // An empty logo image draws no picture, while the signature is still drawn at the same place.
    values.logoImage = QImage();
    backend = draw();
    ASSERT_EQ(callsOf<PictureCall>(backend).size(), 1);
    EXPECT_EQ(callsOf<PictureCall>(backend).front().topLeft, QPoint(500, 490));
}

TEST_F(PageBody, CellThatIsNoNumberStopsTheDrawingAfterTheRowsAbove)
{
    // The second row's price "abc" cannot be converted.
    values.rows = {FakePageValues::priced("A", "prvá", "1", "ks", "5", "23"),
                   FakePageValues::priced("B", "druhá", "1", "ks", "abc", "23")};
    RecordingBackend backend;
    PageCanvas canvas(backend, {});
    const PageProfile profile = editorPageProfile();
    // ConversionError leaves draw() after the first row: that row is drawn complete, with a gross
    // of 5 × 1.23 = 6,15, while the second row's code and name and both pictures are never
    // recorded.
    EXPECT_THROW(PageRenderer(canvas, values, profile).draw(), ConversionError);
    EXPECT_TRUE(textAt(backend, QStringLiteral("prvá")));
    EXPECT_TRUE(textInBox(backend, QStringLiteral("6,15")));
    EXPECT_FALSE(textAt(backend, QStringLiteral("B")));
    EXPECT_FALSE(textAt(backend, QStringLiteral("druhá")));
    EXPECT_TRUE(callsOf<PictureCall>(backend).isEmpty());
}

TEST(PageImageRendering, PaintsFramesOpaqueCaptionsAndText)
{
    // Drawn onto a white 760 × 1100 image, so any black pixel comes from the page.
    FakePageValues values;
    values.texts.insert(T::edFaktura, QStringLiteral("2026001"));
    values.rows = {FakePageValues::priced("A", "Tovar", "1", "ks", "10", "23")};
    QImage image(760, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in an inner block so that painting has ended before pixels are read.
        QPainter painter(&image);
        PainterBackend backend(painter);
        PageCanvas canvas(backend, {});
        const PageProfile profile = editorPageProfile();
        PageRenderer(canvas, values, profile).draw();
    }
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(50, 200), black) << "supplier box, left edge";
    EXPECT_EQ(image.pixel(334, 200), black) << "supplier box, last column inside its corners";
    EXPECT_EQ(image.pixel(336, 200), white);
    EXPECT_EQ(image.pixel(200, 120), white) << "box filled white";
    EXPECT_EQ(image.pixel(341, 200), black) << "customer box drawn with the thick pen";
    EXPECT_EQ(image.pixel(200, 60), black) << "top edge away from the caption";
    EXPECT_EQ(image.pixel(57, 60), white) << "the caption's opaque blank interrupts the edge";
    EXPECT_EQ(image.pixel(600, 45), black) << "rule under the title";

    // Dark pixels are counted in the title band, x 50 to 249 and y 20 to 39; more than 200 dark
    // pixels means a large bold title was drawn, and none may fall left of x 48.
    int darkInTitle = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 50; x < 250; ++x)
            darkInTitle += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(darkInTitle, 200) << "the title is drawn in a large bold font";
    int darkLeftOfTitle = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 0; x < 48; ++x)
            darkLeftOfTitle += qGray(image.pixel(x, y)) < 128;
    EXPECT_EQ(darkLeftOfTitle, 0);
}

} // namespace
