// Start-up to the main window shown with its three databases connected (the
// register, the customer list and the stock), beside a bare Qt main window
// with a 31 x 8 table shown in the same process. Two sizes: a few records,
// and 100 000 invoices, 10 000 customers and 10 000 goods with 100 000
// movements. In one process the windows' own work is measured; for the
// whole start-up of a process, its time and its peak memory, bench/startup.sh
// runs each case once in a process of its own.
//
// The databases are made once in a folder under the temporary folder and
// kept for later runs, so that a run does not measure making them.

#include "app/startup.h"
#include "bench/benchdata.h"
#include "editor/TfUdaje.h"
#include "platform/datafolder.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"
#include "records/customers/customerlist.h"
#include "records/database.h"
#include "records/register/registerlistindex.h"
#include "records/register/registerschema.h"
#include "records/stock/stock.h"
#include "records/stock/stockdatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Size
{
    const char *name;
    int invoices;
    int customers;
    int goods;
    int movements;
};
constexpr Size kSmall{"small", 10, 10, 10, 10};
constexpr Size kLarge{"large", 100000, 10000, 10000, 100000};

void fillRegister(const QString &path, int invoices)
{
    database::Connection connection(QStringLiteral("startup-register"));
    connection.open(path, database::Connection::Mode::Create);
    const QSqlDatabase db = connection.db();
    invoiceregister::createTables(db, QDate(2026, 1, 1));
    database::Transaction transaction(db);
    benchdata::fillRegister(db, invoices, 5);
    transaction.commit();
    // As the program leaves a register after its first start, so that no
    // start-up measured adds the index.
    invoiceregister::tryEnsureListIndex(db);
}

void fillCustomers(const QString &path, int customers)
{
    database::Connection connection(QStringLiteral("startup-customers"));
    connection.open(path, database::Connection::Mode::Create);
    const QSqlDatabase db = connection.db();
    customerlist::createTable(db);
    database::Transaction transaction(db);
    QSqlQuery customer(db);
    customer.prepare(QStringLiteral("INSERT INTO Zoznam (Meno, Ulica, Mesto, PSC) VALUES (?, ?, ?, '811 01')"));
    for (int i = 1; i <= customers; ++i) {
        customer.addBindValue(QStringLiteral("Odberateľ č. %1 s.r.o.").arg((i * 7919) % customers, 6, 10, QLatin1Char('0')));
        customer.addBindValue(QStringLiteral("Hlavná %1").arg(i));
        customer.addBindValue(QStringLiteral("Mesto %1").arg(i % 300));
        customer.exec();
    }
    customer.finish();
    transaction.commit();
}

void fillStock(const QString &path, int goods, int movements)
{
    database::Connection connection(QStringLiteral("startup-stock"));
    connection.open(path, database::Connection::Mode::Create);
    const QSqlDatabase db = connection.db();
    stock::createSchema(db);
    database::Transaction transaction(db);
    benchdata::fillGoods(db, goods, movements);
    transaction.commit();
}

// The folder of one size's databases, made on first use and kept.
QString databases(const Size &size)
{
    const QString folder =
        QDir(QDir::tempPath()).filePath(QStringLiteral("durnel-bench-startup-%1").arg(QLatin1String(size.name)));
    const QString done = folder + QStringLiteral("/made");
    if (QFile::exists(done))
        return folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    fillRegister(folder + QStringLiteral("/faktury.db"), size.invoices);
    fillCustomers(folder + QStringLiteral("/odberatel.db"), size.customers);
    fillStock(folder + QStringLiteral("/polozky.db"), size.goods, size.movements);
    textfile::writeBytes(done, "1");
    return folder;
}

// Points the program's data folder at a fresh folder whose path files name
// the size's databases.
class StartupData
{
public:
    explicit StartupData(const Size &size)
    {
        const QString folder = databases(size);
        qputenv("SystemDrive", QFile::encodeName(m_temp.path()));
        textfile::writeLines(datafolder::ensure() + QStringLiteral("dodavatel.ini"), {QStringLiteral("Dodávateľ")});
        database::writePathFile(QStringLiteral("faktury.ini"), folder + QStringLiteral("/faktury.db"));
        database::writePathFile(QStringLiteral("odberatel.ini"), folder + QStringLiteral("/odberatel.db"));
        database::writePathFile(stock::pathFileName(), folder + QStringLiteral("/polozky.db"));
        dialogs::install(std::make_unique<benchdata::Dialogs>(benchdata::noBoxExpected));
    }
    ~StartupData() { dialogs::install(nullptr); }

private:
    QTemporaryDir m_temp;
};

// Runs start (which shows a window) and stop once per iteration, timing
// start and the events that show its window.
template <typename Start, typename Stop>
void measureStartUp(benchmark::State &state, Start start, Stop stop)
{
    for (auto _ : state) {
        start();
        QApplication::processEvents();
        state.PauseTiming();
        stop();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_StartUpToMainWindow(benchmark::State &state, const Size &size)
{
    StartupData data(size);
    measureStartUp(
        state,
        [] {
            createStartupWindows();
            fUdaje->show();
        },
        [] { destroyStartupWindows(); });
}
BENCHMARK_CAPTURE(BM_StartUpToMainWindow, small, kSmall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToMainWindow, large, kLarge)->Unit(benchmark::kMillisecond);

// The customer list and the stock read their rows when first shown: start-up
// and then opening both, so that the rows' cost shows where it went.
void BM_StartUpThenOpenTheLists(benchmark::State &state, const Size &size)
{
    StartupData data(size);
    measureStartUp(
        state,
        [] {
            createStartupWindows();
            fUdaje->show();
            fUdaje->btOdberatelia->click();
            fUdaje->btPolozky->click();
        },
        [] { destroyStartupWindows(); });
}
BENCHMARK_CAPTURE(BM_StartUpThenOpenTheLists, small, kSmall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpThenOpenTheLists, large, kLarge)->Unit(benchmark::kMillisecond);

// The reference: a main window holding a table of 31 rows and 8 columns.
void BM_StartUpBareQtWindow(benchmark::State &state)
{
    std::unique_ptr<QMainWindow> window;
    measureStartUp(
        state,
        [&] {
            window = std::make_unique<QMainWindow>();
            window->setCentralWidget(new QTableWidget(31, 8, window.get()));
            window->resize(800, 600);
            window->show();
        },
        [&] { window.reset(); });
}
BENCHMARK(BM_StartUpBareQtWindow)->Unit(benchmark::kMillisecond);

// The floor under the program's start-up: the main window's form alone, as
// its form file lays it out, in a bare main window with none of its set-up,
// its handlers, the other windows or the databases.
void BM_StartUpMainWindowFormOnly(benchmark::State &state)
{
    std::unique_ptr<QMainWindow> window;
    measureStartUp(
        state,
        [&] {
            window = std::make_unique<QMainWindow>();
            Ui_TfUdaje form;
            form.setupUi(window.get());
            window->show();
        },
        [&] { window.reset(); });
}
BENCHMARK(BM_StartUpMainWindowFormOnly)->Unit(benchmark::kMillisecond);

} // namespace
