/*
 * Tests how store writes an invoice: one FAKTURY row, its Polozky items, and, through
 * StockInvoicingMovements, movement rows in the Tovar table of a stock that lives in a separate
 * file. The fixture creates the stock in SetUp, and its helpers add goods and read back movements,
 * items and amounts. The tests cover a first store against an overwrite, the user's answer when
 * findNumber finds the number, exact number matching, the register's roundings, and conversions
 * refused before any write. Later tests make the register and stock files refuse a write, make the
 * store wait for another writer, put the stock in the register's own file, and check which
 * Vystavena state survives an overwrite.
 */
#include "records/register/register.h"

#include "platform/errors.h"
#include "records/stock/stock.h"
#include "records/stock/stockinvoicingmovements.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/databasefaults.h"

#include <future>
#include <thread>

namespace {

using namespace invoiceregister;

// A register and a stock, each in its own file, as the program connects
// them: the store attaches the stock to the register's connection.
class RegisterStoreTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first; the stock file and its schema come after it.
        RegisterTest::SetUp();
        m_stockPath = tempPath(QStringLiteral("sklad – 2026.db"));
        stockConnection.open(m_stockPath, database::Connection::Mode::Create);
        stock::createSchema(stockDb());
    }

    QSqlDatabase stockDb() const { return stockConnection.db(); }
    QString stockPath() const { return m_stockPath; }

    // Each goods row has unit "ks", price 1 and a default level of 10; the returned id is the
    // ID_Sklad that movements in Tovar refer to.
    qint64 goods(qint32 code, double level = 10)
    {
        stock::Goods row;
        row.code = code;
        row.name = QStringLiteral("Tovar %1").arg(code);
        row.unit = QStringLiteral("ks");
        row.price = 1;
        row.stock = level;
        return stock::addGoods(stockDb(), row, QStringLiteral("-"));
    }
    // Passes the fixture's movements, so goods rows get movements in the stock file; plain store()
    // calls pass no movements or nullptr and write none.
    StoreOutcome storeWithStock(const InvoiceInput &input, std::optional<qint64> storedAs = std::nullopt,
                                std::function<bool(const QString &)> confirm = {})
    {
        return store(input, storedAs, &movements, std::move(confirm));
    }

    // Pohyb 1 marks a movement as applied by the write-off check (the overwrite test sets it that
    // way); 0 marks one that is not applied.
    struct Movement
    {
        double objem;
        int pohyb;
        bool operator==(const Movement &) const = default;
    };
    // The invoicing movements of an invoice for one goods row, oldest first.
    QList<Movement> invoicing(qint64 goodsId, const QString &number = QStringLiteral("1")) const
    {
        QList<Movement> rows;
        QSqlQuery query = database::exec(stockDb(),
            QStringLiteral("SELECT Objem, Pohyb FROM Tovar WHERE ID_Sklad = ? AND Doklad = ? ORDER BY ID_Tovar"),
            {goodsId, number});
        while (query.next())
            rows << Movement{query.value(0).toDouble(), query.value(1).toInt()};
        return rows;
    }

    // Columns come in the selected order, so tests index 0 for ID_Polozky, 1 Kod, 2 Nazov, 3 Pocet
    // and 9 Typ.
    QList<QVariantList> items(qint64 id)
    {
        QList<QVariantList> rows;
        QSqlQuery query = database::exec(db(),
            QStringLiteral("SELECT ID_Polozky, Kod, Nazov, Pocet, MJ, Cena_MJ, DPH, Zaloha, ZLAVA, Typ FROM Polozky "
                           "WHERE ID_Faktury = ? ORDER BY ID_Polozky"), {id});
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < 10; ++i)
                row << query.value(i);
            rows << row;
        }
        return rows;
    }
    // The result of next() is not checked; if no row matches, the values are invalid and both
    // amounts read as 0.
    std::pair<double, double> amounts(qint64 id)
    {
        QSqlQuery query = database::exec(db(), QStringLiteral("SELECT Uhrada, DPH FROM FAKTURY WHERE ID_FAKTURY = ?"), {id});
        query.next();
        return {query.value(0).toDouble(), query.value(1).toDouble()};
    }

    database::Connection stockConnection{QStringLiteral("register-test-stock")};
    // The lambda fetches the database at each call, so closing stockConnection before a store
    // leaves it without a stock.
    StockInvoicingMovements movements{[this] { return stockConnection.db(); }};

private:
    QString m_stockPath;
};

TEST_F(RegisterStoreTest, FirstStoreWritesTheInvoiceItsItemsInGridOrderAndTheGoodsMovements)
{
    const qint64 screws = goods(7);
    goods(8);
    // row takes code, name, quantity, price, VAT rate and kind; the quantity "2,5" uses a decimal
    // comma and is stored as 2.5.
    InvoiceInput input = invoice(QStringLiteral("2026/015"), {row("A1", "Práca"), row("7", "Skrutky", "2,5", "10", "23", 1),
                                                             row("S2", "Servis", "1", "5", "23", 2),
                                                             row("99", "Nie je v sklade", "1", "1", "23", 1)});
    set(input, "Meno_odb", QStringLiteral("Ďurčo, s. r. o."));
    set(input, "KONSTANTNY_S", QStringLiteral("0308"));
    set(input, "VARIABILNY_S", QStringLiteral("2026015"));
    set(input, "ZALOHOVA", true);
    set(input, "Vystavena", 1);

    const StoreOutcome outcome = storeWithStock(input);

    EXPECT_EQ(outcome.result, StoreResult::Stored);
    EXPECT_EQ(count(QStringLiteral("FAKTURY")), 1);
    QSqlQuery row = database::exec(db(), QStringLiteral("SELECT DOKLAD, Meno_odb, KONSTANTNY_S, VARIABILNY_S, ZALOHOVA, "
                                                        "DAT_VZNIK, Vystavena, Kurz, Dph_1, Specificky_s, DATUM_UHRADY "
                                                        "FROM FAKTURY WHERE ID_FAKTURY = ?"), {outcome.id});
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("2026/015"));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("Ďurčo, s. r. o."));
    // The constant symbol "0308" is stored as the integer 308, dropping its leading zero.
    EXPECT_EQ(row.value(2).toLongLong(), 308);
    EXPECT_EQ(row.value(3).toLongLong(), 2026015);
    EXPECT_EQ(row.value(4).toInt(), 1);
    EXPECT_EQ(row.value(5).toString(), QStringLiteral("2026-03-14"));
    EXPECT_EQ(row.value(6).toInt(), 1);
    EXPECT_DOUBLE_EQ(row.value(7).toDouble(), 30.126);
    EXPECT_EQ(row.value(8).toInt(), 23);
    EXPECT_EQ(row.value(9).toString(), QString());
    // An empty specific symbol is stored as an empty string, while the payment date stays null.
    EXPECT_TRUE(row.value(10).isNull());

    const QList<QVariantList> stored = items(outcome.id);
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[1][1].toString(), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(stored[1][3].toDouble(), 2.5);
    EXPECT_EQ(stored[1][9].toInt(), 1);
    EXPECT_EQ(stored[2][9].toInt(), 2);

    // One movement, for the goods row the stock holds; none for the others.
    EXPECT_FALSE(connection.hasTables({QStringLiteral("Tovar")})); // the register's file holds none
    QSqlQuery movement = database::exec(stockDb(), QStringLiteral("SELECT ID_Sklad, Pohyb, Objem, Zmena, Doklad, Subjekt "
                                                                  "FROM Tovar WHERE Doklad = '2026/015'"));
    ASSERT_TRUE(movement.next());
    EXPECT_EQ(movement.value(0).toLongLong(), screws);
    EXPECT_EQ(movement.value(1).toInt(), 0);
    // The movement holds the negative quantity, -2.5, with Pohyb 0, and its Zmena is today's date,
    // not the invoice's DAT_VZNIK.
    EXPECT_DOUBLE_EQ(movement.value(2).toDouble(), -2.5);
    EXPECT_EQ(movement.value(3).toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(movement.value(5).toString(), QStringLiteral("Fakturácia položky"));
    EXPECT_FALSE(movement.next());
    // The stock level waits for the write-off check.
    EXPECT_EQ(database::scalar(stockDb(), QStringLiteral("SELECT Stav FROM Sklad WHERE ID_Sklad = ?"), {screws}).toDouble(), 10);
}

TEST_F(RegisterStoreTest, StoringAStoredInvoiceAgainOverwritesItInPlaceWithoutAsking)
{
    const qint64 screws = goods(7);
    const QList<GridRow> rows{row("A1", "Práca"), row("7", "Skrutky", "2", "10", "23", 1)};
    const StoreOutcome first = storeWithStock(invoice(QStringLiteral("1"), rows));
    const QList<QVariantList> before = items(first.id);

    InvoiceInput changed = invoice(QStringLiteral("1"), {row("A1", "Práca"), row("7", "Skrutky", "3", "10", "23", 1)});
    bool asked = false;
    // The callback would agree if called; storedAs equal to the found row means it must not be
    // called at all.
    const StoreOutcome second = storeWithStock(changed, first.id, [&](const QString &) { return asked = true; });

    EXPECT_FALSE(asked);
    EXPECT_EQ(second.result, StoreResult::Overwritten);
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(count(QStringLiteral("FAKTURY")), 1);
    const QList<QVariantList> after = items(first.id);
    ASSERT_EQ(after.size(), 2);
    // The item keeps its ID_Polozky, so the row was updated rather than deleted and inserted.
    EXPECT_EQ(after[1][0], before[1][0]); // the same item row, rewritten
    EXPECT_DOUBLE_EQ(after[1][3].toDouble(), 3);
    // Exactly one movement of -3: the earlier -2 was rewritten, not joined by a second one.
    EXPECT_EQ(invoicing(screws), (QList<Movement>{{-3, 0}})); // rewritten, not doubled
}

TEST_F(RegisterStoreTest, AnOverwriteLeavesTheInvoicesMovementsAddingUpToItsGoodsRows)
{
    // Quantities of goods 7 (and 8) before and after, which of 7's movements
    // the write-off check had applied, and 7's and 8's movements afterwards.
    struct Case
    {
        const char *name;
        QList<GridRow> before;
        QList<GridRow> after;
        QList<int> appliedBefore;
        QList<Movement> seven;
        QList<Movement> eight;
    };
    const auto goodsRow = [](const char *code, const char *quantity) {
        return row(QLatin1String(code), QStringLiteral("Tovar"), QLatin1String(quantity), "1", "23", 1);
    };
    // "the first written off": before 2 and 3, the first movement (-2) applied; after 5 and 7, the
    // applied -2 stays with Pohyb 1 and the unapplied one becomes -7. "a written-off row left":
    // the applied -3 stays and the unapplied -2 goes.
    const QList<Case> cases{
        {"two rows of one item", {goodsRow("7", "2"), goodsRow("7", "3")}, {goodsRow("7", "5"), goodsRow("7", "7")}, {},
         {{-5, 0}, {-7, 0}}, {}},
        {"a row fewer", {goodsRow("7", "2"), goodsRow("7", "3")}, {goodsRow("7", "4")}, {}, {{-4, 0}}, {}},
        {"a row more", {goodsRow("7", "2")}, {goodsRow("7", "1"), goodsRow("7", "6")}, {}, {{-1, 0}, {-6, 0}}, {}},
        {"an item left the invoice", {goodsRow("7", "2"), goodsRow("8", "3")}, {goodsRow("7", "2")}, {}, {{-2, 0}}, {}},
        {"a goods row became a service",
         {goodsRow("7", "2"), goodsRow("8", "3")},
         {goodsRow("7", "2"), row("8", "Služba", "3", "1", "23", 2)}, {}, {{-2, 0}}, {}},
        {"an item came in", {goodsRow("7", "2")}, {goodsRow("8", "4"), goodsRow("7", "2")}, {}, {{-2, 0}}, {{-4, 0}}},
        // Written off: in the stock level; the check corrects it by the difference.
        {"the first written off", {goodsRow("7", "2"), goodsRow("7", "3")}, {goodsRow("7", "5"), goodsRow("7", "7")}, {0},
         {{-2, 1}, {-7, 0}}, {}},
        {"a written-off row left", {goodsRow("7", "2"), goodsRow("7", "3")}, {}, {1}, {{-3, 1}}, {}},
    };
    // FAKTURY is never cleared, so each case uses its own number, P1, P2 and so on, to keep a
    // found number from turning a first store into an overwrite.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both stock tables are emptied so each case starts with fresh goods and no movements.
        database::exec(stockDb(), QStringLiteral("DELETE FROM Sklad"));
        database::exec(stockDb(), QStringLiteral("DELETE FROM Tovar"));
        const qint64 seven = goods(7);
        const qint64 eight = goods(8);
        const QString number = QStringLiteral("P%1").arg(++n);
        const qint64 stored = storeWithStock(invoice(number, c.before)).id;
        // Goods 7's movement ids in ID_Tovar order, so appliedBefore's 0 and 1 pick the first and
        // the second movement.
        const QList<QVariant> ids = [&] {
            QList<QVariant> keys;
            QSqlQuery query = database::exec(stockDb(), QStringLiteral("SELECT ID_Tovar FROM Tovar WHERE ID_Sklad = ? "
                                                                       "AND Doklad = ? ORDER BY ID_Tovar"), {seven, number});
            while (query.next())
                keys << query.value(0);
            return keys;
        }();
        // Marks the chosen movements as applied, the way the write-off check leaves them.
        for (const int applied : c.appliedBefore)
            database::exec(stockDb(), QStringLiteral("UPDATE Tovar SET Pohyb = 1 WHERE ID_Tovar = ?"), {ids[applied]});

        EXPECT_EQ(storeWithStock(invoice(number, c.after), stored).result, StoreResult::Overwritten);

        EXPECT_EQ(invoicing(seven, number), c.seven);
        EXPECT_EQ(invoicing(eight, number), c.eight);
    }
}

TEST_F(RegisterStoreTest, ANumberStoredByAnotherInvoiceIsOverwrittenOnlyWhenTheUserAgrees)
{
    const StoreOutcome first = store(invoice(QStringLiteral("15"), {row("A", "Pôvodná")}));
    // Snapshot of the register file, to show a declined store writes nothing.
    const QByteArray before = fileBytes();

    QStringList asked;
    const StoreOutcome declined = store(invoice(QStringLiteral("15"), {row("B", "Nová")}), std::nullopt, nullptr,
                                        [&](const QString &number) { asked << number; return false; });
    EXPECT_EQ(declined.result, StoreResult::Declined);
    EXPECT_EQ(asked, QStringList{QStringLiteral("15")});
    EXPECT_EQ(fileBytes(), before);

    const StoreOutcome agreed = store(invoice(QStringLiteral("15"), {row("B", "Nová")}), std::nullopt, nullptr,
                                      [](const QString &) { return true; });
    EXPECT_EQ(agreed.result, StoreResult::Overwritten);
    // On agreement the existing row is overwritten and keeps its id; the new item's name replaces
    // the old one.
    EXPECT_EQ(agreed.id, first.id);
    EXPECT_EQ(value(QStringLiteral("SELECT Nazov FROM Polozky")).toString(), QStringLiteral("Nová"));
}

TEST_F(RegisterStoreTest, NumbersAreComparedExactly)
{
    store(invoice(QStringLiteral("F15")));
    // A trailing space, a lowercase letter and a leading space each make a different number, so
    // none is found, the callback is never asked and all four are stored as new rows.
    for (const QString &other : {QStringLiteral("F15 "), QStringLiteral("f15"), QStringLiteral(" F15")}) {
        SCOPED_TRACE(other.toStdString());
        bool asked = false;
        EXPECT_EQ(store(invoice(other), std::nullopt, nullptr, [&](const QString &) { return asked = true; }).result,
                  StoreResult::Stored);
        EXPECT_FALSE(asked);
    }
    EXPECT_EQ(count(QStringLiteral("FAKTURY")), 4);
}

TEST_F(RegisterStoreTest, TheLookupTakesTheFirstMatchInTheRegistersOrder)
{
    // Two invoices of one number (stored before the question existed).
    InvoiceInput big = invoice(QStringLiteral("9"), {row("A", "a", "1", "100", "0")});
    InvoiceInput small = invoice(QStringLiteral("9"), {row("A", "a", "1", "5", "0")});
    set(big, "DAT_VZNIK", QStringLiteral("1. 1. 2026"));
    set(small, "DAT_VZNIK", QStringLiteral("2. 1. 2026"));
    const qint64 bigId = store(big).id;
    // The user declines, so the second invoice is not stored and its id is 0; the duplicate is
    // then inserted directly.
    const qint64 smallId = store(small, std::nullopt, nullptr, [](const QString &) { return false; }).id;
    EXPECT_EQ(smallId, 0); // declined: the number was found
    database::exec(db(), QStringLiteral("INSERT INTO FAKTURY (DOKLAD, DAT_VZNIK, Uhrada) VALUES ('9', '2026-01-02', 5)"));
    const qint64 secondId = value(QStringLiteral("SELECT max(ID_FAKTURY) FROM FAKTURY")).toLongLong();

    // By issue date, 1. 1. comes before 2. 1., giving the first invoice; by amount due, the
    // inserted row's 5 comes before 100; an unknown number gives nullopt.
    EXPECT_EQ(findNumber(db(), QStringLiteral("9"), SortOrder::IssueDate), bigId);
    EXPECT_EQ(findNumber(db(), QStringLiteral("9"), SortOrder::AmountDue), secondId);
    EXPECT_EQ(findNumber(db(), QStringLiteral("10"), SortOrder::IssueDate), std::nullopt);
}

TEST_F(RegisterStoreTest, ItemsEndAtTheFirstRowWithoutAName)
{
    // The empty third row ends the items, so "Štvrtá" after it is not stored.
    const qint64 id = store(invoice(QStringLiteral("1"), {row("A", "Prvá"), row("B", "Druhá"), row("", ""), row("D", "Štvrtá")})).id;
    const QList<QVariantList> stored = items(id);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1][2].toString(), QStringLiteral("Druhá"));
}

TEST_F(RegisterStoreTest, OverwriteRewritesItemsInPlaceTurnsATextLineBareAndDeletesTheSurplusFromTheEnd)
{
    QList<GridRow> five;
    for (int i = 1; i <= 5; ++i)
        five << row(QStringLiteral("K%1").arg(i), QStringLiteral("Položka %1").arg(i), "2", "10", "23", 1);
    InvoiceInput first = invoice(QStringLiteral("5"), five);
    set(first, "KONSTANTNY_S", QStringLiteral("308"));
    const qint64 id = store(first).id;
    const QList<QVariantList> before = items(id);

    // Three rows: the second is a text line over what was a goods item.
    InvoiceInput second = invoice(QStringLiteral("5"), {five[0], row("", "len text"), five[2]});
    // Kind 1 is set on a row with no code; the stored Typ is still 0, as checked below.
    second.rows[1].kind = 1;
    store(second, id);

    const QList<QVariantList> after = items(id);
    ASSERT_EQ(after.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after[i][0], before[i][0]);
    const QVariantList text = after[1];
    EXPECT_TRUE(text[1].isNull());
    EXPECT_EQ(text[2].toString(), QStringLiteral("len text"));
    EXPECT_TRUE(text[3].isNull());
    EXPECT_TRUE(text[4].isNull());
    // A text line keeps only its name; Kod, Pocet, MJ and ZLAVA become null, and price, VAT and
    // Zaloha become 0.
    EXPECT_EQ(text[5].toDouble(), 0);
    EXPECT_EQ(text[6].toInt(), 0);
    EXPECT_EQ(text[7].toDouble(), 0);
    EXPECT_TRUE(text[8].isNull());
    EXPECT_EQ(text[9].toInt(), 0);
    // The deleted items are gone from the file, not only from the invoice.
    EXPECT_EQ(count(QStringLiteral("Polozky")), 3);
    // An empty constant symbol empties the stored one.
    EXPECT_TRUE(value(QStringLiteral("SELECT KONSTANTNY_S FROM FAKTURY")).isNull());
}

TEST_F(RegisterStoreTest, AmountDueAndVatFollowTheRegistersRoundings)
{
    struct Case
    {
        const char *name;
        QList<GridRow> rows;
        bool notPayer;
        bool otherCurrency;
        double rate;
        double due;
        double vat;
    };
    // The seventh row argument is the advance and the eighth the discount. "not a VAT payer": 2×10
    // plus 5 less the advance of 1 gives 24, with VAT 0. "other currency": 1000 plus 23 % is 1230,
    // divided by the rate 25 gives 49.2, with VAT 230/25 = 9.2.
    const QList<Case> cases{
        // 99,99 less 10 % = 89,991 -> 89,99; VAT 20,6977 -> 20,70; gross 89,99 + 20,70; less the advance 10.
        {"discount and VAT", {row("A", "a", "3", "33,33", "23", 0, "10", "10")}, false, false, 0, 100.69, 20.70},
        // VAT 3,565 -> 3,56 (to even); the amount due is 15,50 + 3,56, as the page's total.
        {"VAT on a half cent", {row("A", "a", "1", "15,50", "23")}, false, false, 0, 19.06, 3.56},
        {"half cent to even", {row("A", "a", "0,5", "0,25", "0")}, false, false, 0, 0.12, 0},
        {"not a VAT payer", {row("A", "a", "2", "10", "23", 0, "1"), row("B", "b", "1", "5", "19")}, true, false, 0, 24, 0},
        {"text lines add nothing", {row("A", "a", "1", "10", "0"), row("", "pokračovanie", "9", "9", "0", 0, "9")}, false, false, 0, 10, 0},
        {"other currency", {row("A", "a", "1", "1000", "23")}, false, true, 25.0, 49.2, 9.2},
        {"no rows", {}, false, true, 25.0, 0, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceInput input = invoice(QStringLiteral("A%1").arg(++n), c.rows);
        set(input, "Platca_dph", c.notPayer);
        set(input, "Ina_mena", c.otherCurrency);
        if (c.otherCurrency)
            set(input, "Kurz", c.rate);
        const auto [due, vat] = amounts(store(input).id);
        EXPECT_NEAR(due, c.due, 1e-9);
        EXPECT_NEAR(vat, c.vat, 1e-9);
    }
}

TEST_F(RegisterStoreTest, OverwritingWithoutRowsZeroesTheAmounts)
{
    const qint64 id = store(invoice(QStringLiteral("3"), {row("A", "a", "1", "10", "23")})).id;
    // Storing the same number with no rows deletes every item and writes 0 to both amounts, rather
    // than keeping the old ones.
    store(invoice(QStringLiteral("3")), id);
    EXPECT_EQ(count(QStringLiteral("Polozky")), 0);
    const auto [due, vat] = amounts(id);
    EXPECT_EQ(due, 0);
    EXPECT_EQ(vat, 0);
}

TEST_F(RegisterStoreTest, ValuesThatDoNotConvertAreRefusedBeforeAnythingIsWritten)
{
    struct Case { const char *name; const char *column; QVariant value; QList<GridRow> rows; const char *message; };
    // 2147483648 is one above the 32-bit maximum and -2147483649 one below the minimum; "12.50"
    // uses a point instead of a comma, and the message counts rows from 1.
    const QList<Case> cases{
        {"variable symbol above 32 bits", "VARIABILNY_S", QStringLiteral("2147483648"), {}, "Variabilný symbol 2147483648"},
        {"variable symbol below 32 bits", "VARIABILNY_S", QStringLiteral("-2147483649"), {}, "mimo povoleného rozsahu"},
        {"constant symbol with a letter", "KONSTANTNY_S", QStringLiteral("03A"), {}, "Konštantný symbol"},
        {"a date that is none", "DAT_SPLATNOST", QStringLiteral("zajtra"), {}, "Dátum splatnosti"},
        {"price with a point in row 3", "DOKLAD", QStringLiteral("1"),
         {row("A", "a"), row("B", "b"), row("C", "c", "1", "12.50")}, "riadku 3, stĺpec „Cena za MJ“"},
        {"other currency at rate 0", "Kurz", 0.0, {row("A", "a")}, "kurzom 0"},
    };
    goods(7);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceInput input = invoice(QStringLiteral("1"), c.rows);
        // Every case carries a goods row for goods 7, so a refused conversion must also leave the
        // stock without a movement, as checked after the loop.
        input.rows << row("7", "Skrutky", "1", "1", "23", 1);
        set(input, "Ina_mena", true);
        set(input, c.column, c.value);
        try {
            storeWithStock(input);
            ADD_FAILURE() << "stored";
        } catch (const ConversionError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.message().toStdString();
        }
        // Both tables stay empty after each refused case.
        EXPECT_EQ(count(QStringLiteral("FAKTURY")), 0);
        EXPECT_EQ(count(QStringLiteral("Polozky")), 0);
    }
    EXPECT_EQ(database::scalar(stockDb(), QStringLiteral("SELECT count(*) FROM Tovar WHERE Doklad = '1'")).toInt(), 0);
}

TEST_F(RegisterStoreTest, WhenTheRegisterOrTheStockRefusesNeitherFileChangesAndTheErrorSaysSo)
{
    const qint64 screws = goods(7);
    goods(8);
    const qint64 first = storeWithStock(invoice(QStringLiteral("1"), {row("A", "a"), row("7", "Skrutky", "2", "1", "23", 1)})).id;
    // A short wait for a file another connection holds.
    database::exec(db(), QStringLiteral("PRAGMA busy_timeout = 200"));

    database::Connection other(QStringLiteral("another-program"));
    std::optional<databasefaults::ReadOnlyFile> readOnly;
    struct Fault
    {
        const char *name;
        std::function<void()> make;
        std::function<void()> remove;
    };
    // Each fault is a pair of actions that creates it and removes it, run on either the stock or
    // the register connection.
    const auto onStock = [&](const char *sql) { return [&, sql] { database::exec(stockDb(), QLatin1String(sql)); }; };
    const auto onRegister = [&](const char *sql) { return [&, sql] { database::exec(db(), QLatin1String(sql)); }; };
    const QList<Fault> faults{
        {"the stock's movement log refuses a row",
         onStock("CREATE TRIGGER refuse BEFORE INSERT ON Tovar BEGIN SELECT RAISE(ABORT, 'pohyb odmietnutý'); END"),
         onStock("DROP TRIGGER refuse")},
        {"the stock's file is read-only",
         [&] {
             readOnly.emplace(stockPath());
             // ASSERT_TRUE inside the lambda returns only from the lambda; the failure is still
             // recorded.
             ASSERT_TRUE(readOnly->active());
         },
         [&] { readOnly.reset(); }},
        {"another program writes the stock",
         [&] {
             other.open(stockPath());
             // The exclusive transaction holds the file locked until other.close().
             database::exec(other.db(), QStringLiteral("BEGIN EXCLUSIVE"));
         },
         [&] { other.close(); }},
        {"another program writes the register",
         [&] {
             other.open(path());
             database::exec(other.db(), QStringLiteral("BEGIN EXCLUSIVE"));
         },
         [&] { other.close(); }},
        {"an item cannot be written", onRegister("CREATE TRIGGER refuse BEFORE INSERT ON Polozky WHEN NEW.Nazov = 'boom' "
                                                 "BEGIN SELECT RAISE(ABORT, 'disk je plný'); END"),
         onRegister("DROP TRIGGER refuse")},
        // The last statement of the store, after the movements were written.
        {"the amounts cannot be written",
         onRegister("CREATE TRIGGER refuse BEFORE UPDATE OF Uhrada ON FAKTURY BEGIN SELECT RAISE(ABORT, 'súčet odmietnutý'); END"),
         onRegister("DROP TRIGGER refuse")},
    };
    // A new invoice, and an overwrite of the stored one: each adds a movement
    // and rewrites one.
    const QList<std::pair<const char *, InvoiceInput>> stores{
        {"first store", invoice(QStringLiteral("2"), {row("7", "Skrutky", "4", "1", "23", 1), row("8", "Matice", "1", "1", "23", 1),
                                                     row("C", "boom")})},
        {"overwrite", invoice(QStringLiteral("1"), {row("A", "a"), row("7", "Skrutky", "5", "1", "23", 1),
                                                   row("8", "Matice", "1", "1", "23", 1), row("C", "boom")})},
    };
    for (const Fault &fault : faults) {
        for (const auto &[kind, input] : stores) {
            // Each fault is tried against both a new invoice and an overwrite, and both files are
            // dumped before and compared after.
            SCOPED_TRACE(testing::Message() << fault.name << ", " << kind);
            const QStringList registerBefore = databasefaults::dump(path());
            const QStringList stockBefore = databasefaults::dump(stockPath());
            fault.make();
            try {
                storeWithStock(input, first);
                ADD_FAILURE() << "stored";
            } catch (const DatabaseError &error) {
                // The message starts with the invoice number, taken from the first header value,
                // and states that neither file changed.
                EXPECT_TRUE(error.message().startsWith(QStringLiteral("Faktúra číslo %1 nebola uložená: zoznam faktúr ani "
                                                                      "sklad sa nezmenili.").arg(input.header[0].toString())))
                    << error.message().toStdString();
            }
            fault.remove();
            EXPECT_EQ(databasefaults::dump(path()), registerBefore);
            EXPECT_EQ(databasefaults::dump(stockPath()), stockBefore);
        }
    }
    // Once the faults are gone the same stores go through.
    database::exec(db(), QStringLiteral("PRAGMA busy_timeout = 3000"));
    // Number 2 is stored as new and gets exactly one movement, so no failed attempt left anything
    // behind.
    EXPECT_EQ(storeWithStock(invoice(QStringLiteral("2"), {row("7", "Skrutky", "4", "1", "23", 1)})).result, StoreResult::Stored);
    EXPECT_EQ(invoicing(screws, QStringLiteral("2")), (QList<Movement>{{-4, 0}}));
}

TEST_F(RegisterStoreTest, AStoreWaitsForAnotherWriterInsteadOfFailing)
{
    goods(7);
    // holding tells the main thread the writer holds its transaction, and release lets the writer
    // commit early.
    std::promise<void> holding;
    std::promise<void> release;
    // Another copy of the program in the middle of its own store.
    std::thread writer([&, file = stockPath()] {
        {
            database::Connection another(QStringLiteral("another-copy"));
            another.open(file);
            database::Transaction transaction(another.db());
            database::exec(another.db(), QStringLiteral("UPDATE Sklad SET Stav = 9"));
            holding.set_value();
            // release is set only after the store returns, so it is this 300 ms timeout that ends
            // the writer's transaction while the store waits.
            release.get_future().wait_for(std::chrono::milliseconds(300));
            transaction.commit();
        }
    });
    // The store starts only once the other connection holds its write transaction on the stock.
    holding.get_future().wait();
    // The store begins while the other holds the stock, and waits for it.
    const StoreOutcome outcome = storeWithStock(invoice(QStringLiteral("1"), {row("7", "Skrutky", "2", "1", "23", 1)}));
    release.set_value();
    writer.join();
    EXPECT_EQ(outcome.result, StoreResult::Stored);
    EXPECT_EQ(count(QStringLiteral("FAKTURY")), 1);
    // Stav 9 comes from the writer's committed update; the store's movements leave Stav unchanged.
    EXPECT_EQ(database::scalar(stockDb(), QStringLiteral("SELECT Stav FROM Sklad")).toDouble(), 9);
}

TEST_F(RegisterStoreTest, ARegisterThatHoldsTheStockTooIsWrittenInOneFile)
{
    // The stock schema goes into the register's own file, and the movements then use the
    // register's connection.
    for (const QString &statement : stock::schemaStatements())
        database::exec(db(), statement);
    StockInvoicingMovements sameFile([this] { return db(); });
    stock::Goods screws;
    screws.code = 7;
    screws.name = QStringLiteral("Skrutky");
    screws.unit = QStringLiteral("ks");
    const qint64 id = stock::addGoods(db(), screws, QStringLiteral("-"));

    const qint64 stored = store(invoice(QStringLiteral("1"), {row("7", "Skrutky", "2", "1", "23", 1)}), std::nullopt, &sameFile).id;
    store(invoice(QStringLiteral("1"), {row("7", "Skrutky", "3", "1", "23", 1)}), stored, &sameFile);

    // After the store and the overwrite there is a single movement of -3, so the rewrite also
    // works when both sit in one file.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(Objem) FROM Tovar WHERE ID_Sklad = ? AND Doklad = '1'"), {id}).toString(),
              QStringLiteral("-3"));
}

TEST_F(RegisterStoreTest, GoodsRowsWithoutAStockAreStoredWithoutMovements)
{
    // The movements lambda now gets a closed connection, and the goods row is stored without a
    // movement or an error.
    stockConnection.close(); // no stock connected
    const qint64 id = storeWithStock(invoice(QStringLiteral("1"), {row("T7", "Skrutky", "2", "10", "23", 1)})).id;
    ASSERT_EQ(items(id).size(), 1);
    EXPECT_EQ(items(id)[0][9].toInt(), 1);
}


// The issue state a store writes: the invoice's own row keeps what the
// register holds of a cancellation or payment and of an issue; another
// invoice replaced on the user's answer takes the new invoice's state.
TEST_F(RegisterStoreTest, StoringAnInvoiceAgainNeverTakesBackTheStateItsRowHolds)
{
    // stored is the Vystavena written into the row before the store, window is the value in the
    // new input, own says whether storedAs points at that row, and after is the expected result; a
    // nonzero state held by the own row wins, and a 0 there takes the window's value.
    struct Case { const char *name; int stored; int window; bool own; int after; };
    const QList<Case> cases{
        {"issued meanwhile, window not", 1, 0, true, 1},
        {"issued in both", 1, 1, true, 1},
        {"window issued it", 0, 1, true, 1},
        {"paid meanwhile", 3, 1, true, 3},
        {"cancelled meanwhile", 2, 0, true, 2},
        {"payment removed meanwhile", 1, 3, true, 1},
        {"another invoice replaced on the user's answer", 2, 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        database::exec(db(), QStringLiteral("DELETE FROM FAKTURY"));
        const qint64 id = store(invoice(QStringLiteral("1"))).id;
        database::exec(db(), QStringLiteral("UPDATE FAKTURY SET Vystavena = ? WHERE ID_FAKTURY = ?"), {c.stored, id});
        InvoiceInput again = invoice(QStringLiteral("1"));
        set(again, "Vystavena", c.window);
        StoreContext context;
        // Not own: the window last held another row.
        context.storedAs = c.own ? id : id + 1;
        context.confirmOverwrite = [](const QString &) { return true; };
        // Calls store directly with convert and a StoreContext, with no stock movements.
        EXPECT_EQ(invoiceregister::store(db(), convert(again), context).result, StoreResult::Overwritten);
        EXPECT_EQ(value(QStringLiteral("SELECT Vystavena FROM FAKTURY WHERE ID_FAKTURY = ?"), {id}).toInt(), c.after);
    }
}

} // namespace
