/*
 * Tests of the invoice register's storage functions on a fresh register made by RegisterTest. They
 * cover storing an invoice and loading it back, the commands that change the issue state and
 * payment date, the total due, deletion, the ORDER BY text of the sort orders, and
 * RegisterListModel's paged reading. Each test stores invoices through the fixture's store. It
 * then checks the result with plain SQL on FAKTURY and Polozky, or through load, totalDue and
 * keysInOrderOf. Two tests open a second connection to the same file, which plays another copy of
 * the program writing between reads.
 */
#include "records/register/register.h"

#include "records/register/registerlistmodel.h"
#include "tests/records/register/registerfixture.h"

namespace {

using namespace invoiceregister;

class RegisterBrowseTest : public RegisterTest
{
protected:
    // Reads one column of one invoice. The column name is pasted into the SQL text because a
    // column cannot be bound as a parameter; only the key is bound.
    QVariant column(qint64 id, const QString &name)
    {
        return value(QStringLiteral("SELECT %1 FROM FAKTURY WHERE ID_FAKTURY = ?").arg(name), {id});
    }
};

TEST_F(RegisterBrowseTest, AStoredInvoiceLoadsBackAsTyped)
{
    // Three grid rows: a full one of kind 1 with an advance of 0 and a discount of 5, a row
    // holding only a name, and a row of kind 2 with a quantity of three decimals and a price below
    // one.
    InvoiceInput input = invoice(QStringLiteral("2026/7"), {row("T7", "Skrutky", "2,50", "10,00", "23", 1, "0", "5"),
                                                           row("", "druhý riadok názvu"), row("A", "Práca", "1,125", "0,1", "0", 2)});
    set(input, "Meno_odb", QStringLiteral("Ďurčo"));
    set(input, "VARIABILNY_S", QStringLiteral("-2147483648"));
    set(input, "Poznamka2_dod", QStringLiteral("druhá poznámka"));
    set(input, "DAT_SPLATNOST", QStringLiteral("28.3.2026"));
    set(input, "Platca_dph", true);
    set(input, "Mena_2", 4);
    set(input, "Kurz", 1.085);
    set(input, "Dph_2", 20);
    set(input, "Vystavena", 3);
    const qint64 id = store(input).id;

    const LoadedInvoice loaded = load(db(), id);
    EXPECT_EQ(loaded.value("DOKLAD"), QStringLiteral("2026/7"));
    EXPECT_EQ(loaded.value("Meno_odb"), QStringLiteral("Ďurčo"));
    EXPECT_EQ(loaded.value("VARIABILNY_S"), QStringLiteral("-2147483648"));
    EXPECT_EQ(loaded.value("KONSTANTNY_S"), QStringLiteral("0")); // empty comes back as 0
    EXPECT_EQ(loaded.value("Poznamka2_dod"), QStringLiteral("druhá poznámka"));
    const auto header = registercolumns::header();
    // A header value is found by the column's place in the header table: the entry find returns,
    // less the table's start, as set() in the fixture does.
    const auto at = [&](const char *name) { return loaded.header.value(registercolumns::find(QLatin1String(name)) - header.data()); };
    EXPECT_EQ(at("DAT_SPLATNOST").toDate(), QDate(2026, 3, 28));
    EXPECT_EQ(at("Platca_dph").toBool(), true);
    EXPECT_EQ(at("ZALOHOVA").toBool(), false);
    EXPECT_EQ(at("Mena_2").toInt(), 4);
    EXPECT_DOUBLE_EQ(at("Kurz").toDouble(), 1.085);
    EXPECT_EQ(at("Dph_2").toInt(), 20);
    EXPECT_EQ(at("Vystavena").toInt(), 3);

    ASSERT_EQ(loaded.items.size(), 3);
    // Numbers come back without trailing zeros: "2,50" becomes "2,5" and "10,00" becomes "10";
    // "ks" is the unit row() puts in.
    EXPECT_EQ(loaded.items[0].cells, (ItemCells{"T7", "Skrutky", "2,5", "ks", "10", "23", "0", "5"}));
    EXPECT_EQ(loaded.items[0].kind, 1);
    // The row without a code keeps only its name: the quantity, unit, price and VAT rate row()
    // gave it come back as "0" or empty.
    EXPECT_EQ(loaded.items[1].cells, (ItemCells{"", "druhý riadok názvu", "0", "", "0", "0", "0", "0"}));
    // Three decimals and a leading zero are kept as typed.
    EXPECT_EQ(loaded.items[2].cells[2], QStringLiteral("1,125"));
    EXPECT_EQ(loaded.items[2].cells[4], QStringLiteral("0,1"));
    EXPECT_EQ(loaded.items[2].kind, 2);
}

TEST_F(RegisterBrowseTest, StateCommandsMoveTheIssueStateAndThePaymentDate)
{
    const qint64 id = store(invoice(QStringLiteral("1"))).id;
    // Setting a payment date moves the invoice to state 3 and stores the date as ISO text.
    setPaymentDate(db(), id, QDate(2026, 4, 2));
    EXPECT_EQ(column(id, "Vystavena").toInt(), 3);
    EXPECT_EQ(column(id, "DATUM_UHRADY").toString(), QStringLiteral("2026-04-02"));
    // Cancelling moves it to state 2 and clears the payment date.
    cancelInvoice(db(), id);
    EXPECT_EQ(column(id, "Vystavena").toInt(), 2);
    EXPECT_TRUE(column(id, "DATUM_UHRADY").isNull());
    setPaymentDate(db(), id, QDate(2026, 4, 3));
    // Removing the payment date moves it to state 1, whatever date was set before.
    removePaymentDate(db(), id);
    EXPECT_EQ(column(id, "Vystavena").toInt(), 1);
    EXPECT_TRUE(column(id, "DATUM_UHRADY").isNull());
}

TEST_F(RegisterBrowseTest, TotalDueLeavesOutCancelledInvoicesAndIsNoneOnAnEmptyRegister)
{
    // An empty register gives no total at all, not zero.
    EXPECT_EQ(totalDue(db()), std::nullopt);
    const double prices[] = {100.0, 50.5, 20.0};
    for (int i = 0; i < 3; ++i) {
        // One row of quantity 1 at VAT 0, so each invoice is due its price; the price is typed
        // with a decimal comma, as 50.5 becomes "50,5".
        InvoiceInput input = invoice(QString::number(i), {row("A", "a", "1", QString::number(prices[i]).replace('.', ','), "0")});
        set(input, "Vystavena", i == 1 ? 2 : 0);
        store(input);
    }
    EXPECT_DOUBLE_EQ(*totalDue(db()), 120.0);
}

TEST_F(RegisterBrowseTest, DeletingAnInvoiceKeepsItsItemsInTheFileAndItsKeyIsNotReused)
{
    const qint64 id = store(invoice(QStringLiteral("1"), {row("A", "a")})).id;
    deleteInvoice(db(), id);
    EXPECT_EQ(count(QStringLiteral("FAKTURY")), 0);
    // The invoice's item row stays in Polozky after the invoice is gone.
    EXPECT_EQ(count(QStringLiteral("Polozky")), 1);
    const qint64 next = store(invoice(QStringLiteral("2"))).id;
    // The next key is higher than the deleted one, so the orphaned items are not attached to the
    // new invoice, as the next line checks.
    EXPECT_GT(next, id);
    EXPECT_TRUE(load(db(), next).items.isEmpty());
}

TEST_F(RegisterBrowseTest, SortOrdersListNumbersAsTextAndAmountsAsNumbers)
{
    const QStringList numbers{QStringLiteral("99"), QStringLiteral("100"), QStringLiteral("9")};
    const QStringList prices{QStringLiteral("5"), QStringLiteral("40"), QStringLiteral("300")};
    for (int i = 0; i < 3; ++i)
        store(invoice(numbers[i], {row("A", "a", "1", prices[i], "0")}));
    const auto listed = [&](SortOrder order) {
        QStringList out;
        QSqlQuery query = database::exec(db(), QStringLiteral("SELECT DOKLAD FROM FAKTURY ORDER BY ") + orderBy(order));
        while (query.next())
            out << query.value(0).toString();
        return out;
    };
    // As text "100" < "9" < "99", though as numbers the order would differ.
    EXPECT_EQ(listed(SortOrder::Number), (QStringList{"100", "9", "99"}));
    // The three invoices are due 5, 40 and 300, so by amount they come as "99", "100", "9".
    EXPECT_EQ(listed(SortOrder::AmountDue), (QStringList{"99", "100", "9"}));
}

TEST_F(RegisterBrowseTest, TheListReadsItsRowsInOrderFromWhereverItStandsAndHoldsNoLockBetweenPages)
{
    // Ties on the customer, customers not filled in (they sort first) or
    // emptied, and numbers
    // that sort as text, over many pages.
    {
        // All 700 rows go in under one transaction.
        database::Transaction transaction(db());
        // 7919 shares no factor with 700, so (i * 7919) % 700 gives each number from 0 to 699
        // once, in a scrambled order. Every 23rd customer is NULL, otherwise every 29th is empty,
        // and the rest repeat among 40 names, which gives many ties.
        for (int i = 0; i < 700; ++i)
            database::exec(db(), QStringLiteral("INSERT INTO FAKTURY (DOKLAD, Meno_odb) VALUES (?, ?)"),
                           {QString::number((i * 7919) % 700),
                            i % 23 == 0   ? QVariant()
                            : i % 29 == 0 ? QVariant(QStringLiteral(""))
                                          : QVariant(QStringLiteral("Odberateľ %1").arg(i % 40))});
        transaction.commit();
    }
    // The expected order: the sort column, then the key.
    const auto ordered = [&](const QString &column) { return keysInOrderOf(db(), column); };
    database::Connection another(QStringLiteral("another-copy"));
    another.open(path());
    // With no busy timeout, a write from this connection fails at once if the list still holds a
    // lock, instead of waiting.
    database::exec(another.db(), QStringLiteral("PRAGMA busy_timeout = 0"));

    struct Case
    {
        SortOrder order;
        int kept; // the place of the invoice the list stands on; -1 for none
    };
    const Case cases[] = {
        {SortOrder::Number, -1}, {SortOrder::Number, 0}, {SortOrder::Number, 350}, {SortOrder::Number, 699},
        {SortOrder::Customer, -1}, {SortOrder::Customer, 5}, {SortOrder::Customer, 400}, {SortOrder::Customer, 699},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << sortColumn(c.order).toStdString() << " at " << c.kept);
        const QList<qint64> expected = ordered(sortColumn(c.order));
        RegisterListModel list(QStringLiteral("FAKTURY"), {QStringLiteral("ID_FAKTURY"), QStringLiteral("DOKLAD"),
                                                           QStringLiteral("Meno_odb")});
        // With kept at -1 the list is given key 0 and should stand on no row, so select returns
        // -1.
        const int row = list.select(db(), sortColumn(c.order), c.kept < 0 ? 0 : expected[c.kept]);
        EXPECT_EQ(row, c.kept);
        ASSERT_EQ(list.rowCount(), 700);
        // Around the row it stands on first, then away from it both ways,
        // a jump to the far end and back, and every row once more.
        QList<int> rows;
        // When the list stands on no row, the reading starts from row 0.
        const int from = qMax(c.kept, 0);
        // Each step adds the rows above and below; those outside 0 .. 699 are skipped below.
        for (int step = 0; step < 200; ++step)
            rows << from + step << from - step;
        rows << 699 << 0 << 350 << 351 << 349;
        for (int r = 0; r < 700; ++r)
            rows << r;
        for (const int r : std::as_const(rows)) {
            if (r < 0 || r >= 700)
                continue;
            // The key and the first shown column, ID_FAKTURY, must both match the expected order.
            ASSERT_EQ(list.key(r), expected[r]) << "row " << r;
            ASSERT_EQ(list.index(r, 0).data().toLongLong(), expected[r]) << "row " << r;
        }
        // Between two pages another copy of the program writes at once.
        EXPECT_NO_THROW(database::exec(another.db(), QStringLiteral("UPDATE FAKTURY SET Uhrada = Uhrada + 1")));
    }
}

TEST_F(RegisterBrowseTest, AnInvoiceAnotherCopyRemovedIsGoneWhenTheListIsReadAgain)
{
    qint64 last = 0;
    for (int i = 0; i < 3; ++i)
        last = store(invoice(QString::number(i + 1))).id;
    RegisterListModel list(QStringLiteral("FAKTURY"), {QStringLiteral("ID_FAKTURY"), QStringLiteral("DOKLAD")});
    // No invoice to stand on is given here.
    list.select(db(), sortColumn(SortOrder::Number));
    ASSERT_EQ(list.rowCount(), 3);

    database::Connection another(QStringLiteral("another-copy"));
    another.open(path());
    // The other connection deletes the last invoice by number after the list has counted 3 rows.
    database::exec(another.db(), QStringLiteral("DELETE FROM FAKTURY WHERE DOKLAD = '3'"));
    // Counted before: the last row shows empty, the others as stored.
    EXPECT_EQ(list.index(0, 1).data().toString(), QStringLiteral("1"));
    EXPECT_TRUE(list.index(2, 1).data().isNull());
    // The row that is gone has key 0.
    EXPECT_EQ(list.key(2), 0);
    // Kept: a removed invoice is not found.
    EXPECT_EQ(list.select(db(), sortColumn(SortOrder::Number), last), -1);
    EXPECT_EQ(list.rowCount(), 2);
}

} // namespace
