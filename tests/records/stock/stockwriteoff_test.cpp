/*
 * Drives stock::writeOff, which reconciles the coded lines of one invoice with that invoice's
 * goods movements in Tovar and its service deliveries in Praca. The fixture fills lines by row
 * number, records in order every question the check asks, and gives one answer to all of them.
 * Each test seeds goods, services or movements, runs check() once or more, then compares stock
 * levels, the movement log and the Praca rows. Tests that call writeInvoicingMovements before
 * check() cover rows stored, overwritten or removed between checks. The last two tests show that a
 * failing quantity or a failing insert leaves the database as before the check.
 */
#include "records/stock/stockwriteoff.h"

#include "platform/errors.h"
#include "tests/records/stock/stockfixture.h"

#include <ostream>

namespace {

// Every invoicing movement and delivery of the invoice under test carries this number. Rows filed
// under another number, as in the delivery test, must survive every check.
const QString kNumber = QStringLiteral("2026015");

// Fixture state lasts for one test. lines keeps growing until a test resets it, and asked keeps
// growing until a test clears it, so a test that checks twice sees the questions of both checks.
class WriteOffTest : public StockTest
{
protected:
    // Lines keyed by row number. Rows may skip numbers, which the linesToCheck test relies on.
    stock::InvoiceLines lines;
    QStringList asked; // "oprava K" / "odpis K"
    // Both callbacks return this. True accepts a correction or a write-off; false leaves the stock
    // as the check found it.
    bool answer = true;

    // The first callback is the correction question, asked with the goods code when an applied
    // movement disagrees with its line. The second is the write-off question, asked when a goods
    // line has no movement at all. Both capture this, so they read answer at the moment they are
    // asked.
    stock::WriteOffQuestions questions()
    {
        return {[this](const QString &code) {
                    asked << QStringLiteral("oprava ") + code;
                    return answer;
                },
                [this](const QString &code) {
                    asked << QStringLiteral("odpis ") + code;
                    return answer;
                }};
    }

    // Kind 1 is a goods line and kind 2 a service line. The tests show kind-0 lines changing no
    // stock of their own.
    void line(int row, const QString &code, const QString &quantity, int kind,
              const QString &name = QStringLiteral("Položka"))
    {
        // Replaces any line already at that row rather than adding another one.
        lines[row] = {code, name, quantity, kind};
    }

    void check()
    {
        const stock::WriteOffQuestions q = questions();
        // ConversionError and DatabaseError pass straight out to the test. The rollback tests
        // depend on this.
        stock::writeOff(db(), kNumber, lines, q);
    }

    // An invoicing movement of this invoice for the goods row.
    void movement(qint64 goodsId, double objem, int pohyb)
    {
        // Pohyb 0 is a movement that has been recorded but not yet applied to the level, and pohyb
        // 1 one that has been applied. In the first test, a level with an unapplied movement drops
        // silently to match the line, while an applied movement that differs from its line raises
        // the correction question.
        database::exec(db(),
                       QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Zmena, Doklad, Subjekt) "
                                      "VALUES (?, ?, ?, '2026-01-01', ?, 'Fakturácia položky')"),
                       {goodsId, pohyb, objem, kNumber});
    }
};

// Each case empties Sklad and Tovar, so the goods id and the log come from that case alone. log[0]
// is the newest entry, which is the invoice's movement whenever there is one.
TEST_F(WriteOffTest, GoodsLinesReconcileWithTheirMovement)
{
    // Quantities use a decimal comma. In the under-a-cent case, 3,005 against the recorded -3
    // differs by 0.005, so nothing is asked and both the movement and the level of 7 stay as they
    // were.
    struct Case
    {
        const char *name;
        double stockBefore;
        std::optional<double> objem; // the invoice's movement, if any
        int pohyb;
        const char *quantity;
        bool answer;
        double stockAfter;
        std::optional<double> objemAfter;
        QStringList asked;
    } cases[] = {
        {"recorded movement applied", 10, -3, 0, "3", true, 7, -3, {}},
        {"recorded movement corrected silently", 10, -3, 0, "5", true, 5, -5, {}},
        {"applied movement corrected on OK", 7, -3, 1, "5", true, 5, -5, {"oprava 1"}},
        {"applied movement kept on Cancel", 7, -3, 1, "5", false, 7, -3, {"oprava 1"}},
        {"difference under a cent asks nothing", 7, -3, 1, "3,005", true, 7, -3, {}},
        {"missing movement written off on OK", 10, std::nullopt, 0, "2,5", true, 7.5, -2.5, {"odpis 1"}},
        {"missing movement skipped on Cancel", 10, std::nullopt, 0, "2,5", false, 10, std::nullopt, {"odpis 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        database::exec(db(), QStringLiteral("DELETE FROM Sklad"));
        database::exec(db(), QStringLiteral("DELETE FROM Tovar"));
        // Creating the goods also logs its own deposit row. That is why a case left without an
        // invoice movement ends with exactly one log entry.
        const qint64 id = goods(1, c.stockBefore);
        if (c.objem)
            movement(id, *c.objem, c.pohyb);
        line(1, QStringLiteral("1"), QString::fromUtf8(c.quantity), 1);
        answer = c.answer;
        asked.clear();

        check();
        EXPECT_EQ(asked, c.asked);
        EXPECT_DOUBLE_EQ(stockLevel(id), c.stockAfter);
        const auto log = movements(id);
        if (c.objemAfter) {
            ASSERT_FALSE(log.isEmpty());
            EXPECT_EQ(log[0].doklad, kNumber);
            EXPECT_DOUBLE_EQ(log[0].objem, *c.objemAfter);
            EXPECT_EQ(log[0].subjekt, QStringLiteral("Fakturácia položky"));
            // An unapplied movement becomes applied once the user agrees. A movement that was
            // already applied stays applied even when its correction is declined.
            EXPECT_EQ(log[0].pohyb, c.answer || c.pohyb ? 1 : 0);
        } else {
            EXPECT_EQ(log.size(), 1); // only the row's own "Vklad položky"
        }
    }
}

// The second check finds the movement applied and matching. The level stays at 10 − 3 = 7, and the
// log keeps only the deposit and the invoice's movement.
TEST_F(WriteOffTest, ASecondCheckOfAnUnchangedInvoiceChangesNoGoods)
{
    const qint64 id = goods(1, 10);
    movement(id, -3, 0);
    line(1, QStringLiteral("1"), QStringLiteral("3"), 1);
    check();
    check();
    EXPECT_EQ(stockLevel(id), 7.0);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(movements(id).size(), 2);
}

// The same invoice checked again and again as the user edits its service
// rows: each row keeps its own delivery row, and the invoice's delivery rows
// match its service rows one to one. Another invoice's delivery stays.
TEST_F(WriteOffTest, RowsOfOneServiceEachKeepTheirOwnDeliveryRow)
{
    struct Row
    {
        QString code;
        QString quantity;
    };
    // The defaulted operator== compares ids too, so the expected lists show whether a row was
    // updated in place or removed and inserted anew.
    struct Delivery
    {
        qint64 id;
        qint64 service;
        double objem;
        QString doklad;
        bool operator==(const Delivery &) const = default;
    };
    const qint64 eight = service(8);
    const qint64 nine = service(9);
    const QString other = QStringLiteral("2026099");
    // A delivery of another invoice for service 8. Every step must leave it unchanged as id 1.
    database::exec(db(), QStringLiteral("INSERT INTO Praca (ID_SLUZBY, OBJEM, DOKLAD, DATUM) "
                                        "VALUES (?, 6, ?, '2026-01-01')"),
                   {eight, other});
    const struct Step
    {
        const char *name;
        QList<Row> rows;
        QList<Delivery> after; // every delivery row, by key
    } steps[] = {
        {"two rows of one service", {{"8", "2"}, {"8", "3"}},
         {{1, eight, 6, other}, {2, eight, 2, kNumber}, {3, eight, 3, kNumber}}},
        {"overwritten with new quantities", {{"8", "5"}, {"8", "7,5"}},
         {{1, eight, 6, other}, {2, eight, 5, kNumber}, {3, eight, 7.5, kNumber}}},
        {"first row removed", {{"8", "7,5"}}, {{1, eight, 6, other}, {2, eight, 7.5, kNumber}}},
        {"rows added", {{"8", "7,5"}, {"9", "1"}, {"8", "4"}},
         {{1, eight, 6, other}, {2, eight, 7.5, kNumber}, {4, nine, 1, kNumber}, {5, eight, 4, kNumber}}},
        {"last row turned into the other service", {{"8", "7,5"}, {"9", "1"}, {"9", "4"}},
         {{1, eight, 6, other}, {2, eight, 7.5, kNumber}, {4, nine, 1, kNumber}, {6, nine, 4, kNumber}}},
    };
    // Reads the whole of Praca ordered by key, so a leftover or missing row changes the size and
    // fails the comparison.
    const auto deliveries = [this] {
        QList<Delivery> found;
        QSqlQuery query =
            database::exec(db(), QStringLiteral("SELECT ID_PRACA, ID_SLUZBY, OBJEM, DOKLAD FROM Praca ORDER BY ID_PRACA"));
        while (query.next())
            found.append({query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toDouble(),
                          query.value(3).toString()});
        return found;
    };
    // Worked trace: after "first row removed", row 3 is gone and row 2 takes 7,5. Rows added later
    // get ids 4 and 5. Turning the last row into service 9 removes row 5 and inserts row 6.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared so that rows of the previous step do not outlast the new row count.
        lines = {};
        for (int row = 1; row <= step.rows.size(); ++row)
            line(row, step.rows[row - 1].code, step.rows[row - 1].quantity, 2);
        for (int pass = 0; pass < 2; ++pass) { // a second check changes nothing
            check();
            const QList<Delivery> found = deliveries();
            EXPECT_EQ(found.size(), step.after.size());
            // Only the common prefix is compared. A size mismatch is then reported once, above,
            // without indexing past the shorter list.
            for (qsizetype i = 0; i < std::min(found.size(), step.after.size()); ++i)
                EXPECT_TRUE(found[i] == step.after[i])
                    << "row " << i << ": " << found[i].id << " " << found[i].service << " " << found[i].objem << " "
                    << found[i].doklad.toStdString();
        }
        EXPECT_TRUE(asked.isEmpty());
    }

    // The log of a deleted service stays when its rows leave the invoice.
    stock::deleteService(db(), nine);
    // After service 9 is deleted, its rows 4 and 6 stay in Praca although the invoice no longer
    // lists them. Row 2 of service 8 still follows the one remaining line.
    lines = {};
    line(1, QStringLiteral("8"), QStringLiteral("7,5"), 2);
    check();
    const QList<Delivery> kept{
        {1, eight, 6, other}, {2, eight, 7.5, kNumber}, {4, nine, 1, kNumber}, {6, nine, 4, kNumber}};
    EXPECT_TRUE(deliveries() == kept);
}

// Resetting DATUM to an old value shows that the second check rewrites the same row, both its
// quantity and its date. Exactly one Praca row remains, dated today.
TEST_F(WriteOffTest, AServiceGetsOneDeliveryRowRewrittenAtEveryCheck)
{
    const qint64 id = service(8);
    line(1, QStringLiteral("8"), QStringLiteral("2"), 2);
    check();
    database::exec(db(), QStringLiteral("UPDATE Praca SET DATUM = '2020-01-01'"));
    line(1, QStringLiteral("8"), QStringLiteral("4,5"), 2);
    check();
    EXPECT_TRUE(asked.isEmpty());
    QSqlQuery row = database::exec(db(), QStringLiteral("SELECT ID_SLUZBY, OBJEM, DOKLAD, DATUM FROM Praca"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toLongLong(), id);
    EXPECT_EQ(row.value(1).toDouble(), 4.5);
    EXPECT_EQ(row.value(2).toString(), kNumber);
    EXPECT_EQ(row.value(3).toString(), todayText());
    EXPECT_FALSE(row.next());
}

// Rows 1, 4 and 5 are listed. Row 2 has no code, row 3 is absent, and the walk stops after row 5,
// whose code comes without a name, so row 6 is left out. Row 4 is listed even though it is kind 0.
TEST_F(WriteOffTest, OnlyStockLinesWithACodeAreVisitedUpToTheFirstCodeWithoutAName)
{
    line(1, QStringLiteral("1"), QStringLiteral("1"), 1);
    line(2, QString(), QString(), 0, QStringLiteral("pokračovanie názvu"));
    line(4, QStringLiteral("2"), QStringLiteral("1"), 0);
    line(5, QStringLiteral("3"), QStringLiteral("1"), 1, QString());
    line(6, QStringLiteral("4"), QStringLiteral("1"), 1);
    EXPECT_EQ(stock::linesToCheck(lines), QList<int>({1, 4, 5}));

    stock::InvoiceLines row30;
    row30[30] = {QStringLiteral("9"), QStringLiteral("Posledná"), QStringLiteral("1"), 1};
    EXPECT_EQ(stock::linesToCheck(row30), QList<int>({30}));
    EXPECT_TRUE(stock::linesToCheck(stock::InvoiceLines{}).isEmpty());

    // The kind-0 line with a matching code is never touched.
    const qint64 typed = goods(2, 10);
    // Codes 2 and 4 keep their level of 10. Code 2 sits on a kind-0 line, and code 4 lies past the
    // stop.
    const qint64 last = goods(4, 10);
    answer = true;
    check();
    EXPECT_EQ(stockLevel(typed), 10.0);
    EXPECT_EQ(stockLevel(last), 10.0);
    EXPECT_EQ(asked, QStringList()); // codes 1 and 3 match no goods
}

// An invoicing movement as the check leaves it.
struct Movement
{
    // Keeps only the amount and the applied flag of a movement, so the cases compare these two and
    // ignore date and subject.
    double objem;
    int pohyb;
    bool operator==(const Movement &) const = default;
};

// gtest finds this overload by argument-dependent lookup and prints Movement values with it in
// failed expectations.
void PrintTo(const Movement &movement, std::ostream *out)
{
    *out << "{Objem " << movement.objem << ", Pohyb " << movement.pohyb << "}";
}

// Rows of one goods item stored, perhaps written off, overwritten with other
// rows and checked: each row meets its own movement, as the store paired them.
TEST_F(WriteOffTest, RowsOfOneGoodsItemEachMeetTheirOwnMovement)
{
    // Worked trace for "first row removed after the write-off": -2 and -3 were applied, leaving 20
    // − 5 = 15. After the overwrite only a row of 3 remains, so the check asks twice, turns the
    // oldest movement into -3 and the other into 0, and the level ends at 20 − 3 = 17.
    struct Case
    {
        const char *name;
        QList<double> stored;                   // quantities of the first store
        bool writtenOff;                        // checked after the first store
        std::optional<QList<double>> overwrite; // quantities of an overwrite
        QList<double> checked;                  // rows on the invoice at the check
        bool answer;
        QStringList asked;
        double stockAfter; // from 20
        QList<Movement> after; // the invoice's movements, oldest first
    } cases[] = {
        {"two rows, first check", {2, 3}, false, std::nullopt, {2, 3}, true, {}, 15, {{-2, 1}, {-3, 1}}},
        {"overwritten before the write-off", {2, 3}, false, QList<double>{5, 7}, {5, 7}, true, {}, 8,
         {{-5, 1}, {-7, 1}}},
        {"overwritten after the write-off", {2, 3}, true, QList<double>{5, 7}, {5, 7}, true,
         {"oprava 1", "oprava 1"}, 8, {{-5, 1}, {-7, 1}}},
        {"overwritten after the write-off, corrections declined", {2, 3}, true, QList<double>{5, 7}, {5, 7}, false,
         {"oprava 1", "oprava 1"}, 15, {{-2, 1}, {-3, 1}}},
        {"third row added after the write-off", {2, 3}, true, QList<double>{2, 3, 4}, {2, 3, 4}, true, {}, 11,
         {{-2, 1}, {-3, 1}, {-4, 1}}},
        {"first row removed before the write-off", {2, 3}, false, QList<double>{3}, {3}, true, {}, 17, {{-3, 1}}},
        {"first row removed after the write-off", {2, 3}, true, QList<double>{3}, {3}, true,
         {"oprava 1", "oprava 1"}, 17, {{-3, 1}, {0, 1}}},
        {"last row removed after the write-off", {2, 3}, true, QList<double>{2}, {2}, true, {"oprava 1"}, 18,
         {{-2, 1}, {0, 1}}},
        {"row typed after the store", {2}, false, std::nullopt, {2, 3}, true, {"odpis 1"}, 15, {{-2, 1}, {-3, 1}}},
        {"row typed after the store, write-off declined", {2}, false, std::nullopt, {2, 3}, false, {"odpis 1"}, 18,
         {{-2, 1}}},
    };
    // Every row carries goods code 1, so all the movements concern one goods item and only their
    // order tells them apart.
    const auto store = [this](const QList<double> &quantities, bool overwrite) {
        QList<stock::InvoicedGoods> rows;
        for (const double q : quantities)
            rows.append({QStringLiteral("1"), q});
        stock::writeInvoicingMovements(db(), kNumber, rows, overwrite);
    };
    // movements() lists the newest entry first, so prepending yields the oldest first. Rows of
    // other documents, such as the deposit, are dropped.
    const auto invoiceMovements = [this](qint64 id) {
        QList<Movement> found;
        for (const MovementRow &row : movements(id)) {
            if (row.doklad == kNumber)
                found.prepend({row.objem, row.pohyb});
        }
        return found;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        database::exec(db(), QStringLiteral("DELETE FROM Sklad"));
        database::exec(db(), QStringLiteral("DELETE FROM Tovar"));
        lines = {};
        const qint64 id = goods(1, 20);
        store(c.stored, false);
        answer = true;
        // With the lines matching the first store and answer true, this check applies each stored
        // movement before any overwrite.
        if (c.writtenOff) {
            for (int row = 1; row <= c.stored.size(); ++row)
                line(row, QStringLiteral("1"), QString::number(c.stored[row - 1]), 1);
            check();
        }
        if (c.overwrite)
            store(*c.overwrite, true);
        // Reset so that the checked rows replace the lines of the write-off check.
        lines = {};
        for (int row = 1; row <= c.checked.size(); ++row)
            line(row, QStringLiteral("1"), QString::number(c.checked[row - 1]), 1);
        answer = c.answer;
        asked.clear();

        check();
        EXPECT_EQ(asked, c.asked);
        EXPECT_DOUBLE_EQ(stockLevel(id), c.stockAfter);
        EXPECT_EQ(invoiceMovements(id), c.after);
        if (c.answer) { // a second check finds everything in line
            asked.clear();
            check();
            EXPECT_EQ(asked, QStringList());
            EXPECT_DOUBLE_EQ(stockLevel(id), c.stockAfter);
            EXPECT_EQ(invoiceMovements(id), c.after);
        }
    }
}

// After the store and the check, goods 1 stands at 10 − 4 = 6. The overwrite drops code 1, so its
// movement is now unmatched.
TEST_F(WriteOffTest, AGoodsItemThatLeftTheInvoiceGetsItsQuantityBack)
{
    const qint64 left = goods(1, 10);
    const qint64 kept = goods(2, 10);
    stock::writeInvoicingMovements(db(), kNumber, {{QStringLiteral("1"), 4}, {QStringLiteral("2"), 1}}, false);
    line(1, QStringLiteral("1"), QStringLiteral("4"), 1);
    line(2, QStringLiteral("2"), QStringLiteral("1"), 1);
    check();
    ASSERT_EQ(stockLevel(left), 6.0);

    // The first row became another item and was stored so.
    stock::writeInvoicingMovements(db(), kNumber, {{QStringLiteral("2"), 1}}, true);
    lines = {};
    line(1, QStringLiteral("2"), QStringLiteral("1"), 1);
    // A declined correction leaves the level at 6. The question comes again at the next check, and
    // agreeing sets the movement to 0, returning the level to 10. Goods 2 keeps 10 − 1 = 9.
    answer = false;
    check();
    EXPECT_EQ(asked, QStringList({"oprava 1"}));
    EXPECT_EQ(stockLevel(left), 6.0);

    answer = true;
    check();
    EXPECT_EQ(stockLevel(left), 10.0);
    EXPECT_EQ(movements(left)[0].objem, 0.0);
    EXPECT_EQ(stockLevel(kept), 9.0);
}

// An invoice opened from its file knows its rows only as typed ones: the
// goods and services it lists stay written off and delivered. A row that
// became another item still gives its own back.
TEST_F(WriteOffTest, ItemsStillListedOnTypedRowsKeepTheirWriteOffAndDelivery)
{
    const qint64 screws = goods(4, 10);
    const qint64 nails = goods(5, 10);
    const qint64 fitting = service(8);
    line(1, QStringLiteral("4"), QStringLiteral("3"), 1);
    line(2, QStringLiteral("5"), QStringLiteral("2"), 1);
    line(3, QStringLiteral("8"), QStringLiteral("1,5"), 2);
    // Screws lose 3, nails lose 2, and service 8 gets a delivery of 1,5. Every line is then set to
    // kind 0, as a reopened invoice holds it.
    check();
    ASSERT_EQ(stockLevel(screws), 7.0);
    ASSERT_EQ(stockLevel(nails), 8.0);
    asked.clear();

    // The same lines, reopened; the nails' line now holds another typed item.
    for (int row = 1; row <= 3; ++row)
        lines[row].kind = 0;
    // Row 2 now names code 77 instead of the nails, so the check asks to correct the nails'
    // movement. With answer still true, the nails return to 10, while the screws stay at 7 and the
    // delivery stays.
    lines[2].code = QStringLiteral("77");
    check();
    EXPECT_EQ(asked, QStringList({"oprava 5"}));
    EXPECT_EQ(stockLevel(screws), 7.0);
    EXPECT_EQ(movements(screws)[0].objem, -3.0);
    EXPECT_EQ(stockLevel(nails), 10.0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Praca WHERE ID_SLUZBY = ? AND OBJEM = 1.5"), {fitting}), 1);
}

TEST_F(WriteOffTest, AMovementTheUserLoggedWithTheInvoiceNumberIsNotTheInvoices)
{
    // updateGoods logs a user change to a level of 12 under the invoice number. The store and the
    // overwrite must still pair the invoice row with its own movement only, so the check applies
    // -3 without asking and the level ends at 12 − 3 = 9.
    const qint64 id = goods(1, 10);
    // The user takes back 2 returned from this invoice, naming it.
    stock::updateGoods(db(), id, {1, QStringLiteral("Tovar"), QStringLiteral("ks"), 12.5, 23, 12.0},
                       {QStringLiteral("Stav")}, kNumber);
    stock::writeInvoicingMovements(db(), kNumber, {{QStringLiteral("1"), 3}}, false);
    stock::writeInvoicingMovements(db(), kNumber, {{QStringLiteral("1"), 3}}, true);
    line(1, QStringLiteral("1"), QStringLiteral("3"), 1);
    check();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(stockLevel(id), 9.0);
    const auto log = movements(id);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].objem, -3.0);
    EXPECT_EQ(log[0].pohyb, 1);
    EXPECT_EQ(log[1].objem, 2.0);
    EXPECT_EQ(log[1].subjekt, QStringLiteral("Zmena užívateľom"));
}

TEST_F(WriteOffTest, AQuantityThatIsNoNumberRollsTheWholeCheckBack)
{
    const qint64 first = goods(1, 10);
    movement(first, -3, 0);
    service(2);
    goods(3, 10);
    // Row 1 would apply its recorded -3 and row 2 would add a delivery. Row 3's quantity "1.5",
    // written with a point instead of a comma, fails conversion, and nothing of rows 1 and 2
    // survives.
    line(1, QStringLiteral("1"), QStringLiteral("3"), 1);
    line(2, QStringLiteral("2"), QStringLiteral("1"), 2);
    line(3, QStringLiteral("3"), QStringLiteral("1.5"), 1);
    try {
        check();
        ADD_FAILURE() << "no error";
    } catch (const ConversionError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("\"3\""))) << error.message().toStdString();
    }
    EXPECT_EQ(stockLevel(first), 10.0);
    EXPECT_EQ(movements(first)[0].pohyb, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Praca")), 0);

    // A line whose code matches nothing is not converted at all.
    line(3, QStringLiteral("77"), QStringLiteral("abc"), 1);
    // Code 77 matches no goods, so row 3 is skipped. The same check now succeeds and applies row
    // 1's movement: 10 − 3 = 7.
    EXPECT_NO_THROW(check());
    EXPECT_EQ(stockLevel(first), 7.0);
}

TEST_F(WriteOffTest, ADatabaseErrorRollsTheWholeCheckBack)
{
    const qint64 first = goods(1, 10);
    movement(first, -3, 0);
    service(2);
    line(1, QStringLiteral("1"), QStringLiteral("3"), 1);
    line(2, QStringLiteral("2"), QStringLiteral("1"), 2);
    // The trigger makes every Praca insert fail. Row 2's delivery therefore fails, and row 1's
    // movement must not stay applied.
    database::exec(db(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Praca BEGIN "
                                        "SELECT RAISE(FAIL, 'zamknuté'); END"));
    EXPECT_THROW(check(), DatabaseError);
    EXPECT_EQ(stockLevel(first), 10.0);
    EXPECT_EQ(movements(first)[0].pohyb, 0);
}

} // namespace
