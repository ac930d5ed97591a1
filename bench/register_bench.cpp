// The register with 100 000 stored invoices: storing and loading a 30-row
// invoice (beside a bare insert of the same rows), the "Uložiť faktúru"
// command as the user gives it with the register window open, the register
// window's list and its re-sorts, and the total of the amounts due.

#include "bench/benchdata.h"
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/datafolder.h"
#include "platform/dialogs.h"
#include "platform/stringgrid.h"
#include "platform/textfile.h"
#include "records/register/TfFaktury.h"
#include "records/database.h"
#include "records/register/register.h"
#include "records/register/registerlistindex.h"
#include "records/register/registerschema.h"
#include "records/stock/stock.h"
#include "records/stock/stockinvoicingmovements.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kInvoices = 100000;
constexpr int kItemsEach = 5;

using namespace invoiceregister;

// One register of kInvoices invoices (kItemsEach items each), made once.
class BigRegister
{
public:
    static BigRegister &instance()
    {
        static BigRegister big;
        return big;
    }
    QString path() const { return m_temp.filePath(QStringLiteral("velky register.db")); }
    QSqlDatabase db() const { return m_connection.db(); }
    QString dir() const { return m_temp.path(); }

private:
    BigRegister()
    {
        m_connection.open(path(), database::Connection::Mode::Create);
        createTables(db(), QDate(2026, 1, 1));
        database::Transaction transaction(db());
        benchdata::fillRegister(db(), kInvoices, kItemsEach);
        transaction.commit();
        // The indexes the program adds when it first connects the register.
        tryEnsureIndexes(db());
        tryEnsureListIndex(db());
    }

    QTemporaryDir m_temp;
    database::Connection m_connection{QStringLiteral("bench-register")};
};

InvoiceInput thirtyRowInvoice(const QString &number)
{
    InvoiceInput input;
    for (const registercolumns::Column &column : registercolumns::header()) {
        switch (column.kind) {
        case registercolumns::Kind::Check: input.header << false; break;
        case registercolumns::Kind::Date: input.header << QStringLiteral("14. 3. 2026"); break;
        case registercolumns::Kind::Rate: input.header << 30.126; break;
        case registercolumns::Kind::ItemIndex:
        case registercolumns::Kind::SpinValue:
        case registercolumns::Kind::IssueState: input.header << 1; break;
        default: {
            // As many letters as the column declares: it holds them whatever
            // they are.
            const QString text = QStringLiteral("Text poľa %1").arg(QLatin1String(column.column));
            const int length = byteLimit(QStringLiteral("FAKTURY"), QLatin1String(column.column));
            input.header << (length > 0 ? text.left(length / columnlengths::kBytesPerCharacter) : text);
            break;
        }
        }
    }
    input.header[0] = number;
    input.header[5] = QStringLiteral("308");
    input.header[6] = QStringLiteral("2026015");
    for (int r = 1; r <= 30; ++r)
        input.rows << GridRow{{QStringLiteral("K%1").arg(r), QStringLiteral("Položka číslo %1").arg(r), "2,5", "ks",
                               "120,50", "23", "0", "10"}, 0};
    return input;
}

// The context of storing the invoice numbered number back into its own row:
// the row an earlier run of the benchmark stored it in, if any.
StoreContext ownRow(const QSqlDatabase &db, const QString &number)
{
    StoreContext context;
    context.storedAs = findNumber(db, number, context.order);
    return context;
}

void BM_StoreThirtyRowInvoice(benchmark::State &state)
{
    BigRegister &big = BigRegister::instance();
    StoreContext context;
    // Counted on across repetitions: a number stored by an earlier one would
    // be declined, and the store measured would do no work.
    static int n = 0;
    for (auto _ : state) {
        const InvoiceRecord record = convert(thirtyRowInvoice(QStringLiteral("B%1").arg(++n)));
        if (store(big.db(), record, context).result != StoreResult::Stored)
            state.SkipWithError("the invoice was not stored");
    }
}
BENCHMARK(BM_StoreThirtyRowInvoice)->Unit(benchmark::kMillisecond);

void BM_OverwriteThirtyRowInvoice(benchmark::State &state)
{
    BigRegister &big = BigRegister::instance();
    StoreContext context = ownRow(big.db(), QStringLiteral("PREPIS"));
    const InvoiceRecord record = convert(thirtyRowInvoice(QStringLiteral("PREPIS")));
    context.storedAs = store(big.db(), record, context).id;
    for (auto _ : state)
        benchmark::DoNotOptimize(store(big.db(), convert(thirtyRowInvoice(QStringLiteral("PREPIS"))), context));
}
BENCHMARK(BM_OverwriteThirtyRowInvoice)->Unit(benchmark::kMillisecond);

// A stock of 10 000 goods with 100 000 movements, made once, beside the big
// register.
class BigStock
{
public:
    static BigStock &instance()
    {
        static BigStock big;
        return big;
    }
    QSqlDatabase db() const { return m_connection.db(); }

private:
    BigStock()
    {
        m_connection.open(m_temp.filePath(QStringLiteral("velky sklad.db")), database::Connection::Mode::Create);
        stock::createSchema(db());
        database::Transaction transaction(db());
        QSqlQuery goods(db());
        goods.prepare(QStringLiteral("INSERT INTO Sklad (Cislo, Nazov, MJ, Cena, DPH, Stav) VALUES (?, ?, 'ks', 1.5, 23, 100)"));
        QSqlQuery movement(db());
        movement.prepare(QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Zmena, Doklad, Subjekt) "
                                        "VALUES (?, 1, -1, '2026-01-01', ?, 'Fakturácia položky')"));
        for (int code = 1; code <= 10000; ++code) {
            goods.addBindValue(code);
            goods.addBindValue(QStringLiteral("Tovar %1").arg(code));
            goods.exec();
            const qint64 id = goods.lastInsertId().toLongLong();
            for (int m = 0; m < 10; ++m) {
                movement.addBindValue(id);
                movement.addBindValue(QString::number(1000000 + code * 10 + m));
                movement.exec();
            }
        }
        transaction.commit();
    }

    QTemporaryDir m_temp;
    database::Connection m_connection{QStringLiteral("bench-stock")};
};

// The thirty-row invoice with ten goods rows from the stock: the register
// and the stock's movement log written in one commit over both files.
void BM_StoreThirtyRowInvoiceWithStock(benchmark::State &state)
{
    BigRegister &big = BigRegister::instance();
    BigStock &stockFile = BigStock::instance();
    StockInvoicingMovements movements([&] { return stockFile.db(); });
    StoreContext context;
    context.movements = &movements;
    // Numbered on across repetitions: each one stores new invoices.
    static int n = 0;
    for (auto _ : state) {
        InvoiceInput input = thirtyRowInvoice(QStringLiteral("S%1").arg(++n));
        for (int r = 0; r < 10; ++r) {
            input.rows[r].cells[0] = QString::number(r * 997 + 1);
            input.rows[r].kind = 1;
        }
        benchmark::DoNotOptimize(store(big.db(), convert(input), context));
    }
}
BENCHMARK(BM_StoreThirtyRowInvoiceWithStock)->Unit(benchmark::kMillisecond);

// The same rows written with plain prepared inserts in one transaction.
void BM_BareInsertOfTheSameRows(benchmark::State &state)
{
    BigRegister &big = BigRegister::instance();
    const InvoiceRecord record = convert(thirtyRowInvoice(QStringLiteral("HOLE")));
    QStringList columns;
    for (const registercolumns::Column &column : registercolumns::header())
        columns << QLatin1String(column.column);
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    for (auto _ : state) {
        database::Transaction transaction(big.db());
        QSqlQuery invoice(big.db());
        invoice.prepare(QStringLiteral("INSERT INTO FAKTURY (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')));
        for (const QVariant &value : record.header)
            invoice.addBindValue(value);
        invoice.exec();
        const qint64 id = invoice.lastInsertId().toLongLong();
        QSqlQuery item(big.db());
        item.prepare(QStringLiteral("INSERT INTO Polozky (ID_Faktury, Kod, Nazov, Pocet, MJ, Cena_MJ, DPH, Zaloha, ZLAVA, Typ) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariantList &values : record.items) {
            item.addBindValue(id);
            for (const QVariant &value : values)
                item.addBindValue(value);
            item.exec();
        }
        transaction.commit();
    }
}
BENCHMARK(BM_BareInsertOfTheSameRows)->Unit(benchmark::kMillisecond);

void BM_LoadThirtyRowInvoice(benchmark::State &state)
{
    BigRegister &big = BigRegister::instance();
    const qint64 id =
        store(big.db(), convert(thirtyRowInvoice(QStringLiteral("NACITAJ"))), ownRow(big.db(), QStringLiteral("NACITAJ"))).id;
    for (auto _ : state)
        benchmark::DoNotOptimize(load(big.db(), id));
}
BENCHMARK(BM_LoadThirtyRowInvoice)->Unit(benchmark::kMillisecond);

void BM_TotalDue(benchmark::State &state)
{
    BigRegister &big = BigRegister::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(totalDue(big.db()));
}
BENCHMARK(BM_TotalDue)->Unit(benchmark::kMillisecond);

// Dialogs while the windows are measured: the store's question is answered
// Yes, any other box must not appear.
dialogs::Button answerStoreQuestion(const dialogs::Message &m)
{
    if (m.text == QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"))
        return dialogs::Button::Yes;
    benchdata::noBoxExpected(m);
}

// The register window on the big register: connecting (list shown), and
// each re-sort standing on the same invoice.
class RegisterWindow
{
public:
    RegisterWindow()
    {
        BigRegister &big = BigRegister::instance();
        qputenv("SystemDrive", QFile::encodeName(big.dir()));
        dialogs::install(std::make_unique<benchdata::Dialogs>(answerStoreQuestion));
        textfile::writeLines(datafolder::ensure() + QStringLiteral("dodavatel.ini"), {QStringLiteral("Dodávateľ")});
        database::writePathFile(QStringLiteral("faktury.ini"), big.path());
        m_main = std::make_unique<TfUdaje>();
        fUdaje = m_main.get();
    }
    ~RegisterWindow()
    {
        fUdaje = nullptr;
        dialogs::install(nullptr);
    }

private:
    std::unique_ptr<TfUdaje> m_main;
};

void BM_RegisterWindowOpens(benchmark::State &state)
{
    RegisterWindow main;
    for (auto _ : state) {
        TfFaktury window;
        // The first screen of rows, as the grid reads them.
        for (int row = 0; row < 40; ++row)
            benchmark::DoNotOptimize(window.listModel()->index(row, 6).data());
    }
}
BENCHMARK(BM_RegisterWindowOpens)->Unit(benchmark::kMillisecond);

void BM_RegisterWindowResort(benchmark::State &state)
{
    RegisterWindow main;
    TfFaktury window;
    int order = 0;
    for (auto _ : state) {
        order = (order + 1) % 6;
        window.rgZorad->setItemIndex(order);
        window.rgZoradSelectionChanged();
        for (int row = 0; row < 40; ++row)
            benchmark::DoNotOptimize(window.listModel()->index(row, 6).data());
    }
}
BENCHMARK(BM_RegisterWindowResort)->Unit(benchmark::kMillisecond);

// "Uložiť faktúru" pressed in the main window holding a 30-row invoice,
// with the register window open on 100 000 invoices in the order of the
// argument (0: by date of issue, where a new invoice comes last; 3: by
// customer, where it lands among the others), until the window stands on
// the stored invoice and has drawn it. Compare with BM_StoreThirtyRowInvoice.
void BM_StoreCommandWithRegisterWindowOpen(benchmark::State &state)
{
    RegisterWindow main;
    TfFaktury window;
    window.rgZorad->setItemIndex(int(state.range(0)));
    window.rgZoradSelectionChanged();
    fUdaje->show();
    window.showRegister();
    QCoreApplication::processEvents();
    fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ príkazu"));
    for (int r = 1; r <= 30; ++r) {
        const QStringList cells{QStringLiteral("K%1").arg(r), QStringLiteral("Položka číslo %1").arg(r), "2,5", "ks",
                                "120,50", "23", "0", "10"};
        for (int c = 0; c < cells.size(); ++c)
            fUdaje->sgPolozky->setCells(c, r, cells[c]);
    }
    // Numbered on across repetitions: each one stores new invoices.
    static int n = 0;
    for (auto _ : state) {
        const QString number = QStringLiteral("U%1-%2").arg(state.range(0)).arg(++n);
        fUdaje->edFaktura->setText(number);
        fUdaje->btUlozFakDB->click();
        QCoreApplication::processEvents();
        if (window.dbgFaktury->currentIndex().siblingAtColumn(1).data().toString() != number)
            state.SkipWithError("the register window does not stand on the stored invoice");
    }
    fUdaje->hide();
}
BENCHMARK(BM_StoreCommandWithRegisterWindowOpen)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// What the command above draws, alone: the register window standing on a
// stored 30-row invoice, drawn again whole, with nothing read or stored.
void BM_RegisterWindowRedrawsStoredInvoice(benchmark::State &state)
{
    RegisterWindow main;
    TfFaktury window;
    fUdaje->show();
    window.showRegister();
    const QString number = QStringLiteral("KRESLI");
    const InvoiceRecord record = convert(thirtyRowInvoice(number));
    const StoreOutcome outcome = store(BigRegister::instance().db(), record, ownRow(BigRegister::instance().db(), number));
    window.goTo(outcome.id);
    QCoreApplication::processEvents();
    if (window.dbgPolozky->model()->rowCount() != 30)
        state.SkipWithError("the register window does not show the 30 rows");
    for (auto _ : state)
        window.repaint();
    fUdaje->hide();
}
BENCHMARK(BM_RegisterWindowRedrawsStoredInvoice)->Unit(benchmark::kMillisecond);

} // namespace
