/*
 * Measures drawing one invoice page in several ways: onto an image at screen and PDF scales, and
 * as a bare QPainter replay of the same recorded calls. It also times a recording alone, a full
 * PDF export and a print through QPrinter. ThirtyRowInvoice supplies the page values, and
 * PageRenderer draws them through a PageCanvas onto whichever CanvasBackend it is given.
 */
#include "page/pageprint.h"
#include "page/pagerenderer.h"
#include "page/pdfdocument.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPrinter>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace page;

namespace {

// A full invoice: every head text, 30 priced rows, dual display, a logo and
// a signature.
class ThirtyRowInvoice final : public PageValues
{
public:
    ThirtyRowInvoice()
        : m_logo(200, 80, QImage::Format_RGB32)
        , m_signature(200, 70, QImage::Format_RGB32)
    {
        m_logo.fill(Qt::darkBlue);
        m_signature.fill(Qt::darkGreen);
        for (int r = 1; r <= 30; ++r) {
            ItemRow row;
            row.code = QStringLiteral("K%1").arg(r);
            row.name = QStringLiteral("Položka číslo %1 s dlhším názvom").arg(r);
            row.unit = QStringLiteral("ks");
            // Cells vary by row: every third row takes 5 instead of 23 and every fourth row fills
            // the last cell. Row 12 gives "12", "84,35", "5", "0", "10".
            row.cells = {QString::number(r), QStringLiteral("%1,35").arg(r * 7),
                         r % 3 == 0 ? QStringLiteral("5") : QStringLiteral("23"), QStringLiteral("0"),
                         r % 4 == 0 ? QStringLiteral("10") : QString()};
            m_rows.append(row);
        }
    }

    QString text(PageText field) const override
    {
        // Each head field shows its own index, e.g. "Text 3", so every head text is non-empty.
        return QStringLiteral("Text %1").arg(static_cast<int>(field));
    }
    // Makes one row's name a mebibyte long.
    void setHugeName(int row)
    {
        // Repeats the phrase until the text reaches 1 048 576 characters, then cuts it to exactly
        // that; the row counts from 1.
        QString name;
        name.reserve(1024 * 1024);
        while (name.size() < 1024 * 1024)
            name += QStringLiteral("Položka s dlhým názvom ");
        m_rows[row - 1].name = name.left(1024 * 1024);
    }
    bool isChecked(PageSwitch) const override { return false; }
    VatRates vatRates() const override { return {}; }
    CurrencyView currency() const override { return {false, true, 30.126, QStringLiteral("SKK")}; }
    int itemCount() const override { return int(m_rows.size()); }
    // Rows are numbered from 1 to itemCount().
    ItemRow item(int row) override { return m_rows[row - 1]; }
    QImage logo() override { return m_logo; }
    QImage signature() override { return m_signature; }

private:
    QList<ItemRow> m_rows;
    QImage m_logo;
    QImage m_signature;
};

void drawPage(benchmark::State &state, float scale, bool hugeName = false)
{
    ThirtyRowInvoice values;
    if (hugeName)
        values.setHugeName(1);
    const PageProfile profile = editorPageProfile();
    // Sized from 760 by 1100 at the scale: 1.178 gives 895 by 1296.
    QImage image(qRound(760 * scale), qRound(1100 * scale), QImage::Format_RGB32);
    for (auto _ : state) {
        // Cleared before the painter is made, after the previous iteration's painter has ended
        // with its scope.
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterBackend backend(painter);
        PageCanvas canvas(backend, {scale, scale, scale});
        // Times the whole renderer, layout and Qt's painting together.
        PageRenderer(canvas, values, profile).draw();
    }
}

void BM_DrawThirtyRowPage(benchmark::State &state)
{
    drawPage(state, 1.0f);
}
BENCHMARK(BM_DrawThirtyRowPage)->Unit(benchmark::kMillisecond);

void BM_DrawThirtyRowPageWithMebibyteName(benchmark::State &state)
{
    drawPage(state, 1.0f, true);
}
BENCHMARK(BM_DrawThirtyRowPageWithMebibyteName)->Unit(benchmark::kMillisecond);

void BM_DrawThirtyRowPageForPdf(benchmark::State &state)
{
    drawPage(state, 1.178f);
}
BENCHMARK(BM_DrawThirtyRowPageForPdf)->Unit(benchmark::kMillisecond);

// The reference for the page: the same primitives (recorded from the page
// once) drawn with QPainter's own calls and nothing else: a text at a point
// with the painter's opaque background, a boxed text right-aligned in its
// clipped box.
class BarePainter final : public CanvasBackend
{
public:
    // Metrics start from the painter's current font and follow each setFont, because textAt needs
    // the ascent.
    explicit BarePainter(QPainter &painter) : m_painter(painter), m_metrics(painter.font())
    {
        m_painter.setBrush(Qt::white);
        m_painter.setBackground(Qt::white);
        // Opaque mode makes drawText fill each text's background with the white set above.
        m_painter.setBackgroundMode(Qt::OpaqueMode);
    }
    void setFont(const PageFont &font) override
    {
        QFont qfont(font.family);
        // Sizes the font in pixels at kScreenDotsPerInch.
        qfont.setPixelSize(fontPixelSize(font, kScreenDotsPerInch));
        qfont.setBold(font.bold);
        m_painter.setFont(qfont);
        m_metrics = QFontMetrics(m_painter.font());
    }
    void setPenWidth(int width) override { m_painter.setPen(QPen(Qt::black, width)); }
    void textAt(QPoint point, const QString &text) override
    {
        // QPainter takes the baseline here while the point is the text's top, hence the ascent is
        // added.
        m_painter.drawText(point.x(), point.y() + m_metrics.ascent(), text);
    }
    void textInBox(const QRect &box, int top, const QString &text) override
    {
        // The rectangle spans from top to the box's bottom, and QRect's bottom is inclusive. A box
        // at y 10 of height 20 with top 15 gives height 15.
        m_painter.drawText(QRect(box.x(), top, box.width(), box.bottom() + 1 - top), Qt::AlignRight | Qt::AlignTop,
                           text);
    }
    void rectangle(QPoint topLeft, QPoint bottomRight) override
    {
        // The given bottom-right lies outside the shape while QRect's lies inside, hence the step
        // of one pixel back.
        m_painter.drawRect(QRect(topLeft, bottomRight - QPoint(1, 1)));
    }
    void line(QPoint from, QPoint to) override { m_painter.drawLine(from, to); }
    void picture(QPoint topLeft, QPoint bottomRight, const QImage &image) override
    {
        // Uses the same corner rule as rectangle().
        m_painter.drawImage(QRect(topLeft, bottomRight - QPoint(1, 1)), image);
    }

private:
    QPainter &m_painter;
    QFontMetrics m_metrics;
};

void BM_BarePainterThirtyRowPage(benchmark::State &state)
{
    ThirtyRowInvoice values;
    RecordingBackend recording;
    // Recorded once with the default scale outside the loop, so only the replay is timed.
    PageCanvas recorder(recording, {});
    PageRenderer(recorder, values, editorPageProfile()).draw();
    QImage image(760, 1100, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        BarePainter bare(painter);
        replay(recording.calls(), bare);
    }
}
BENCHMARK(BM_BarePainterThirtyRowPage)->Unit(benchmark::kMillisecond);

void BM_RecordThirtyRowPage(benchmark::State &state)
{
    ThirtyRowInvoice values;
    const PageProfile profile = editorPageProfile();
    for (auto _ : state) {
        // Makes a fresh recording each pass, so the call list never grows across iterations.
        RecordingBackend backend;
        PageCanvas canvas(backend, {});
        PageRenderer(canvas, values, profile).draw();
        benchmark::DoNotOptimize(backend.calls().size());
    }
}
BENCHMARK(BM_RecordThirtyRowPage)->Unit(benchmark::kMicrosecond);

// The whole PDF export of the 30-row invoice, dialogs and register aside:
// the page drawn at 1.178, the document made and the file replaced.
void BM_ExportThirtyRowPdf(benchmark::State &state)
{
    ThirtyRowInvoice values;
    const PageProfile profile = editorPageProfile();
    const float scale = 1.178f;
    // Uses one fixed file, replaced every iteration and removed afterwards.
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("durnel_bench_export.pdf"));
    qsizetype bytes = 0;
    for (auto _ : state) {
        // Made inside the loop, since allocating the page image belongs to the export.
        QImage image(qRound(760 * scale), qRound(1100 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PainterBackend backend(painter);
            PageCanvas canvas(backend, {scale, scale, scale});
            PageRenderer(canvas, values, profile).draw();
        }
        image.setDotsPerMeterX(dotsPerMetre(100));
        image.setDotsPerMeterY(dotsPerMetre(100));
        const QByteArray pdf = pdfDocument(image);
        textfile::writeBytes(path, pdf);
        bytes = pdf.size();
    }
    // Reports the size of the last document written.
    state.counters["file_kB"] = double(bytes) / 1024.0;
    QFile::remove(path);
}
BENCHMARK(BM_ExportThirtyRowPdf)->Unit(benchmark::kMillisecond);

// The printed page of the same invoice through QPrinter into a PDF file.
void BM_PrintThirtyRowPageToPdf(benchmark::State &state)
{
    ThirtyRowInvoice values;
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("durnel_bench_print.pdf"));
    for (auto _ : state) {
        // Makes a new high-resolution printer each pass, writing PDF to the fixed path.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printPage(printer, values);
    }
    QFile::remove(path);
}
BENCHMARK(BM_PrintThirtyRowPageToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown command-line flags end the program with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
