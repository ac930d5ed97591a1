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

// Boxes must not appear while start-up is measured.
class NoDialogs final : public dialogs::Provider
{
public:
    dialogs::Button message(const dialogs::Message &m) override { qFatal("box: %s", qPrintable(m.text)); }
    QString openFile(const dialogs::FileRequest &) override { return {}; }
    QString saveFile(const dialogs::FileRequest &) override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
    bool print(QPrinter &, const QString &) override { return false; }
    bool printerSetup(QPrinter &, const QString &) override { return false; }
    bool pageSetup(QPrinter &, const QString &) override { return false; }
    QString input(const dialogs::InputRequest &r) override { return r.text; }
    int execModal(QDialog &) override { return 0; }
};

void fillRegister(const QString &path, int invoices)
{
    database::Connection connection(QStringLiteral("startup-register"));
    connection.open(path, database::Connection::Mode::Create);
    const QSqlDatabase db = connection.db();
    invoiceregister::createTables(db, QDate(2026, 1, 1));
    database::Transaction transaction(db);
    QSqlQuery invoice(db);
    invoice.prepare(QStringLiteral("INSERT INTO FAKTURY (DOKLAD, DAT_VZNIK, DAT_SPLATNOST, Meno_odb, Mesto_odb, "
                                   "Uhrada, DPH, Vystavena, Kurz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 30.126)"));
    QSqlQuery item(db);
    item.prepare(QStringLiteral("INSERT INTO Polozky (ID_Faktury, Kod, Nazov, Pocet, MJ, Cena_MJ, DPH, Zaloha, ZLAVA, Typ) "
                                "VALUES (?, 'K1', 'Položka faktúry', 2.5, 'ks', 120.5, 23, 0, 0, 0)"));
    for (int i = 1; i <= invoices; ++i) {
        const QDate day = QDate(2000, 1, 1).addDays(i % 9000);
        invoice.addBindValue(QString::number(1000000 + (i * 7919) % invoices));
        invoice.addBindValue(day.toString(Qt::ISODate));
        invoice.addBindValue(day.addDays(14).toString(Qt::ISODate));
        invoice.addBindValue(QStringLiteral("Odberateľ č. %1").arg(i % 5000));
        invoice.addBindValue(QStringLiteral("Mesto %1").arg(i % 300));
        invoice.addBindValue(double(i % 10000) + 0.5);
        invoice.addBindValue(double(i % 100));
        invoice.addBindValue(i % 4);
        invoice.exec();
        const qint64 id = invoice.lastInsertId().toLongLong();
        for (int k = 0; k < 5; ++k) {
            item.addBindValue(id);
            item.exec();
        }
    }
    invoice.finish();
    item.finish();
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
    QSqlQuery item(db);
    item.prepare(QStringLiteral("INSERT INTO Sklad (Cislo, Nazov, MJ, Cena, DPH, Stav, Zmena) "
                                "VALUES (?, ?, 'ks', ?, 23, 1000, '2026-01-01')"));
    for (int i = 1; i <= goods; ++i) {
        item.addBindValue((i * 7919) % goods + 1);
        item.addBindValue(QStringLiteral("Položka skladu číslo %1").arg(i));
        item.addBindValue(i % 500 + 0.25);
        item.exec();
    }
    QSqlQuery movement(db);
    movement.prepare(QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Zmena, Doklad, Subjekt) "
                                    "VALUES (?, 1, -1, '2026-01-01', ?, 'Fakturácia položky')"));
    for (int i = 0; i < movements; ++i) {
        movement.addBindValue(i % goods + 1);
        movement.addBindValue(QStringLiteral("2025%1").arg(i / 10));
        movement.exec();
    }
    item.finish();
    movement.finish();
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
        dialogs::install(std::make_unique<NoDialogs>());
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

} // namespace
