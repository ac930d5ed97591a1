/*
 * Checks that PageRenderer draws the invoice head where it belongs, in the right font and in the
 * right order. Each test fills a FakePageValues, draws it through a PageCanvas over a
 * RecordingBackend with the editor page profile, and then reads back the recorded text, rectangle
 * and line calls. filledInvoice() writes each control's name into its own text, so any value that
 * ends up in the wrong place shows which field it came from. Further tests check how the title is
 * chosen, what happens with empty texts, the header for a non-payer, scaling of positions, fonts
 * and pens, and PageCanvas rounding.
 */
#include "page/pagerenderer.h"
#include "tests/page/fakepagevalues.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

using namespace page;
using T = PageText;

namespace {

// Every head text filled with its control's name, so that each value shows
// where it was drawn.
FakePageValues filledInvoice()
{
    FakePageValues values;
    // kPageTextNames pairs each PageText field with a name, so every field gets a text that
    // differs from all the others.
    for (const auto &[field, name] : kPageTextNames)
        values.texts.insert(field, QString::fromLatin1(name));
    return values;
}

// With the default PageScale, the expected points below are the design coordinates themselves.
// Scaled cases pass their own scale.
RecordingBackend draw(FakePageValues &values, PageScale scale = {})
{
    RecordingBackend backend;
    PageCanvas canvas(backend, scale);
    const PageProfile profile = editorPageProfile();
    // The canvas and renderer only last for this one call. The tests read only the calls that the
    // backend has recorded.
    PageRenderer(canvas, values, profile).draw();
    return backend;
}

// A call matches only when its text, exact point, size, boldness and the sans family are all
// equal. A text drawn several times passes if any one of its calls matches.
bool hasText(const RecordingBackend &backend, const QString &text, int x, int y, int size, bool bold)
{
    for (const auto &call : callsOf<TextAtCall>(backend))
        if (call.text == text && call.point == QPoint(x, y) && call.font.size == size
            && call.font.bold == bold && call.font.family == kSansFont)
            return true;
    return false;
}

// One expected text call: the string, its design point and its font.
struct HeadText
{
    const char *text;
    int x;
    int y;
    int size;
    bool bold;
};

// Each entry is looked up on its own, so this test does not check drawing order. Repeated labels
// such as "IČO:" and "Tel.:" are listed once per place. Account and bank code are expected as one
// text joined by " / ", and the invoice number carries the "č. " prefix.
TEST(PageHead, EveryElementIsAtItsPlaceInItsFont)
{
    FakePageValues values = filledInvoice();
    const RecordingBackend backend = draw(values);
    const HeadText expected[] = {
        {"FAKTÚRA - Daňový doklad", 50, 20, 14, true}, {"č. edFaktura", 580, 22, 12, true},
        {" Dodávateľ ", 55, 52, 9, false}, {"edDodavatel", 55, 70, 11, true},
        {"edUlicaDod", 55, 90, 10, false}, {"edPscDod", 55, 108, 10, false},
        {"edMestoDod", 110, 108, 10, false}, {"Tel.:", 197, 135, 8, false}, {"edTelDod", 232, 135, 8, false},
        {"IČO:", 55, 135, 8, false}, {"edIcoDod", 95, 135, 8, false}, {"Mobil:", 197, 150, 8, false},
        {"edMobilDod", 232, 150, 8, false}, {"DIČ:", 55, 150, 8, false}, {"edDicDod", 95, 150, 8, false},
        {"Fax:", 197, 165, 8, false}, {"edFaxDod", 232, 165, 8, false}, {"IČDPH:", 55, 165, 8, false},
        {"edIcdphDod", 95, 165, 8, false}, {"E-mail:", 55, 180, 8, false}, {"edMailDod", 95, 180, 8, false},
        {"Web:", 197, 180, 8, false}, {"edWebDod", 232, 180, 8, false}, {"Č.účtu:", 55, 230, 8, false},
        {"edUcetDod / edKodDod", 100, 230, 8, false}, {"BIC:", 235, 230, 8, false},
        {"edSwiftDod", 260, 230, 8, false}, {"sgPoznamky1", 55, 250, 7, false},
        {"sgPoznamky2", 55, 263, 7, false}, {"Banka:", 55, 199, 9, true}, {"edBankaDod", 100, 199, 9, true},
        {"IBAN:", 55, 214, 9, false}, {"edIbanDod", 100, 214, 9, false}, {" Odberateľ ", 350, 52, 9, true},
        {"edMenoOdb", 350, 70, 12, true}, {"edUlicaOdb", 350, 90, 10, false},
        {"edPscOdb", 350, 108, 10, false}, {"edMestoOdb", 405, 108, 10, false},
        {"IČO:", 350, 143, 8, false}, {"edIcoOdb", 390, 143, 8, false}, {"DIČ:", 350, 160, 8, false},
        {"edDicOdb", 390, 160, 8, false}, {"IČDPH:", 350, 178, 8, false}, {"edIcdphOdb", 390, 178, 8, false},
        {" Dodacia adresa ", 490, 128, 9, true}, {"edOdbDodat", 487, 143, 9, false},
        {"edUlicaOdbDodat", 487, 160, 9, false}, {"edPscOdbDodat", 487, 178, 9, false},
        {"edMestoOdbDodat", 535, 178, 9, false}, {"Tel.:", 350, 209, 8, false},
        {"edTelefonOdb", 388, 209, 8, false}, {"Mobil:", 350, 226, 8, false}, {"edMobilOdb", 388, 226, 8, false},
        {"Fax:", 350, 243, 8, false}, {"edFaxOdb", 388, 243, 8, false}, {"E-mail:", 350, 260, 8, false},
        {"edMailOdb", 388, 260, 8, false}, {"Č.účtu:", 480, 243, 8, false},
        {"edUcetOdb / edKodOdb", 520, 243, 8, false}, {"Banka:", 480, 208, 8, false},
        {"edBankaOdb", 520, 208, 8, false}, {"IBAN:", 480, 226, 8, false}, {"edIbanOdb", 520, 226, 8, false},
        {"Dátum vystavenia:", 55, 288, 9, false}, {"Dátum splatnosti:", 55, 305, 9, false},
        {"Spôsob platby:", 280, 288, 9, false}, {"Variabilný symbol:", 280, 305, 9, false},
        {"Konštantný symbol:", 500, 288, 9, false}, {"Špecifický symbol:", 500, 305, 9, false},
        {"edDatVyst", 160, 288, 9, true}, {"edDatSplat", 160, 305, 9, true}, {"cbPlatba", 385, 288, 9, true},
        {"edVariab", 385, 305, 9, true}, {"edKonst", 610, 288, 9, true}, {"edSpecif", 610, 305, 9, true},
        {"Kód", 50, 327, 8, false}, {"položky", 50, 338, 8, false}, {"Názov  položky", 125, 327, 8, false},
        {"(popis)", 125, 338, 8, false}, {"Počet", 430, 327, 8, false}, {"MJ", 437, 338, 8, false},
        {"Cena", 490, 327, 8, false}, {"za MJ", 490, 338, 8, false}, {"Zľava", 527, 327, 8, false},
        {"[%]", 534, 338, 8, false}, {"DPH", 559, 327, 8, false}, {"[%]", 560, 338, 8, false},
        {"Bez", 605, 327, 8, false}, {"DPH", 604, 338, 8, false}, {"K úhrade", 650, 338, 8, false},
    };
    // The failure message gives the point, size and boldness, so a misplaced item can be found
    // from the output alone.
    for (const HeadText &e : expected)
        EXPECT_TRUE(hasText(backend, QString::fromUtf8(e.text), e.x, e.y, e.size, e.bold))
            << e.text << " at (" << e.x << ", " << e.y << ") " << e.size << (e.bold ? " bold" : "");
}

// The first four rectangles are checked in the order they were drawn. Only the customer box at
// (340, 60) has pen width 3; the others use 1.
TEST(PageHead, FramesHavePenWidthsAndCaptionsComeAfterTheirBoxes)
{
    FakePageValues values = filledInvoice();
    const RecordingBackend backend = draw(values);
    const QList<RectangleCall> rects = callsOf<RectangleCall>(backend);
    // Guards the fixed indexes below, so a renderer that draws fewer frames fails here rather than
    // reading past the list.
    ASSERT_GE(rects.size(), 4);
    const RectangleCall expected[] = {
        {{50, 60}, {335, 280}, 1}, {{50, 285}, {700, 325}, 1}, {{340, 60}, {700, 280}, 3}, {{480, 135}, {690, 198}, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rects[i].topLeft, expected[i].topLeft) << i;
        EXPECT_EQ(rects[i].bottomRight, expected[i].bottomRight) << i;
        EXPECT_EQ(rects[i].penWidth, expected[i].penWidth) << i;
    }
    const QList<LineCall> lines = callsOf<LineCall>(backend);
    ASSERT_GE(lines.size(), 2);
    // The first line runs across the page at y 45, below the title. The second, at y 353, closes
    // the item column header.
    EXPECT_EQ(lines[0].from, QPoint(50, 45));
    EXPECT_EQ(lines[0].to, QPoint(700, 45));
    EXPECT_EQ(lines[0].penWidth, 1);
    EXPECT_EQ(lines[1].from, QPoint(50, 353));
    EXPECT_EQ(lines[1].to, QPoint(700, 353));

    // The delivery box (filled white) covers the customer's ids drawn before it.
    const auto &calls = backend.calls();
    // Keeps the index of the last rectangle whose top-left corner is (480, 135), which is the
    // delivery box. If none is drawn, the index stays -1.
    int deliveryBox = -1;
    for (int i = 0; i < calls.size(); ++i)
        if (const auto *r = std::get_if<RectangleCall>(&calls[i]); r && r->topLeft == QPoint(480, 135))
            deliveryBox = i;
    // The customer's IČDPH value has to come before the box. The caption has to come after it, or
    // the white fill would cover the caption as well.
    EXPECT_LT(indexOfText(backend, QStringLiteral("edIcdphOdb")), deliveryBox);
    EXPECT_GT(indexOfText(backend, QStringLiteral(" Dodacia adresa ")), deliveryBox);
    // The title is drawn before the supplier caption.
    EXPECT_LT(indexOfText(backend, QStringLiteral("FAKTÚRA - Daňový doklad")),
              indexOfText(backend, QStringLiteral(" Dodávateľ ")));
}

struct TitleCase
{
    bool cancelled;
    bool advance;
    const char *title;
};

// All four flag combinations are covered. Whenever cancelled is set, the cancellation title is
// drawn, whatever advance says.
TEST(PageHead, CancellationWinsOverTheAdvanceTitle)
{
    const TitleCase cases[] = {
        {true, true, "STORNO FAKTÚRA - opravná"},
        {true, false, "STORNO FAKTÚRA - opravná"},
        {false, true, "Zálohová faktúra"},
        {false, false, "FAKTÚRA - Daňový doklad"},
    };
    for (const TitleCase &c : cases) {
        // A fresh FakePageValues for each case, so the flags of one case do not carry into the
        // next. All texts stay empty.
        FakePageValues values;
        values.cancelled = c.cancelled;
        values.advance = c.advance;
        const RecordingBackend backend = draw(values);
        EXPECT_TRUE(hasText(backend, QString::fromUtf8(c.title), 50, 20, 14, true)) << c.title;
        // The title has to be the very first text call, not just somewhere on the page.
        EXPECT_EQ(callsOf<TextAtCall>(backend).front().text, QString::fromUtf8(c.title));
    }
}

TEST(PageHead, EmptyWebLeavesOutItsLabelOnlyOtherLabelsStay)
{
    FakePageValues values;  // every text empty
    values.texts.insert(T::edFaktura, QStringLiteral("1"));
    const RecordingBackend backend = draw(values);
    // An empty web address drops the "Web:" label. E-mail and Tel. keep their labels even though
    // their values are empty too.
    EXPECT_FALSE(textAt(backend, QStringLiteral("Web:")));
    EXPECT_TRUE(hasText(backend, QStringLiteral("E-mail:"), 55, 180, 8, false));
    EXPECT_TRUE(hasText(backend, QStringLiteral("Tel.:"), 197, 135, 8, false));
    // The " / " between account and bank code is still drawn when both parts are empty. This
    // happens for the supplier at (100, 230) and for the customer at (520, 243).
    EXPECT_TRUE(hasText(backend, QStringLiteral(" / "), 100, 230, 8, false));
    EXPECT_TRUE(hasText(backend, QStringLiteral(" / "), 520, 243, 8, false));
    // The delivery box and its caption stay without an address.
    EXPECT_TRUE(hasText(backend, QStringLiteral(" Dodacia adresa "), 490, 128, 9, true));
    // Empty values are left out rather than drawn as empty strings.
    for (const auto &call : callsOf<TextAtCall>(backend))
        EXPECT_FALSE(call.text.isEmpty());
}

TEST(PageHead, NonPayerHeaderHasNoVatColumns)
{
    FakePageValues values;
    values.nonPayer = true;
    const RecordingBackend backend = draw(values);
    // The region with y at least 327 and x above 550 holds the VAT rate and net headings (559,
    // 560, 604, 605 in the full header). None of these three texts may be drawn there for a
    // non-payer.
    for (const char *gone : {"DPH", "Bez", "[%]"}) {
        for (const auto &call : callsOf<TextAtCall>(backend))
            EXPECT_FALSE(call.text == QString::fromLatin1(gone) && call.point.y() >= 327 && call.point.x() > 550)
                << gone << " at " << call.point.x();
    }
    // The discount's "[%]" at x 534 lies left of that region and stays, as does "K úhrade".
    EXPECT_TRUE(hasText(backend, QStringLiteral("[%]"), 534, 338, 8, false));
    EXPECT_TRUE(hasText(backend, QStringLiteral("K úhrade"), 650, 338, 8, false));
}

// With every scale at 1.178, 50 x 1.178 = 58.9 becomes 59 and 280 x 1.178 = 329.84 becomes 330.
// The customer box's pen of 3 becomes 3.534, drawn as 4, while a pen of 1 stays 1. The title font
// of 14 becomes 16.49, drawn as 16.
TEST(PageHead, ScaleMapsPositionsFontsAndPens)
{
    FakePageValues values = filledInvoice();
    const RecordingBackend backend = draw(values, {1.178f, 1.178f, 1.178f});
    const QList<RectangleCall> rects = callsOf<RectangleCall>(backend);
    ASSERT_GE(rects.size(), 3);
    EXPECT_EQ(rects[0].topLeft, QPoint(59, 71));
    EXPECT_EQ(rects[0].bottomRight, QPoint(395, 330));
    EXPECT_EQ(rects[2].penWidth, 4);
    EXPECT_EQ(rects[0].penWidth, 1);
    const auto title = textAt(backend, QStringLiteral("FAKTÚRA - Daňový doklad"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->font.size, 16);
    EXPECT_EQ(title->point, QPoint(59, 24));
    // 14, 12, 11, 10, 9, 8, 7 points become 16, 14, 13, 12, 11, 9, 8.
    const std::pair<const char *, int> sizes[] = {{"č. edFaktura", 14}, {"edDodavatel", 13}, {"edUlicaDod", 12},
                                                  {" Dodávateľ ", 11}, {"edTelDod", 9}, {"sgPoznamky1", 8}};
    for (const auto &[text, size] : sizes) {
        const auto call = textAt(backend, QString::fromUtf8(text));
        ASSERT_TRUE(call) << text;
        EXPECT_EQ(call->font.size, size) << text;
    }
}

TEST(PageCanvas, ScalesInSinglePrecisionRoundingHalvesToEven)
{
    RecordingBackend backend;
    PageCanvas half(backend, {0.5f, 0.5f, 0.5f});
    // At scale 0.5, a half that falls exactly midway is rounded to the even neighbour, not up.
    EXPECT_EQ(half.x(5), 2);   // 2,5 goes to the even 2
    EXPECT_EQ(half.x(7), 4);   // 3,5 to 4
    EXPECT_EQ(half.y(1100), 550);
    // 760 x 1.178 = 895.28 becomes 895, and 1100 x 1.178 = 1295.8 becomes 1296.
    PageCanvas pdf(backend, {1.178f, 1.178f, 1.178f});
    EXPECT_EQ(pdf.x(760), 895);
    EXPECT_EQ(pdf.y(1100), 1296);
    // 750 x 1.178f is 883.49998 in double precision but 883.5 in single,
    // which goes to the even 884.
    EXPECT_EQ(pdf.x(750), 884);
}

} // namespace
