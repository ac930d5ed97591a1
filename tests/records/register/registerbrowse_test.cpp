#include "records/register/register.h"

#include "records/register/registerlistmodel.h"
#include "tests/records/register/registerfixture.h"

namespace {

using namespace invoiceregister;

class RegisterBrowseTest : public RegisterTest
{
protected:
    QVariant column(qint64 id, const QString &name)
    {
        return value(QStringLiteral("SELECT %1 FROM FAKTURY WHERE ID_FAKTURY = ?").arg(name), {id});
    }
};

TEST_F(RegisterBrowseTest, AStoredInvoiceLoadsBackAsTyped)
{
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
    const auto at = [&](const char *name) { return loaded.header.value(registercolumns::find(QLatin1String(name)) - header.data()); };
    EXPECT_EQ(at("DAT_SPLATNOST").toDate(), QDate(2026, 3, 28));
    EXPECT_EQ(at("Platca_dph").toBool(), true);
    EXPECT_EQ(at("ZALOHOVA").toBool(), false);
    EXPECT_EQ(at("Mena_2").toInt(), 4);
    EXPECT_DOUBLE_EQ(at("Kurz").toDouble(), 1.085);
    EXPECT_EQ(at("Dph_2").toInt(), 20);
    EXPECT_EQ(at("Vystavena").toInt(), 3);

    ASSERT_EQ(loaded.items.size(), 3);
    EXPECT_EQ(loaded.items[0].cells, (ItemCells{"T7", "Skrutky", "2,5", "ks", "10", "23", "0", "5"}));
    EXPECT_EQ(loaded.items[0].kind, 1);
    EXPECT_EQ(loaded.items[1].cells, (ItemCells{"", "druhý riadok názvu", "0", "", "0", "0", "0", "0"}));
    EXPECT_EQ(loaded.items[2].cells[2], QStringLiteral("1,125"));
    EXPECT_EQ(loaded.items[2].cells[4], QStringLiteral("0,1"));
    EXPECT_EQ(loaded.items[2].kind, 2);
}

TEST_F(RegisterBrowseTest, StateCommandsMoveTheIssueStateAndThePaymentDate)
{
    const qint64 id = store(invoice(QStringLiteral("1"))).id;
    setPaymentDate(db(), id, QDate(2026, 4, 2));
    EXPECT_EQ(column(id, "Vystavena").toInt(), 3);
    EXPECT_EQ(column(id, "DATUM_UHRADY").toString(), QStringLiteral("2026-04-02"));
    cancelInvoice(db(), id);
    EXPECT_EQ(column(id, "Vystavena").toInt(), 2);
    EXPECT_TRUE(column(id, "DATUM_UHRADY").isNull());
    setPaymentDate(db(), id, QDate(2026, 4, 3));
    removePaymentDate(db(), id);
    EXPECT_EQ(column(id, "Vystavena").toInt(), 1);
    EXPECT_TRUE(column(id, "DATUM_UHRADY").isNull());
}

TEST_F(RegisterBrowseTest, TotalDueLeavesOutCancelledInvoicesAndIsNoneOnAnEmptyRegister)
{
    EXPECT_EQ(totalDue(db()), std::nullopt);
    const double prices[] = {100.0, 50.5, 20.0};
    for (int i = 0; i < 3; ++i) {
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
    EXPECT_EQ(count(QStringLiteral("Polozky")), 1);
    const qint64 next = store(invoice(QStringLiteral("2"))).id;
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
    EXPECT_EQ(listed(SortOrder::Number), (QStringList{"100", "9", "99"}));
    EXPECT_EQ(listed(SortOrder::AmountDue), (QStringList{"99", "100", "9"}));
}

TEST_F(RegisterBrowseTest, TheListReadsPagesByKeyInItsOrderAndHoldsNoLockBetweenThem)
{
    {
        database::Transaction transaction(db());
        for (int i = 0; i < 600; ++i)
            database::exec(db(), QStringLiteral("INSERT INTO FAKTURY (DOKLAD, Meno_odb) VALUES (?, ?)"),
                           {QString::number((i * 7919) % 600), QStringLiteral("Odberateľ %1").arg(i)});
        transaction.commit();
    }
    QStringList expected;
    QSqlQuery ordered = database::exec(db(), QStringLiteral("SELECT DOKLAD FROM FAKTURY ORDER BY ") + orderBy(SortOrder::Number));
    while (ordered.next())
        expected << ordered.value(0).toString();
    ordered = QSqlQuery();

    RegisterListModel list(QStringLiteral("FAKTURY"), {QStringLiteral("ID_FAKTURY"), QStringLiteral("DOKLAD")});
    list.select(db(), orderBy(SortOrder::Number));
    ASSERT_EQ(list.rowCount(), 600);
    database::Connection another(QStringLiteral("another-copy"));
    another.open(path());
    database::exec(another.db(), QStringLiteral("PRAGMA busy_timeout = 0"));
    for (const int row : {0, 255, 256, 511, 599, 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.index(row, 1).data().toString(), expected[row]);
        // Between two pages another copy of the program writes at once.
        EXPECT_NO_THROW(database::exec(another.db(), QStringLiteral("UPDATE FAKTURY SET Uhrada = Uhrada + 1")));
    }
    // A row another copy removed shows empty until the list is read again.
    const qint64 last = list.index(599, 0).data().toLongLong();
    database::exec(another.db(), QStringLiteral("DELETE FROM FAKTURY WHERE ID_FAKTURY = ?"), {last});
    list.select(db(), orderBy(SortOrder::Number));
    EXPECT_EQ(list.rowCount(), 599);
    database::exec(another.db(), QStringLiteral("DELETE FROM FAKTURY WHERE ID_FAKTURY = ?"), {list.index(598, 0).data()});
    EXPECT_TRUE(list.index(598, 1).data().isNull());
    EXPECT_EQ(list.index(0, 1).data().toString(), expected[0]);
}

} // namespace
