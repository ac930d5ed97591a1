// Every column of the record windows' grids shows the longest value of its
// kind whole: the cell as the grid draws it (its delegate's text in the
// grid's font, with the cell's margins) fits the column.

#include "records/customers/TfZoznam.h"
#include "records/customers/customerlist.h"
#include "records/database.h"
#include "records/register/TfFaktury.h"
#include "records/stock/TfPolozky.h"
#include "records/stock/stockdatabase.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/longestvalues.h"
#include "tests/support/windows.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <functional>
#include <vector>

namespace {

using namespace longest;

// The longest value of each kind, as the file stores it.
const QString kDate = QStringLiteral("2026-12-28");             // shown as "28. 12. 2026"
const double kAmount = 99999999.99;                             // the largest amount an invoice takes
const QString kCode = QStringLiteral("2147483647");             // the largest stock code
const QString kVat = QStringLiteral("23");
const QString kUnit = QStringLiteral("balenie");
// Goods and services names hold up to 100 characters too: long ones of the
// kinds the stock lists.
const QString kGoodsName = QStringLiteral("Sádrokartónová doska RB 12,5 mm");
const QString kServiceName = QStringLiteral("Montáž sádrokartónovej priečky");
const QString kWeb = QStringLiteral("www.stavebna-novak.sk");

// The test finds an entry by comparing this title with the model's header text, so the title must
// match that text exactly. An entry with an empty title can match only a column whose header is
// empty. Its main use is to give the INSERT a value, such as the link column set to 1.
struct Longest
{
    const char *title;  // the grid's column
    const char *column; // the table's column
    // The value is bound as a query parameter, so the int, double or string reaches the driver
    // with its own type. The grid then formats it through its delegate; kDate, for example, is
    // shown differently from how it is stored.
    QVariant value;
};

// One stored row per table, holding the longest value of each column's kind.
struct GridRow
{
    // This name is passed to SCOPED_TRACE, so a failing check says which grid it came from.
    const char *grid;
    // This is a function rather than a pointer, so the view is fetched only when the test body
    // calls it, after start() has run.
    std::function<QTableView *()> view;
    // The table name chooses the file (through tableIn in SetUp) and names the table that the
    // INSERT writes to.
    const char *table;
    std::vector<Longest> columns;
};

// The list is built once, on the first call, as a function-local static. SetUp and the test both
// walk it in the same order, so each grid gets one row inserted and is later checked against that
// same row.
const std::vector<GridRow> &gridRows()
{
    static const std::vector<GridRow> rows = {
        {"register list", [] { return fFaktury->dbgFaktury; }, "FAKTURY",
         {{"Číslo faktúry", "DOKLAD", kInvoiceNumber},
          {"Zálohová", "ZALOHOVA", 1},
          {"Vystavená", "DAT_VZNIK", kDate},
          {"Splatnosť", "DAT_SPLATNOST", kDate},
          {"Hotovosť", "PLATBA", 1},
          {"Odberateľ", "Meno_odb", kName},
          {"Sídlo odberateľa", "Mesto_odb", kCity},
          {"Úhrada [€]", "Uhrada", kAmount},
          {"DPH [€]", "DPH", kAmount},
          {"Dátum úhrady", "DATUM_UHRADY", kDate}}},
        {"invoice items", [] { return fFaktury->dbgPolozky; }, "Polozky",
         {{"", "ID_Faktury", 1},
          {"Kód", "Kod", kCode},
          {"Názov položky", "Nazov", kGoodsName},
          {"Množstvo", "Pocet", kAmount},
          {"Mer. jednotka", "MJ", kUnit},
          {"Cena za MJ", "Cena_MJ", kAmount},
          {"DPH-%", "DPH", kVat},
          {"Záloha", "Zaloha", kAmount},
          {"Zľava-%", "ZLAVA", 100}}},
        {"customer list", [] { return fZoznam->dbgZoznam; }, "Zoznam",
         {{"Meno", "Meno", kName},
          {"Ulica", "Ulica", kStreet},
          {"Mesto", "Mesto", kCity},
          {"PSČ", "PSC", kPostcode},
          {"Telefón", "Telefon", kPhone},
          {"FAX", "Fax", kPhone},
          {"Mobil", "Mobil", kPhone},
          {"E-mail", "Email", kEmail},
          {"Web", "Web", kWeb},
          {"IČO", "ICO", kIco},
          {"DIČ", "DIC", kDic},
          {"IČDPH", "ICDPH", kIcDph},
          {"Banka", "Banka", kBank},
          {"Účet", "Ucet", kAccount},
          {"Kód", "Kod", kBankCode},
          {"IBAN", "IBAN", kIban},
          {"BIC", "BIC", kBic},
          {"Dodacie meno", "Dod_Meno", kName},
          {"Dodacia ulica", "Dod_Ulica", kStreet},
          {"Dodacie mesto", "Dod_Mesto", kCity},
          {"Dod.PSČ", "Dod_PSC", kPostcode}}},
        {"goods", [] { return fPolozky->dbGrid1; }, "Sklad",
         {{"Kód", "Cislo", kCode},
          {"Názov", "Nazov", kGoodsName},
          {"M.J.", "MJ", kUnit},
          {"Cena", "Cena", kAmount},
          {"DPH", "DPH", kVat},
          {"Stav", "Stav", kAmount},
          {"Dátum", "Zmena", kDate}}},
        // A movement that takes goods off the stock is negative.
        {"goods movements", [] { return fPolozky->DBGrid2; }, "Tovar",
         {{"", "ID_Sklad", 1},
          {"Odpis", "Pohyb", 1},
          {"Doklad - číslo faktúry", "Doklad", kInvoiceNumber},
          {"Dátum", "Zmena", kDate},
          {"Množstvo", "Objem", -kAmount},
          {"Udalosť", "Subjekt", QStringLiteral("Fakturácia položky")}}},
        {"services", [] { return fPolozky->dbgSluzby; }, "Sluzby",
         {{"Kód", "Cislo", kCode},
          {"Názov služby", "Nazov", kServiceName},
          {"Merná jednotka", "MJ", kUnit},
          {"Cena", "Cena", kAmount},
          {"DPH", "DPH", kVat},
          {"Dátum", "Predaj", kDate}}},
        {"service deliveries", [] { return fPolozky->dbgPraca; }, "Praca",
         {{"", "ID_SLUZBY", 1},
          {"Doklad - číslo faktúry", "DOKLAD", kInvoiceNumber},
          {"Dátum", "DATUM", kDate},
          {"Množstvo", "OBJEM", kAmount}}},
    };
    return rows;
}

// Builds one parameterised INSERT from the row's entries. For the goods movements, six entries
// give "INSERT INTO Tovar (ID_Sklad,Pohyb,Doklad,Zmena,Objem,Subjekt) VALUES (?,?,?,?,?,?)", and
// the values are bound in the same order. Table and column names come from the fixed list; only
// the values are bound.
void insertRow(const QSqlDatabase &db, const GridRow &row)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const Longest &entry : row.columns) {
        columns << QString::fromLatin1(entry.column);
        marks << QStringLiteral("?");
        values << entry.value;
    }
    database::exec(db,
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(QLatin1String(row.table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   values);
}

// With Start::ByTest the test body calls start() itself, after SetUp has filled the files and
// written the path files that point at them.
class GridColumnWidths : public WindowsTest
{
protected:
    GridColumnWidths()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    // The three record databases, each holding the rows of gridRows().
    void SetUp() override
    {
        WindowsTest::SetUp();
        // The register and the stock get fresh temporary paths. The customer list is placed in the
        // data directory instead, where no path file is written for it.
        const QString registerPath = createRegisterFile(tempPath(QStringLiteral("faktury.db")));
        const QString customersPath = dataDir() + QStringLiteral("odberatel.db");
        const QString stockPath = tempPath(QStringLiteral("sklad.db"));
        {
            database::Connection customers(QStringLiteral("widths_customers"));
            customers.open(customersPath, database::Connection::Mode::Create);
            customerlist::createTable(customers.db());
        }
        stock::createStockDatabase(stockPath);
        database::writePathFile(QStringLiteral("faktury.ini"), registerPath);
        database::writePathFile(stock::pathFileName(), stockPath);

        // Maps a table to its file: Zoznam goes to the customer list, FAKTURY and Polozky go to
        // the register, and every other table (Sklad, Tovar, Sluzby, Praca) goes to the stock. A
        // misspelt table name would land in the stock file and fail there.
        const auto tableIn = [&](const char *table) {
            const QString name = QLatin1String(table);
            if (name == QLatin1String("Zoznam"))
                return customersPath;
            if (name == QLatin1String("FAKTURY") || name == QLatin1String("Polozky"))
                return registerPath;
            return stockPath;
        };
        // A new connection is opened for each row because consecutive rows can go to different
        // files. The same connection name can be reused because the previous connection is
        // destroyed at the end of each iteration.
        for (const GridRow &row : gridRows()) {
            database::Connection file(QStringLiteral("widths_fill"));
            file.open(tableIn(row.table));
            insertRow(file.db(), row);
        }
    }
};

TEST_F(GridColumnWidths, EveryColumnShowsTheLongestValueOfItsKindWhole)
{
    start(StartupWindows::Records::AsFound);
    // All three windows are shown and the last one is waited for, so every grid has laid out its
    // columns before any width is measured.
    fFaktury->showRegister();
    fZoznam->show();
    fPolozky->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fPolozky));

    for (const GridRow &row : gridRows()) {
        SCOPED_TRACE(row.grid);
        QTableView *view = row.view();
        // Without the stored row, the size hint would not reflect the longest value, and the width
        // check could pass without proving anything.
        ASSERT_GT(view->model()->rowCount(), 0);
        const QHeaderView *header = view->horizontalHeader();
        // The loop walks the grid's own columns, not row.columns, so every visible grid column
        // must have an entry. Entries that match no visible column are never checked.
        for (int column = 0; column < header->count(); ++column) {
            if (view->isColumnHidden(column))
                continue;
            // The title is the header text the grid shows. It is compared with the entry titles
            // decoded as UTF-8, because the titles contain accented letters.
            const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
            const auto longest = std::find_if(row.columns.begin(), row.columns.end(), [&](const Longest &entry) {
                return title == QString::fromUtf8(entry.title);
            });
            // A missing entry is reported, but the loop goes on, so all unmatched titles appear in
            // one run.
            if (longest == row.columns.end()) {
                ADD_FAILURE() << "no longest value for the column " << title.toStdString();
                continue;
            }
            // The width the grid's own delegate needs for the cell, margins
            // and grid line included (public on the item view only).
            const int needed = static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(column);
            // The failure message names the column and the stored value, for example "Úhrada [€]:
            // 99999999.99".
            EXPECT_GE(view->columnWidth(column), needed)
                << title.toStdString() << ": " << longest->value.toString().toStdString();
        }
    }
}

} // namespace
