// Writing and reading a 30-row invoice file: the line work alone, and the
// main window's writer and reader with the file system.

#include "editor/TfUdaje.h"
#include "editor/invoicefile.h"
#include "editor/invoicestate.h"
#include "platform/datafolder.h"
#include "platform/errors.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

invoicefile::InvoiceFileContent thirtyRows()
{
    invoicefile::InvoiceFileContent content;
    // Every header field gets text with Slovak letters; field 2 is then set to "1".
    for (int i = 0; i < invoicefile::kFieldCount; ++i)
        content.values[i] = QStringLiteral("Hodnota riadku %1 čšťž").arg(i);
    content.values[2] = QStringLiteral("1");
    // Adds one item row per grid row, itemgrid::kRows in all, each with eight cells.
    for (int r = 1; r <= itemgrid::kRows; ++r)
        content.rows << invoicefile::ItemRow{QStringLiteral("K%1").arg(r), QStringLiteral("Položka číslo %1").arg(r),
                                             "2,5", "ks", "120,50", "23", "0", "10"};
    return content;
}

// Each line becomes UTF-8 followed by CRLF, the last one included.
QByteArray encoded(const QStringList &lines)
{
    QByteArray data;
    for (const QString &line : lines) {
        data += line.toUtf8();
        data += "\r\n";
    }
    return data;
}

void BM_WriteLinesThirtyRows(benchmark::State &state)
{
    const invoicefile::InvoiceFileContent content = thirtyRows();
    // Times building the lines and encoding them; nothing touches the file system.
    for (auto _ : state)
        benchmark::DoNotOptimize(encoded(invoicefile::toLines(content)));
}
BENCHMARK(BM_WriteLinesThirtyRows)->Unit(benchmark::kMicrosecond);

void BM_ReadLinesThirtyRows(benchmark::State &state)
{
    // Encoded once outside the loop; each iteration reads it back.
    const QByteArray data = encoded(invoicefile::toLines(thirtyRows()));
    for (auto _ : state) {
        // Follows the steps of a file read: split the lines, decode the first, check and take its
        // version, parse, then derive the header assignments.
        const QList<QByteArray> lines = textfile::splitLines(data);
        const QString first = invoicefile::decodeLine(lines.first());
        benchmark::DoNotOptimize(invoicefile::checkVersion(first));
        const invoicefile::Version version = invoicefile::versionOf(first);
        const invoicefile::InvoiceFileContent content = invoicefile::parse(version, lines);
        benchmark::DoNotOptimize(invoicefile::headerAssignments(version, content));
    }
}
BENCHMARK(BM_ReadLinesThirtyRows)->Unit(benchmark::kMicrosecond);

// The main window in a temporary data folder with a supplier file, so that
// creating it shows no box.
class WindowFixture
{
public:
    WindowFixture()
    {
        // Points SystemDrive at the temporary directory before datafolder::ensure() runs, so the
        // data folder and its supplier file are made inside it.
        qputenv("SystemDrive", QFile::encodeName(m_temp.path()));
        textfile::writeLines(datafolder::ensure() + QStringLiteral("dodavatel.ini"), {QStringLiteral("Dodávateľ")});
        m_window = std::make_unique<TfUdaje>();
        // Publishes the window through the global fUdaje for the fixture's lifetime.
        fUdaje = m_window.get();
        // citaj() later reads back gFakFile, here a file in the temporary directory that is marked
        // as assigned.
        gFakFile = m_temp.filePath(QStringLiteral("bench.fak"));
        gFakAssigned = true;
        // Fills every grid row with the same eight cells as thirtyRows().
        for (int row = 1; row <= itemgrid::kRows; ++row) {
            const QStringList cells{QStringLiteral("K%1").arg(row), QStringLiteral("Položka %1").arg(row),
                                    "2,5", "ks", "120,50", "23", "0", "10"};
            for (int col = 0; col < cells.size(); ++col)
                m_window->sgPolozky->setCells(col, row, cells[col]);
        }
        m_window->edFaktura->setText(QStringLiteral("2024015"));
        m_window->edMenoOdb->setText(QStringLiteral("Odberateľ s.r.o."));
    }
    // The body runs before the members are destroyed, so the global is cleared while the window
    // still exists.
    ~WindowFixture() { fUdaje = nullptr; }

    TfUdaje &window() { return *m_window; }

private:
    // Declared before m_window, so it is destroyed after it: the window is gone before the
    // directory is removed.
    QTemporaryDir m_temp;
    std::unique_ptr<TfUdaje> m_window;
};

// Start-up's readers and the invoice reader on files of a huge size: each
// is refused at once or read no further than its lines.
void BM_HostileFile(benchmark::State &state, qint64 size, bool firstLineOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.ini"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The file holds only newline bytes, size of them.
        file.write(QByteArray(size, '\n'));
    }
    for (auto _ : state) {
        // A refused file throws AppError, which still counts as a finished iteration.
        try {
            // readFirstLine serves the small start-up files; LineReader with the invoice limit
            // asks for 299 lines.
            if (firstLineOnly)
                benchmark::DoNotOptimize(textfile::readFirstLine(path));
            else
                benchmark::DoNotOptimize(textfile::LineReader(path, textfile::kInvoiceFileLimit).next(299));
        } catch (const AppError &) {
        }
    }
}
// 32 << 20 is 33 554 432 bytes, that is 32 MiB. The AtLimit cases use a file exactly as large as
// the limit.
BENCHMARK_CAPTURE(BM_HostileFile, LastNumber32MiB, 32 << 20, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HostileFile, LastNumberAtLimit, textfile::kSmallFileLimit, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HostileFile, Invoice32MiB, 32 << 20, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HostileFile, InvoiceAtLimit, textfile::kInvoiceFileLimit, false)->Unit(benchmark::kMicrosecond);

void BM_UlozThirtyRows(benchmark::State &state)
{
    // Each iteration saves the same window again to gFakFile.
    WindowFixture fixture;
    for (auto _ : state)
        fixture.window().uloz();
}
BENCHMARK(BM_UlozThirtyRows)->Unit(benchmark::kMicrosecond);

void BM_CitajThirtyRows(benchmark::State &state)
{
    WindowFixture fixture;
    // Saved once so a file exists; only reading is timed.
    fixture.window().uloz();
    for (auto _ : state)
        fixture.window().citaj(gFakFile);
}
BENCHMARK(BM_CitajThirtyRows)->Unit(benchmark::kMicrosecond);

} // namespace

// The benchmark program has one main; this one stands in until another
// bench file brings its own.
__attribute__((weak)) int main(int argc, char **argv)
{
    // Set before QApplication is made, since the platform plugin is chosen then; widgets then need
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
