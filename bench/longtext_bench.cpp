// The record windows on files that another tool left with a customer name
// (or street) of 32 MiB, or with 32 MiB in columns that declare no length
// (a price and a movement's quantity in the stock, a column it added to the
// customer list), beside the same files with ordinary texts: the register
// window with its list (and, the second argument, its overview panel on
// that invoice), the customer list shown with "Vybrať" pressed on that
// customer, and the stock shown with that goods row's movements and
// "Faktúrovať položku" pressed on it. Each reports how far the process's
// peak memory rose over what it used before (peak_MiB).

#include "bench/benchdata.h"
#include "editor/TfUdaje.h"
#include "platform/datafolder.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"
#include "records/customers/TfZoznam.h"
#include "records/customers/customerlist.h"
#include "records/database.h"
#include "records/register/TfFaktury.h"
#include "records/register/registerschema.h"
#include "records/stock/TfPolozky.h"
#include "records/stock/stock.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kNameChars = 32 << 20;
constexpr int kRows = 20;

// A value of /proc/self/status in KiB (VmRSS, VmHWM); -1 when not told.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// How far the peak resident memory rises over the memory in use when it
// starts, in MiB. The kernel's peak is set back to the present first.
class PeakMemory
{
public:
    PeakMemory()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        m_before = statusKiB("VmRSS:");
    }
    double risenMiB() const { return double(statusKiB("VmHWM:") - m_before) / 1024.0; }

private:
    qint64 m_before = 0;
};

// What the first row of the files holds beyond its column: nothing, a name,
// a street, or texts in the columns that declare no length.
enum class Long { Nothing, Name, Street, Undeclared };

QString text(Long kind, Long which, int row, const QString &ordinary)
{
    return row == 0 && kind == which ? QString(kNameChars, QLatin1Char('M')) : ordinary;
}

// The data folder with a supplier file, a register and a customer list of
// kRows rows each; made once per kind.
class Files
{
public:
    static Files &instance(Long kind)
    {
        static Files normal(Long::Nothing);
        static Files withLongName(Long::Name);
        static Files withLongStreet(Long::Street);
        static Files withUndeclared(Long::Undeclared);
        switch (kind) {
        case Long::Name: return withLongName;
        case Long::Street: return withLongStreet;
        case Long::Undeclared: return withUndeclared;
        case Long::Nothing: break;
        }
        return normal;
    }
    QString dir() const { return m_temp.path(); }
    qint64 firstInvoice() const { return m_firstInvoice; }

private:
    explicit Files(Long kind)
    {
        qputenv("SystemDrive", QFile::encodeName(dir()));
        const QString folder = datafolder::ensure();
        textfile::writeLines(folder + QStringLiteral("dodavatel.ini"), {QStringLiteral("Dodávateľ")});
        {
            database::Connection connection(QStringLiteral("bench-register"));
            connection.open(folder + QStringLiteral("faktury.db"), database::Connection::Mode::Create);
            invoiceregister::createTables(connection.db(), QDate(2026, 1, 1));
            for (int row = 0; row < kRows; ++row)
                database::exec(connection.db(),
                               QStringLiteral("INSERT INTO FAKTURY (DOKLAD, DAT_VZNIK, Meno_odb, Ulica_odb, Vystavena) "
                                              "VALUES (?, ?, ?, ?, 1)"),
                               {QString::number(2026001 + row), QStringLiteral("2026-01-%1").arg(row + 1, 2, 10, QLatin1Char('0')),
                                text(kind, Long::Name, row, QStringLiteral("Odberateľ %1").arg(row)),
                                text(kind, Long::Street, row, QStringLiteral("Ulica %1").arg(row))});
            m_firstInvoice = database::scalar(connection.db(), QStringLiteral("SELECT min(ID_FAKTURY) FROM FAKTURY")).toLongLong();
            database::writePathFile(QStringLiteral("faktury.ini"), connection.path());
        }
        {
            database::Connection connection(QStringLiteral("bench-customers"));
            connection.open(folder + QStringLiteral("odberatel.db"), database::Connection::Mode::Create);
            customerlist::createTable(connection.db());
            database::exec(connection.db(), QStringLiteral("ALTER TABLE Zoznam ADD COLUMN Pridane"));
            for (int row = 0; row < kRows; ++row)
                database::exec(connection.db(), QStringLiteral("INSERT INTO Zoznam (Meno, Ulica, Pridane) VALUES (?, ?, ?)"),
                               {text(kind, Long::Name, row, QStringLiteral("Odberateľ %1").arg(row)),
                                text(kind, Long::Street, row, QStringLiteral("Ulica %1").arg(row)),
                                text(kind, Long::Undeclared, row, QStringLiteral("pridané"))});
            database::writePathFile(QStringLiteral("odberatel.ini"), connection.path());
        }
        {
            database::Connection connection(QStringLiteral("bench-stock"));
            connection.open(folder + QStringLiteral("polozky.db"), database::Connection::Mode::Create);
            stock::createSchema(connection.db());
            for (int row = 0; row < kRows; ++row) {
                database::exec(connection.db(),
                               QStringLiteral("INSERT INTO Sklad (Cislo, Nazov, MJ, Cena, DPH, Stav) VALUES (?, ?, 'ks', ?, 23, 1000)"),
                               {row + 1, text(kind, Long::Name, row, QStringLiteral("Tovar %1").arg(row)),
                                text(kind, Long::Undeclared, row, QStringLiteral("1.5"))});
                database::exec(connection.db(),
                               QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Doklad, Subjekt) "
                                              "VALUES (?, 1, ?, 'Dodávka', 'Vklad položky')"),
                               {row + 1, text(kind, Long::Undeclared, row, QStringLiteral("1000"))});
            }
            database::writePathFile(QStringLiteral("sklad.ini"), connection.path());
        }
    }

    QTemporaryDir m_temp;
    qint64 m_firstInvoice = 0;
};

// A customer or an item stored beyond its column is refused when picked;
// every other box is a fault of the benchmark.
dialogs::Button answerRefusedPick(const dialogs::Message &m)
{
    if (m.text.startsWith(QStringLiteral("Odberateľa nie je možné vybrať"))
        || m.text.startsWith(QStringLiteral("Položku nie je možné faktúrovať")))
        return dialogs::Button::Ok;
    benchdata::noBoxExpected(m);
}

// The main window on one kind of files.
class MainWindow
{
public:
    explicit MainWindow(Long kind)
    {
        qputenv("SystemDrive", QFile::encodeName(Files::instance(kind).dir()));
        dialogs::install(std::make_unique<benchdata::Dialogs>(answerRefusedPick));
        m_main = std::make_unique<TfUdaje>();
        fUdaje = m_main.get();
        fUdaje->edFaktura->setText(QStringLiteral("2026001"));
    }
    ~MainWindow()
    {
        fUdaje = nullptr;
        dialogs::install(nullptr);
    }

private:
    std::unique_ptr<TfUdaje> m_main;
};

// Runs work once an iteration with the main window on one kind of files and
// reports the most the process's peak memory rose in one run (peak_MiB).
template<typename Work>
void reportPeak(benchmark::State &state, Long kind, Work work)
{
    MainWindow main(kind);
    double peak = 0;
    for (auto _ : state) {
        const PeakMemory memory;
        work();
        peak = std::max(peak, memory.risenMiB());
    }
    state.counters["peak_MiB"] = peak;
}

// Arguments: what the first invoice holds beyond its column (0 nothing, 1
// the customer's name of 32 MiB, 2 the street of 32 MiB, which only the
// overview panel shows); the overview panel checked on that invoice (1) or
// only the list (0).
void BM_RegisterWindowShown(benchmark::State &state)
{
    const Long kind = Long(state.range(0));
    const bool overview = state.range(1) != 0;
    const qint64 first = Files::instance(kind).firstInvoice();
    reportPeak(state, kind, [&] {
        TfFaktury window;
        window.showRegister();
        QCoreApplication::processEvents();
        if (overview)
            window.chbPrehlad->click();
        window.goTo(first);
        window.repaint();
        QCoreApplication::processEvents();
    });
}
BENCHMARK(BM_RegisterWindowShown)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Argument: what the first customer holds beyond its column (0 nothing, 1
// its name, 2 its street, 3 a column the list declares no length for).
void BM_CustomerListShownAndPicked(benchmark::State &state)
{
    reportPeak(state, Long(state.range(0)), [] {
        TfZoznam window;
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
        window.btVyber->click();
        QCoreApplication::processEvents();
    });
}
BENCHMARK(BM_CustomerListShownAndPicked)->DenseRange(0, 3)->Iterations(2)->Unit(benchmark::kMillisecond);

// Argument: what the first goods row holds beyond its column (0 nothing, 1
// its name, 3 its price and its movement's quantity).
void BM_StockShownAndInvoiced(benchmark::State &state)
{
    reportPeak(state, Long(state.range(0)), [] {
        TfPolozky window;
        window.FormCreate();
        window.show();
        QCoreApplication::processEvents();
        window.dbGrid1->setCurrentIndex(window.dbGrid1->model()->index(0, 2));
        window.repaint();
        window.btVlozTovar->click();
        QCoreApplication::processEvents();
    });
}
BENCHMARK(BM_StockShownAndInvoiced)->Arg(0)->Arg(1)->Arg(3)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
