// The stock window on a stock of 10 000 goods with 100 000 movements: showing
// it, sorting it again, and the write-off check of a 30-line invoice with its
// questions answered by a script.

#include "bench/benchdata.h"
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/datafolder.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"
#include "records/stock/TfPolozky.h"
#include "records/database.h"
#include "records/stock/stock.h"
#include "records/stock/stockwriteoff.h"

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kGoods = 10000;
constexpr int kMovements = 100000;
const QString kInvoice = QStringLiteral("2026100");
constexpr int kInvoiceGoods = 25; // then 5 services

// The code on the invoice's line row (1 to 30).
QString invoiceCode(int row)
{
    return QString::number(row > kInvoiceGoods ? row - kInvoiceGoods : row * 300);
}


void fillStock(const QString &path)
{
    database::Connection connection(QStringLiteral("bench-fill"));
    connection.open(path, database::Connection::Mode::Create);
    const QSqlDatabase db = connection.db();
    stock::createSchema(db);
    database::Transaction transaction(db);
    benchdata::fillGoods(db, kGoods, kMovements);
    for (int code = 1; code <= 5; ++code)
        stock::addService(db, {code, QStringLiteral("Služba %1").arg(code), QStringLiteral("hod"), 30.0, 23});
    transaction.commit();

    QList<stock::InvoicedGoods> recorded;
    for (int row = 1; row <= kInvoiceGoods; ++row)
        recorded << stock::InvoicedGoods{invoiceCode(row), row > 20 ? 3.0 : 2.0};
    stock::writeInvoicingMovements(db, kInvoice, recorded, false);
}

// The large stock file, filled once for all benchmarks. It holds no window
// and no open connection, so it may outlive the application object.
class StockFile
{
public:
    StockFile()
    {
        qputenv("SystemDrive", QFile::encodeName(m_temp.path()));
        textfile::writeLines(datafolder::ensure() + QStringLiteral("dodavatel.ini"), {QStringLiteral("Dodávateľ")});
        m_path = m_temp.filePath(QStringLiteral("polozky.db"));
        fillStock(m_path);
        database::writePathFile(QStringLiteral("sklad.ini"), m_path);
    }

    QString path() const { return m_path; }

private:
    QTemporaryDir m_temp;
    QString m_path;
};

const StockFile &stockFile()
{
    static const StockFile file;
    return file;
}

// The main window and the stock window on the large stock, for one
// benchmark: windows must go before the application object does, so none
// lives in a static. The invoice holds 25 goods lines (20 recorded by the
// register, 5 applied with another quantity) and 5 services.
class StockFixture
{
public:
    StockFixture()
    {
        stockFile();
        dialogs::install(std::make_unique<benchdata::Dialogs>([](const dialogs::Message &) { return dialogs::Button::Ok; }));
        m_main = std::make_unique<TfUdaje>();
        fUdaje = m_main.get();
        m_stock = std::make_unique<TfPolozky>();
        fPolozky = m_stock.get();

        fUdaje->edFaktura->setText(kInvoice);
        for (int row = 1; row <= 30; ++row) {
            fUdaje->sgPolozky->setCells(0, row, invoiceCode(row));
            fUdaje->sgPolozky->setCells(1, row, QStringLiteral("Položka %1").arg(row));
            fUdaje->sgPolozky->setCells(2, row, QStringLiteral("2"));
            gRowFlag[row] = row > kInvoiceGoods ? 2 : 1;
        }
    }
    ~StockFixture()
    {
        m_stock.reset();
        fPolozky = nullptr;
        m_main.reset();
        fUdaje = nullptr;
        dialogs::install(nullptr);
    }
    Q_DISABLE_COPY_MOVE(StockFixture)

    QSqlDatabase db() const { return m_stock->database(); }
    TfPolozky &stockWindow() { return *m_stock; }

    // The invoice's movements as the register left them: recorded, the last
    // five already applied with another quantity.
    void resetMovements()
    {
        database::exec(db(), QStringLiteral("UPDATE Tovar SET Pohyb = 0 WHERE Doklad = ?"), {kInvoice});
        database::exec(db(),
                       QStringLiteral("UPDATE Tovar SET Pohyb = 1, Objem = -3 WHERE Doklad = ? AND ID_Tovar IN "
                                      "(SELECT ID_Tovar FROM Tovar WHERE Doklad = ? ORDER BY ID_Tovar DESC LIMIT 5)"),
                       {kInvoice, kInvoice});
    }

private:
    std::unique_ptr<TfUdaje> m_main;
    std::unique_ptr<TfPolozky> m_stock;
};

void BM_StockWindowShowsLargeStock(benchmark::State &state)
{
    StockFixture fixture;
    TfPolozky &window = fixture.stockWindow();
    window.show();
    for (auto _ : state) {
        window.FormCreate();
        benchmark::DoNotOptimize(window.grab());
    }
    window.hide();
}
BENCHMARK(BM_StockWindowShowsLargeStock)->Unit(benchmark::kMillisecond);

void BM_StockWindowResortsLargeStock(benchmark::State &state)
{
    StockFixture fixture;
    TfPolozky &window = fixture.stockWindow();
    window.show();
    int choice = 0;
    for (auto _ : state) {
        choice = (choice + 1) % 5;
        window.findChild<QRadioButton *>(QStringLiteral("rgZorad_%1").arg(choice))->click();
        benchmark::DoNotOptimize(window.grab());
    }
    window.hide();
}
BENCHMARK(BM_StockWindowResortsLargeStock)->Unit(benchmark::kMillisecond);

void BM_WriteOffCheckThirtyLines(benchmark::State &state)
{
    StockFixture stock;
    for (auto _ : state) {
        state.PauseTiming();
        stock.resetMovements();
        state.ResumeTiming();
        if (!fUdaje->KontrolaOdpisu())
            state.SkipWithError("the check failed");
    }
}
BENCHMARK(BM_WriteOffCheckThirtyLines)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The rule alone, without the windows reading their rows again.
void BM_WriteOffRuleThirtyLines(benchmark::State &state)
{
    StockFixture stock;
    stock::InvoiceLines lines;
    for (int row = 1; row <= 30; ++row)
        lines[row] = {fUdaje->sgPolozky->cells(0, row), fUdaje->sgPolozky->cells(1, row),
                      fUdaje->sgPolozky->cells(2, row), gRowFlag[row]};
    const stock::WriteOffQuestions agree{[](const QString &) { return true; }, [](const QString &) { return true; }};
    for (auto _ : state) {
        state.PauseTiming();
        stock.resetMovements();
        state.ResumeTiming();
        stock::writeOff(stock.db(), kInvoice, lines, agree);
    }
}
BENCHMARK(BM_WriteOffRuleThirtyLines)->Unit(benchmark::kMillisecond);

} // namespace
