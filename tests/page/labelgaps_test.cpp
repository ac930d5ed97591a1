#include "page/pageprint.h"
#include "page/pageprofile.h"
#include "page/pagerenderer.h"
#include "tests/page/fakepagevalues.h"
#include "tests/support/qtprinters.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace page;
using T = PageText;

namespace {

// A label of the head and the value drawn after it, as it reads on the page.
struct LabelPair
{
    const char *label;
    const char *value;
};

// Every label of the supplier's box, the customer's box and the row of
// dates, payment and symbols, with a value typical of its field.
const LabelPair kHeadPairs[] = {
    {"IČO:", "36123456"}, {"DIČ:", "2020123456"}, {"IČDPH:", "SK2020123456"},
    {"E-mail:", "mail@firma.sk"}, {"Tel.:", "+421 2 1234 5678"}, {"Mobil:", "+421 905 123 456"},
    {"Fax:", "+421 2 1234 5679"}, {"Web:", "www.firma.sk"}, {"Č.účtu:", "2612345678 / 1100"},
    {"BIC:", "TATRSKBX"}, {"Banka:", "Tatra banka"}, {"IBAN:", "SK3111000000002612345678"},

    {"IČO:", "47123456"}, {"DIČ:", "2023123456"}, {"IČDPH:", "SK2023123456"},
    {"Tel.:", "+421 2 9876 5432"}, {"Mobil:", "+421 911 222 333"}, {"Fax:", "+421 2 9876 5433"},
    {"E-mail:", "mail@odberatel.sk"}, {"Č.účtu:", "12345671 / 0200"}, {"Banka:", "Všeobecná úverová banka"},
    {"IBAN:", "SK8975000000000012345671"},

    {"Dátum vystavenia:", "14. 12. 2026"}, {"Dátum splatnosti:", "28. 12. 2026"},
    {"Spôsob platby:", "V hotovosti"}, {"Variabilný symbol:", "2026000123"},
    {"Konštantný symbol:", "0308"}, {"Špecifický symbol:", "123456"},
};

FakePageValues headValues()
{
    FakePageValues values;
    const std::pair<T, const char *> fields[] = {
        {T::edIcoDod, "36123456"}, {T::edDicDod, "2020123456"}, {T::edIcdphDod, "SK2020123456"},
        {T::edMailDod, "mail@firma.sk"}, {T::edTelDod, "+421 2 1234 5678"}, {T::edMobilDod, "+421 905 123 456"},
        {T::edFaxDod, "+421 2 1234 5679"}, {T::edWebDod, "www.firma.sk"}, {T::edUcetDod, "2612345678"},
        {T::edKodDod, "1100"}, {T::edSwiftDod, "TATRSKBX"}, {T::edBankaDod, "Tatra banka"},
        {T::edIbanDod, "SK3111000000002612345678"},
        {T::edIcoOdb, "47123456"}, {T::edDicOdb, "2023123456"}, {T::edIcdphOdb, "SK2023123456"},
        {T::edTelefonOdb, "+421 2 9876 5432"}, {T::edMobilOdb, "+421 911 222 333"},
        {T::edFaxOdb, "+421 2 9876 5433"}, {T::edMailOdb, "mail@odberatel.sk"}, {T::edUcetOdb, "12345671"},
        {T::edKodOdb, "0200"}, {T::edBankaOdb, "Všeobecná úverová banka"}, {T::edIbanOdb, "SK8975000000000012345671"},
        {T::edDatVyst, "14. 12. 2026"}, {T::edDatSplat, "28. 12. 2026"}, {T::cbPlatba, "V hotovosti"},
        {T::edVariab, "2026000123"}, {T::edKonst, "0308"}, {T::edSpecif, "123456"},
    };
    for (const auto &[field, text] : fields)
        values.texts.insert(field, QString::fromUtf8(text));
    return values;
}

// One output of the page: how it is drawn into a recording and the
// resolution its backend turns points into pixels at.
struct Output
{
    QString name;
    std::function<void(CanvasBackend &, PageValues &)> draw;
    double dotsPerInch;
    float sx;
};

Output screen(const QString &name, float scale)
{
    return {name,
            [scale](CanvasBackend &backend, PageValues &values) {
                PageCanvas canvas(backend, {scale, scale, scale});
                const PageProfile profile = editorPageProfile();
                PageRenderer(canvas, values, profile).draw();
            },
            kScreenDotsPerInch, scale};
}

// A sheet of millimetres with even margins, printed at a resolution.
Output paper(const QString &name, QSizeF sheet, double margin, double dotsPerInch)
{
    const QSize area(qRound((sheet.width() - 2 * margin) / 25.4 * dotsPerInch),
                     qRound((sheet.height() - 2 * margin) / 25.4 * dotsPerInch));
    return {name,
            [area](CanvasBackend &backend, PageValues &values) { drawPrintedPage(backend, values, area); },
            dotsPerInch, printedPageScale(area).sx};
}

std::vector<Output> outputs()
{
    const QSizeF a4(210, 297);
    std::vector<Output> all;
    for (const float zoom : {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f})
        all.push_back(screen(QStringLiteral("preview at %1 %").arg(zoom * 100), zoom));
    // Fit to the window at its design size.
    all.push_back(screen(QStringLiteral("preview fitted"), float(784 / 1100.0)));
    all.push_back(screen(QStringLiteral("PDF"), kPdfScale));
    all.push_back(paper(QStringLiteral("A4, 5 mm margins, 600 dpi"), a4, 5, 600));
    all.push_back(paper(QStringLiteral("A4, 5 mm margins, 300 dpi"), a4, 5, 300));
    all.push_back(paper(QStringLiteral("Letter, 6,35 mm margins, 600 dpi"), QSizeF(215.9, 279.4), 6.35, 600));
    all.push_back(paper(QStringLiteral("A4, 25 mm margins, 600 dpi"), a4, 25, 600));
    all.push_back(paper(QStringLiteral("A4 landscape, 5 mm margins, 600 dpi"), a4.transposed(), 5, 600));
    return all;
}

// The width of a recorded text as the page's painter backend lays it out on
// a device of that resolution.
int drawnWidth(const TextAtCall &call, double dotsPerInch)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    PainterBackend backend(painter, dotsPerInch);
    backend.setFont(call.font);
    return QFontMetrics(painter.font()).horizontalAdvance(call.text);
}

// The label drawn nearest to the left of the value on its line.
std::optional<TextAtCall> labelBefore(const RecordingBackend &page, const TextAtCall &value, const QString &label)
{
    std::optional<TextAtCall> nearest;
    for (const TextAtCall &call : callsOf<TextAtCall>(page)) {
        if (call.text == label && call.point.y() == value.point.y() && call.point.x() < value.point.x()
            && (!nearest || call.point.x() > nearest->point.x()))
            nearest = call;
    }
    return nearest;
}

TEST(PageLabels, EveryLabelOfTheHeadEndsBeforeItsValueOnEveryOutput)
{
    for (const Output &output : outputs()) {
        SCOPED_TRACE(output.name.toStdString());
        FakePageValues values = headValues();
        RecordingBackend page;
        output.draw(page, values);
        // Two pixels of the screen page at 100 %, at the output's scale: the
        // blank a reader sees between a label and its value.
        const int least = std::max(1, int(std::floor(2 * output.sx)));
        for (const LabelPair &pair : kHeadPairs) {
            const QString label = QString::fromUtf8(pair.label);
            const auto value = textAt(page, QString::fromUtf8(pair.value));
            ASSERT_TRUE(value) << pair.value;
            const auto drawn = labelBefore(page, *value, label);
            ASSERT_TRUE(drawn) << pair.label << " " << pair.value;
            const int labelEnd = drawn->point.x() + drawnWidth(*drawn, output.dotsPerInch);
            EXPECT_GE(value->point.x() - labelEnd, least)
                << pair.label << " ends at " << labelEnd << ", its value " << pair.value << " starts at "
                << value->point.x();
        }
    }
}

} // namespace
