#include "records/register/register.h"

#include "platform/errors.h"
#include "tests/records/register/registerfixture.h"

namespace {

using namespace invoiceregister;

// Records what the store hands to the stock; can fail on write.
class FakeMovements final : public InvoicingMovements
{
public:
    struct Write
    {
        QString number;
        QList<InvoicedGoods> goods;
        bool overwrite;
        QDate today;
    };
    void begin() override { ++begun; }
    void write(const QString &number, const QList<InvoicedGoods> &goods, bool overwrite, const QDate &today) override
    {
        if (fail)
            throw DatabaseError(QStringLiteral("sklad je zamknutý"));
        writes << Write{number, goods, overwrite, today};
    }
    void commit() override { ++committed; }
    void rollback() override { ++rolledBack; }

    bool fail = false;
    int begun = 0, committed = 0, rolledBack = 0;
    QList<Write> writes;
};

class RegisterStoreTest : public RegisterTest
{
protected:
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
    std::pair<double, double> amounts(qint64 id)
    {
        QSqlQuery query = database::exec(db(), QStringLiteral("SELECT Uhrada, DPH FROM FAKTURY WHERE ID_FAKTURY = ?"), {id});
        query.next();
        return {query.value(0).toDouble(), query.value(1).toDouble()};
    }
};

TEST_F(RegisterStoreTest, FirstStoreWritesTheInvoiceItsItemsInGridOrderAndTheGoodsForTheStock)
{
    InvoiceInput input = invoice(QStringLiteral("2026/015"), {row("A1", "Práca"), row("T7", "Skrutky", "2,5", "10", "23", 1),
                                                             row("S2", "Servis", "1", "5", "23", 2)});
    set(input, "Meno_odb", QStringLiteral("Ďurčo, s. r. o."));
    set(input, "KONSTANTNY_S", QStringLiteral("0308"));
    set(input, "VARIABILNY_S", QStringLiteral("2026015"));
    set(input, "ZALOHOVA", true);
    set(input, "Vystavena", 1);
    FakeMovements stock;

    const StoreOutcome outcome = store(input, false, &stock);

    EXPECT_EQ(outcome.result, StoreResult::Stored);
    EXPECT_EQ(count(QStringLiteral("FAKTURY")), 1);
    QSqlQuery row = database::exec(db(), QStringLiteral("SELECT DOKLAD, Meno_odb, KONSTANTNY_S, VARIABILNY_S, ZALOHOVA, "
                                                        "DAT_VZNIK, Vystavena, Kurz, Dph_1, Specificky_s, DATUM_UHRADY "
                                                        "FROM FAKTURY WHERE ID_FAKTURY = ?"), {outcome.id});
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("2026/015"));
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("Ďurčo, s. r. o."));
    EXPECT_EQ(row.value(2).toLongLong(), 308);
    EXPECT_EQ(row.value(3).toLongLong(), 2026015);
    EXPECT_EQ(row.value(4).toInt(), 1);
    EXPECT_EQ(row.value(5).toString(), QStringLiteral("2026-03-14"));
    EXPECT_EQ(row.value(6).toInt(), 1);
    EXPECT_DOUBLE_EQ(row.value(7).toDouble(), 30.126);
    EXPECT_EQ(row.value(8).toInt(), 23);
    EXPECT_EQ(row.value(9).toString(), QString());
    EXPECT_TRUE(row.value(10).isNull());

    const QList<QVariantList> stored = items(outcome.id);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[1][1].toString(), QStringLiteral("T7"));
    EXPECT_DOUBLE_EQ(stored[1][3].toDouble(), 2.5);
    EXPECT_EQ(stored[1][9].toInt(), 1);
    EXPECT_EQ(stored[2][9].toInt(), 2);

    ASSERT_EQ(stock.writes.size(), 1);
    EXPECT_EQ(stock.writes[0].number, QStringLiteral("2026/015"));
    ASSERT_EQ(stock.writes[0].goods.size(), 1);
    EXPECT_EQ(stock.writes[0].goods[0].code, QStringLiteral("T7"));
    EXPECT_DOUBLE_EQ(stock.writes[0].goods[0].quantity, 2.5);
    EXPECT_FALSE(stock.writes[0].overwrite);
    EXPECT_EQ(stock.writes[0].today, today());
    EXPECT_EQ(stock.committed, 1);
    EXPECT_EQ(stock.rolledBack, 0);
}

TEST_F(RegisterStoreTest, StoringAStoredInvoiceAgainOverwritesItInPlaceWithoutAsking)
{
    const QList<GridRow> rows{row("A1", "Práca"), row("T7", "Skrutky", "2", "10", "23", 1)};
    FakeMovements stock;
    const StoreOutcome first = store(invoice(QStringLiteral("7"), rows), false, &stock);
    const QList<QVariantList> before = items(first.id);

    InvoiceInput changed = invoice(QStringLiteral("7"), {row("A1", "Práca"), row("T7", "Skrutky", "3", "10", "23", 1)});
    bool asked = false;
    const StoreOutcome second = store(changed, true, &stock, [&](const QString &) { return asked = true; });

    EXPECT_FALSE(asked);
    EXPECT_EQ(second.result, StoreResult::Overwritten);
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(count(QStringLiteral("FAKTURY")), 1);
    const QList<QVariantList> after = items(first.id);
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[1][0], before[1][0]); // the same item row, rewritten
    EXPECT_DOUBLE_EQ(after[1][3].toDouble(), 3);
    ASSERT_EQ(stock.writes.size(), 2);
    EXPECT_TRUE(stock.writes[1].overwrite);
    EXPECT_DOUBLE_EQ(stock.writes[1].goods[0].quantity, 3);
}

TEST_F(RegisterStoreTest, ANumberStoredByAnotherInvoiceIsOverwrittenOnlyWhenTheUserAgrees)
{
    const StoreOutcome first = store(invoice(QStringLiteral("15"), {row("A", "Pôvodná")}));
    const QByteArray before = fileBytes();

    QStringList asked;
    const StoreOutcome declined = store(invoice(QStringLiteral("15"), {row("B", "Nová")}), false, nullptr,
                                        [&](const QString &number) { asked << number; return false; });
    EXPECT_EQ(declined.result, StoreResult::Declined);
    EXPECT_EQ(asked, QStringList{QStringLiteral("15")});
    EXPECT_EQ(fileBytes(), before);

    const StoreOutcome agreed = store(invoice(QStringLiteral("15"), {row("B", "Nová")}), false, nullptr,
                                      [](const QString &) { return true; });
    EXPECT_EQ(agreed.result, StoreResult::Overwritten);
    EXPECT_EQ(agreed.id, first.id);
    EXPECT_EQ(value(QStringLiteral("SELECT Nazov FROM Polozky")).toString(), QStringLiteral("Nová"));
}

TEST_F(RegisterStoreTest, NumbersAreComparedExactly)
{
    store(invoice(QStringLiteral("F15")));
    for (const QString &other : {QStringLiteral("F15 "), QStringLiteral("f15"), QStringLiteral(" F15")}) {
        SCOPED_TRACE(other.toStdString());
        bool asked = false;
        EXPECT_EQ(store(invoice(other), false, nullptr, [&](const QString &) { return asked = true; }).result,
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
    const qint64 smallId = store(small, false, nullptr, [](const QString &) { return false; }).id;
    EXPECT_EQ(smallId, 0); // declined: the number was found
    database::exec(db(), QStringLiteral("INSERT INTO FAKTURY (DOKLAD, DAT_VZNIK, Uhrada) VALUES ('9', '2026-01-02', 5)"));
    const qint64 secondId = value(QStringLiteral("SELECT max(ID_FAKTURY) FROM FAKTURY")).toLongLong();

    EXPECT_EQ(findNumber(db(), QStringLiteral("9"), SortOrder::IssueDate), bigId);
    EXPECT_EQ(findNumber(db(), QStringLiteral("9"), SortOrder::AmountDue), secondId);
    EXPECT_EQ(findNumber(db(), QStringLiteral("10"), SortOrder::IssueDate), std::nullopt);
}

TEST_F(RegisterStoreTest, ItemsEndAtTheFirstRowWithoutAName)
{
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
    second.rows[1].kind = 1;
    store(second, true);

    const QList<QVariantList> after = items(id);
    ASSERT_EQ(after.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after[i][0], before[i][0]);
    const QVariantList text = after[1];
    EXPECT_TRUE(text[1].isNull());
    EXPECT_EQ(text[2].toString(), QStringLiteral("len text"));
    EXPECT_TRUE(text[3].isNull());
    EXPECT_TRUE(text[4].isNull());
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
    const QList<Case> cases{
        // 99,99 less 10 % = 89,991 -> 89,99; VAT 20,6977 -> 20,70; gross 110,6877 -> 110,69; less the advance 10.
        {"discount and VAT", {row("A", "a", "3", "33,33", "23", 0, "10", "10")}, false, false, 0, 100.69, 20.70},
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
    store(invoice(QStringLiteral("3")), true);
    EXPECT_EQ(count(QStringLiteral("Polozky")), 0);
    const auto [due, vat] = amounts(id);
    EXPECT_EQ(due, 0);
    EXPECT_EQ(vat, 0);
}

TEST_F(RegisterStoreTest, ValuesThatDoNotConvertAreRefusedBeforeAnythingIsWritten)
{
    struct Case { const char *name; const char *column; QVariant value; QList<GridRow> rows; const char *message; };
    const QList<Case> cases{
        {"variable symbol above 32 bits", "VARIABILNY_S", QStringLiteral("2147483648"), {}, "Variabilný symbol 2147483648"},
        {"variable symbol below 32 bits", "VARIABILNY_S", QStringLiteral("-2147483649"), {}, "mimo povoleného rozsahu"},
        {"constant symbol with a letter", "KONSTANTNY_S", QStringLiteral("03A"), {}, "Konštantný symbol"},
        {"a date that is none", "DAT_SPLATNOST", QStringLiteral("zajtra"), {}, "Dátum splatnosti"},
        {"price with a point in row 3", "DOKLAD", QStringLiteral("1"),
         {row("A", "a"), row("B", "b"), row("C", "c", "1", "12.50")}, "riadku 3, stĺpec „Cena za MJ“"},
        {"other currency at rate 0", "Kurz", 0.0, {row("A", "a")}, "kurzom 0"},
    };
    FakeMovements stock;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceInput input = invoice(QStringLiteral("1"), c.rows);
        set(input, "Ina_mena", true);
        set(input, c.column, c.value);
        try {
            store(input, false, &stock);
            ADD_FAILURE() << "stored";
        } catch (const ConversionError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.message().toStdString();
        }
        EXPECT_EQ(count(QStringLiteral("FAKTURY")), 0);
        EXPECT_EQ(count(QStringLiteral("Polozky")), 0);
    }
    EXPECT_EQ(stock.committed, 0);
    EXPECT_EQ(stock.writes.size(), 0);
}

TEST_F(RegisterStoreTest, AStoreThatFailsHalfWayLeavesTheFileAsItWas)
{
    store(invoice(QStringLiteral("1"), {row("A", "a")}));
    // The third item cannot be written.
    database::exec(db(), QStringLiteral("CREATE TRIGGER boom BEFORE INSERT ON Polozky WHEN NEW.Nazov = 'boom' "
                                        "BEGIN SELECT RAISE(ABORT, 'disk je plný'); END"));
    connection.close();
    const QByteArray before = fileBytes();
    connection.open(path());

    FakeMovements stock;
    const QList<GridRow> rows{row("A", "a"), row("B", "b", "1", "1", "23", 1), row("C", "boom")};
    EXPECT_THROW(store(invoice(QStringLiteral("2"), rows), false, &stock), DatabaseError);
    EXPECT_THROW(store(invoice(QStringLiteral("1"), rows), true, &stock), DatabaseError);
    EXPECT_EQ(stock.rolledBack, 2);
    EXPECT_EQ(stock.committed, 0);

    // The stock failing rolls the register back too.
    stock.fail = true;
    EXPECT_THROW(store(invoice(QStringLiteral("3"), {row("B", "b", "1", "1", "23", 1)}), false, &stock), DatabaseError);
    EXPECT_EQ(stock.rolledBack, 3);

    connection.close();
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(RegisterStoreTest, GoodsRowsWithoutAStockAreStoredWithoutMovements)
{
    const qint64 id = store(invoice(QStringLiteral("1"), {row("T7", "Skrutky", "2", "10", "23", 1)})).id;
    ASSERT_EQ(items(id).size(), 1);
    EXPECT_EQ(items(id)[0][9].toInt(), 1);
}

} // namespace
