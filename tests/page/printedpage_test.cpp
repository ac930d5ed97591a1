/*
 * Checks drawPrintedPage and printPage, the paper output of the invoice. The page is laid out in a
 * 750 x 1100 design space and stretched to the printer's area by printedPageScale, with fonts left
 * unscaled. The tests cover frame scaling, item numbers placed from the left by their value,
 * coordinates that differ from the screen page, recapitulation amounts in boxes, titles for
 * advance and cancelled invoices, and printing to a PDF file. The fixture sets the global
 * thousands separator to a space before each test and clears it afterwards.
 */
#include "page/pageprint.h"
#include "page/pageprofile.h"
#include "page/ownerline.h"
#include "page/pagerenderer.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "tests/page/fakepagevalues.h"
#include "tests/support/apptest.h"
#include "tests/support/pdffile.h"

#include <QFileInfo>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace page;
using T = PageText;

namespace {

// The design space drawn at scale 1: the printable area is 750 x 1100.
const QSize kUnitArea(750, 1100);

class PrintedPage : public ::testing::Test
{
protected:
    // The separator is global, so it is reset in TearDown to keep other tests unaffected.
    void SetUp() override { numbers::setThousandsSeparator(QChar(u' ')); }
    void TearDown() override { numbers::setThousandsSeparator(QChar()); }

    // With the default area, the scale is 1 and points come out in design coordinates.
    RecordingBackend draw(QSize area = kUnitArea)
    {
        RecordingBackend backend;
        drawPrintedPage(backend, values, area);
        return backend;
    }

    // Pen width is ignored here; only the corners have to match.
    static bool hasRect(const RecordingBackend &backend, QPoint topLeft, QPoint bottomRight)
    {
        for (const auto &rect : callsOf<RectangleCall>(backend))
            if (rect.topLeft == topLeft && rect.bottomRight == bottomRight)
                return true;
        return false;
    }
    static bool hasLine(const RecordingBackend &backend, QPoint from, QPoint to)
    {
        for (const auto &line : callsOf<LineCall>(backend))
            if (line.from == from && line.to == to)
                return true;
        return false;
    }
    // Points come back in drawing order, so value(0) is the first place the text was drawn.
    static QList<QPoint> pointsOf(const RecordingBackend &backend, const QString &text)
    {
        QList<QPoint> points;
        for (const auto &call : callsOf<TextAtCall>(backend))
            if (call.text == text)
                points << call.point;
        return points;
    }

    FakePageValues values;
};

} // namespace

// 4800 / 750 gives sx 6.4 and 6600 / 1100 gives sy 6.0. The supplier box (50, 60)-(335, 280)
// therefore maps to (320, 360)-(2144, 1680), and the customer box's pen of 3 becomes 18.
TEST_F(PrintedPage, ScaleFillsThePrintableAreaWithUnscaledFonts)
{
    const PageScale scale = printedPageScale(QSize(4800, 6600));
    EXPECT_FLOAT_EQ(scale.sx, 6.4f);
    EXPECT_FLOAT_EQ(scale.sy, 6.0f);
    EXPECT_FLOAT_EQ(scale.sf, 1.0f);

    const RecordingBackend page = draw(QSize(4800, 6600));
    EXPECT_TRUE(hasRect(page, {320, 360}, {2144, 1680})) << "the supplier box";
    const auto title = textAt(page, QStringLiteral("FAKTÚRA - Daňový doklad"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->point, QPoint(320, 120));
    EXPECT_EQ(title->font.size, 14);
    // Thick frames by the vertical scale.
    bool customerBox = false;
    for (const auto &rect : callsOf<RectangleCall>(page)) {
        if (rect.topLeft == QPoint(2176, 360)) {
            customerBox = true;
            EXPECT_EQ(rect.penWidth, 18);
        }
    }
    EXPECT_TRUE(customerBox);

    // Landscape: the page is stretched to the area, each way by its own scale.
    const RecordingBackend wide = draw(QSize(6600, 4800));
    // 6600 / 750 = 8.8 and 4800 / 1100 ≈ 4.364, so 60 becomes 261.8, drawn as 262, and 280 becomes
    // 1221.8, drawn as 1222.
    EXPECT_TRUE(hasRect(wide, {440, 262}, {2948, 1222}));
}

// Each price is shown with two decimals, and its left x steps further left as the value grows:
// 9,99 at 506, 10 at 501, 1000 at 488 and 1000000 at 470. The gross is always 172 to the right of
// the price. -5 is placed like a value under 10.
TEST_F(PrintedPage, ItemNumbersStartAtALeftXChosenByTheirExactValue)
{
    const struct
    {
        QString price;
        QString shown;
        int priceX;
        int grossX;
    } cases[] = {
        {QStringLiteral("9,99"), QStringLiteral("9,99"), 506, 678},
        {QStringLiteral("10"), QStringLiteral("10,00"), 501, 673},
        {QStringLiteral("999,99"), QStringLiteral("999,99"), 496, 668},
        {QStringLiteral("1000"), QStringLiteral("1000,00"), 488, 660},
        {QStringLiteral("99999,99"), QStringLiteral("99999,99"), 483, 655},
        {QStringLiteral("100000"), QStringLiteral("100000,00"), 478, 650},
        // Held in double precision: no rounding up to 1 000 000.
        {QStringLiteral("999999,99"), QStringLiteral("999999,99"), 478, 650},
        {QStringLiteral("1000000"), QStringLiteral("1000000,00"), 470, 642},
        {QStringLiteral("-5"), QStringLiteral("-5,00"), 506, 678},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.price.toStdString());
        values.rows = {FakePageValues::priced("K1", "Tovar", "1", "ks", c.price, "0")};
        const RecordingBackend page = draw();
        const QList<QPoint> points = pointsOf(page, c.shown);
        // With quantity 1 and rate 0, the price and the gross are the same text, so it appears
        // exactly twice.
        ASSERT_EQ(points.size(), 2) << "price and gross";
        EXPECT_EQ(points[0], QPoint(c.priceX, 355));
        EXPECT_EQ(points[1], QPoint(c.grossX, 355));
        // These amounts are drawn at a point, never as text in a box.
        for (const auto &box : callsOf<TextInBoxCall>(page))
            EXPECT_NE(box.text, c.shown) << "not boxed";
    }
    // Scaled like every x.
    values.rows = {FakePageValues::priced("K1", "Tovar", "1", "ks", "9,99", "0")};
    // 506 x 6.4 = 3238.4 becomes 3238, and row y 355 x 6 = 2130.
    EXPECT_EQ(pointsOf(draw(QSize(4800, 6600)), QStringLiteral("9,99")).first(), QPoint(3238, 2130));
}

// Rows sit at y 355 and 370, 15 apart. For row one, 2 x 50 = 100,00, and with 5% that gives
// 105,00. For row two, 2000 less a discount of 10 gives 1800,00 net, and with 23% that gives
// 2214,00. The discount is drawn in a 15 x 15 box at x 533.
TEST_F(PrintedPage, RateAndNetFromTheLeftToo)
{
    values.rows = {FakePageValues::priced("K1", "Tovar", "2", "ks", "50", "5"),
                   FakePageValues::priced("K2", "Tovar", "1", "ks", "2000", "23", "", "10")};
    const RecordingBackend page = draw();

    EXPECT_EQ(pointsOf(page, QStringLiteral("5")).value(0), QPoint(567, 355));
    EXPECT_EQ(pointsOf(page, QStringLiteral("100,00")).value(0), QPoint(603, 355));
    EXPECT_EQ(pointsOf(page, QStringLiteral("105,00")).value(0), QPoint(668, 355));
    EXPECT_EQ(pointsOf(page, QStringLiteral("23")).value(0), QPoint(562, 370));
    EXPECT_EQ(pointsOf(page, QStringLiteral("1800,00")).value(0), QPoint(595, 370));
    EXPECT_EQ(pointsOf(page, QStringLiteral("2214,00")).value(0), QPoint(660, 370));
    const auto discount = textInBox(page, QStringLiteral("10"));
    ASSERT_TRUE(discount);
    EXPECT_EQ(discount->box, QRect(533, 370, 15, 15));
}

TEST_F(PrintedPage, CoordinatesThatDifferFromTheScreenPage)
{
    const std::pair<T, QString> texts[] = {
        {T::edBankaDod, "Banka"}, {T::edIbanDod, "SK00"}, {T::edIcoOdb, "111"}, {T::edDicOdb, "222"},
        {T::edIcdphOdb, "SK333"}, {T::edTelefonOdb, "tel"}, {T::edMobilOdb, "mob"}, {T::edFaxOdb, "fax"},
        {T::edMailOdb, "mail"}, {T::edUcetDod, "1234"}, {T::edKodDod, "0900"},
    };
    for (const auto &[field, text] : texts)
        values.texts.insert(field, text);
    values.currencyView.dual = true;
    const RecordingBackend page = draw();
    // Positions in the lower part of the page are checked relative to the base the renderer gives
    // for one row.
    const int base = PageRenderer::baseBelowRows(1);

    const std::pair<QString, QPoint> expected[] = {
        // The supplier's bank values and the customer's values sit where the
        // screen page has them, so that no label reaches its value.
        {"Banka", {100, 199}}, {"SK00", {100, 214}}, {"1234 / 0900", {100, 230}},
        {"111", {390, 143}}, {"222", {390, 160}}, {"SK333", {390, 178}},
        {"tel", {388, 209}}, {"mob", {388, 226}}, {"fax", {388, 243}}, {"mail", {388, 260}},
        {" Dodacia adresa ", {490, 127}}, {"Kód", {50, 326}}, {"Cena", {490, 326}}, {"za MJ", {489, 338}},
        {"Bez", {605, 326}}, {QString(85, u'.'), {500, base + 170}},
        {"*Konverzný kurz: 1,00 € = 30,126 SKK", {415, base + 93}},
        {"Rekapitulácia DPH", {50, base + 95}}, {"Sadzba", {55, base + 111}}, {"CELKOM", {55, base + 173}},
    };
    for (const auto &[text, point] : expected)
        EXPECT_EQ(pointsOf(page, text).value(0), point) << text.toStdString();
    // On paper the VAT heading sits at 557, 326, and its "[%]" at 561, 338. The header line is at
    // y 354, one below the screen's 353.
    const QList<QPoint> vat = pointsOf(page, QStringLiteral("DPH"));
    EXPECT_TRUE(vat.contains(QPoint(557, 326)));
    EXPECT_TRUE(pointsOf(page, QStringLiteral("[%]")).contains(QPoint(561, 338)));
    EXPECT_TRUE(hasLine(page, {50, 354}, {700, 354}));

    const auto footer = textInBox(page, footerText());
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->box.left(), 330);
}

// Three rates give VAT of 5,00, 38,00 and 69,00, which add up to 112,00 on a total base of 600,00.
TEST_F(PrintedPage, RecapitulationRowsAndTheirAmountsAtTheBoxTops)
{
    values.rows = {FakePageValues::priced("K1", "a", "1", "ks", "100", "5"),
                   FakePageValues::priced("K2", "b", "1", "ks", "200", "19"),
                   FakePageValues::priced("K3", "c", "1", "ks", "300", "23")};
    const RecordingBackend page = draw();
    const int base = PageRenderer::baseBelowRows(3);

    const struct
    {
        QString rate;
        QString baseAmount;
        QString vat;
        int top;
        int bottom;
    } rows[] = {
        {"5%", "100,00 €", "5,00 €", 126, 138},
        {"19%", "200,00 €", "38,00 €", 141, 152},
        {"23%", "300,00 €", "69,00 €", 158, 168},
        {"CELKOM", "600,00 €", "112,00 €", 173, 183},
    };
    // Each base amount sits in a box 75 wide at x 105, and each VAT amount in one at x 190. A
    // box's height is the gap between its row's top and bottom, for example 12 for the 5% row. The
    // text is anchored at the box top.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.rate.toStdString());
        EXPECT_EQ(pointsOf(page, row.rate).value(0).y(), base + row.top);
        const auto amount = textInBox(page, row.baseAmount);
        ASSERT_TRUE(amount);
        EXPECT_EQ(amount->box, QRect(105, base + row.top, 75, row.bottom - row.top));
        EXPECT_EQ(amount->top, base + row.top);
        const auto vat = textInBox(page, row.vat);
        ASSERT_TRUE(vat);
        EXPECT_EQ(vat->box, QRect(190, base + row.top, 75, row.bottom - row.top));
    }
}

TEST_F(PrintedPage, AdvanceAndCancelledInvoicesKeepTheirTitles)
{
    values.advance = true;
    EXPECT_TRUE(textAt(draw(), QStringLiteral("Zálohová faktúra")));

    // A cancelled invoice never asks to be paid on paper either.
    values.cancelled = true;
    values.currencyView.dual = true;
    values.rows = {FakePageValues::priced("K1", "a", "1", "ks", "100", "0")};
    const RecordingBackend page = draw();
    EXPECT_TRUE(textAt(page, QStringLiteral("STORNO FAKTÚRA - opravná")));
    EXPECT_TRUE(textInBox(page, QStringLiteral("Neplatiť-zrušená")));
    int secondCurrency = 0;
    // Counts boxed texts that end in the second currency. Only the total and the advances are
    // expected, with no amount to pay.
    for (const auto &box : callsOf<TextInBoxCall>(page))
        secondCurrency += box.text.endsWith(QStringLiteral(" SKK"));
    EXPECT_EQ(secondCurrency, 2) << "total and advances, no amount to pay";
}

namespace {

class PrintingToAFile : public AppTest
{
protected:
    // A high-resolution PDF printer, so that the printed page can be read back as a file.
    std::unique_ptr<QPrinter> pdfPrinter(const QString &path)
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    }
    FakePageValues values;
};

} // namespace

TEST_F(PrintingToAFile, OnePageReachesThePrinter)
{
    values.rows = {FakePageValues::priced("K1", "Skrutka", "3", "ks", "2,5", "23")};
    const QString path = tempPath(QStringLiteral("tlac.pdf"));
    const auto printer = pdfPrinter(path);

    printPage(*printer, values);

    const auto pdf = PdfFile::load(path);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pageCount(), 1);
}

// "tri" is not a number, so drawing throws ConversionError. The missing file shows that nothing
// was sent to the printer before the error.
TEST_F(PrintingToAFile, AnErrorWhileDrawingStartsNoJob)
{
    values.rows = {FakePageValues::priced("K1", "Skrutka", "3", "ks", "2,5", "23"),
                   FakePageValues::priced("K2", "Matica", "tri", "ks", "1", "23")};
    const QString path = tempPath(QStringLiteral("tlac.pdf"));
    const auto printer = pdfPrinter(path);

    EXPECT_THROW(printPage(*printer, values), ConversionError);
    EXPECT_FALSE(QFileInfo::exists(path)) << "no half page";
}
