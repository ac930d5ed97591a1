// Importing the previous version's customers: 10 000 old customers into a
// list of 10 000, half of them named like a present customer and answered
// by a script; the whole command's work (reading the dBASE table, the
// duplicate test, the appends in one transaction).

#include "records/customers/customerimport.h"
#include "records/customers/customerlist.h"
#include "records/database.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <iconv.h>
#include <shapefil.h>

namespace {

// Converts with iconv. Each character takes one byte in CP1250 and at least one in UTF-8, so a
// buffer of the UTF-8 size plus one is enough. The unused tail is cut off afterwards.
QByteArray toCp1250(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    QByteArray out(utf8.size() + 1, '\0');
    char *in = const_cast<char *>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

QString name(int i)
{
    // Zero-pads the number to six digits, so 42 gives "Odberateľ č. 000042 s.r.o." and old and
    // present names match exactly.
    return QStringLiteral("Odberateľ č. %1 s.r.o.").arg(i, 6, 10, QLatin1Char('0'));
}

// Old customers numbered from first on, with Slovak text in every field.
void writeOldTable(const QString &path, int first, int count)
{
    DBFHandle dbf = DBFCreate(QFile::encodeName(path).constData());
    const char *fields[] = {"MENO", "ULICA", "MESTO", "PSC", "TELEFON", "FAX", "MOBIL", "EMAIL",
                            "ICO", "DIC", "BANKA", "UCET", "KOD", "WEB", "ICDPH"};
    const int widths[] = {100, 50, 20, 6, 20, 20, 20, 40, 15, 15, 30, 15, 5, 40, 15};
    // Adds fifteen character fields, pairing names and widths by index.
    for (int f = 0; f < 15; ++f)
        DBFAddNativeFieldType(dbf, fields[f], 'C', widths[f], 0);
    for (int r = 0; r < count; ++r) {
        DBFWriteStringAttribute(dbf, r, 0, toCp1250(name(first + r)).constData());
        for (int f = 1; f < 15; ++f)
            DBFWriteStringAttribute(dbf, r, f, toCp1250(QStringLiteral("žľť %1").arg(r % 1000)).left(widths[f]).constData());
    }
    DBFClose(dbf);
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    // Byte 29 of the dBASE header names the table's code page for its readers.
    file.seek(29);
    file.write("\xC8", 1); // CP1250
}

void BM_ImportCustomersHalfDuplicates(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir temp;
    database::Connection connection(QStringLiteral("bench_customers"));
    connection.open(temp.filePath(QStringLiteral("odberatel.db")), database::Connection::Mode::Create);
    customerlist::createTable(connection.db());
    {
        // Fills count present customers, named 0 to count-1, in one transaction outside the
        // timing.
        database::Transaction fill(connection.db());
        for (int i = 0; i < count; ++i)
            database::exec(connection.db(), QStringLiteral("INSERT INTO Zoznam (Meno) VALUES (?)"), {name(i)});
        fill.commit();
    }
    // Half of the old names are present already.
    const QString old = temp.filePath(QStringLiteral("odberatel.dbf"));
    // Old names run from count/2 to count/2+count-1. With 1000 that is 500 to 1499, so 500 of them
    // are present already.
    writeOldTable(old, count / 2, count);

    // Outlives the iterations; the script says yes to every second duplicate it is asked about.
    int answer = 0;
    for (auto _ : state) {
        const auto customers = customerimport::readOldCustomers(old);
        const auto result = customerimport::importCustomers(connection.db(), customers,
                                                            [&](const QString &) { return ++answer % 2 == 0; });
        benchmark::DoNotOptimize(result.appended);
        state.PauseTiming();
        // Deletes what the import appended, so each iteration starts from the same list. This
        // rests on the filled rows holding Cislo up to count. Timing is paused so the cleanup is
        // not measured.
        database::exec(connection.db(), QStringLiteral("DELETE FROM Zoznam WHERE Cislo > ?"), {count});
        state.ResumeTiming();
    }
    // Lets Complexity() fit the time against the customer count.
    state.SetComplexityN(count);
}
void BM_ReadOldCustomers(benchmark::State &state)
{
    QTemporaryDir temp;
    const QString old = temp.filePath(QStringLiteral("odberatel.dbf"));
    writeOldTable(old, 0, int(state.range(0)));
    // Times only reading and decoding the dBASE table.
    for (auto _ : state)
        benchmark::DoNotOptimize(customerimport::readOldCustomers(old));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadOldCustomers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK(BM_ImportCustomersHalfDuplicates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(3)->Complexity();

} // namespace
