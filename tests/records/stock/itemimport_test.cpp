/*
 * Tests itemimport::importItems, which appends rows read from an old dBase item table either as
 * goods through a GoodsWriter or straight into Sluzby. SetUp builds a stock database holding goods
 * coded 12 and a goods row with no code, plus a service coded 12. It then writes a four-row old
 * table and reads it once into m_items, which each test reuses. FakeGoods takes the goods path by
 * writing a Sklad row and its movement, and throws for one chosen name so a test can check that a
 * failed run is rolled back. Each skipped code is reported to a callback in the order the items
 * are processed.
 */
#include "records/stock/itemimport.h"

#include "platform/errors.h"
#include "records/database.h"
#include "tests/support/apptest.h"
#include "tests/support/dbasefixture.h"
#include "tests/support/stockdatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Adds a goods row with its "Vklad položky" movement, as the stock window
// does; refuses the item named refuse.
class FakeGoods final : public itemimport::GoodsWriter
{
public:
    explicit FakeGoods(const QSqlDatabase &db)
        : m_db(db)
    {
    }
    // Throws before any write when the name matches refuse, so a refused item leaves no row of its
    // own. The Tovar insert takes its ID_Sklad from last_insert_rowid(), so it must run right
    // after the Sklad insert on the same connection.
    void addGoods(const itemimport::OldItem &item) override
    {
        if (item.name == refuse)
            throw DatabaseError(QStringLiteral("odmietnutá položka"));
        database::exec(m_db, QStringLiteral("INSERT INTO Sklad (Cislo, Nazov, MJ, Cena, DPH, Zmena) VALUES (?, ?, ?, ?, ?, '2026-01-05')"),
                       {item.code, item.name, item.unit, item.price, item.vat});
        database::exec(m_db, QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Subjekt) VALUES (last_insert_rowid(), 1, 0, 'Vklad položky')"));
    }
    // Name for which addGoods throws DatabaseError; tests set it before the import.
    QString refuse;

private:
    QSqlDatabase m_db;
};

class ItemImportTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_connection.open(tempPath(QStringLiteral("polozky.db")), database::Connection::Mode::Create);
        createStockTables(db());
        // The NULL-coded row is what an old item with an empty code collides with on the goods
        // path, since that code is reported as 0.
        database::exec(db(), QStringLiteral("INSERT INTO Sklad (Cislo, Nazov) VALUES (12, 'Prítomný tovar'), (NULL, 'Bez kódu')"));
        // A service coded 12 makes the services import skip the old item coded 12.
        database::exec(db(), QStringLiteral("INSERT INTO Sluzby (Cislo, Nazov) VALUES (12, 'Prítomná služba')"));
        const QString path = tempPath(QStringLiteral("polozky.dbf"));
        // In name order: Bez kódu (0), Montáž (7), Zámok (12), Žeriav (7).
        dbasefixture::writeOldItems(path, {{QStringLiteral("12"), QStringLiteral("Zámok"), QStringLiteral("ks"), QStringLiteral("4.5"), QStringLiteral("20")},
                                           {QStringLiteral("7"), QStringLiteral("Montáž"), QStringLiteral("hod"), QStringLiteral("25"), QStringLiteral("10")},
                                           {QStringLiteral("7"), QStringLiteral("Žeriav"), QStringLiteral("deň"), QStringLiteral("300"), QStringLiteral("20")},
                                           {QString(), QStringLiteral("Bez kódu"), QStringLiteral("ks"), QString(), QString()}});
        // The items come back in name order, which fixes the order of skip notices and appends in
        // every test.
        m_items = itemimport::readOldItems(path);
    }

    QSqlDatabase db() const { return m_connection.db(); }

    // Returns each result row as its column values turned into strings, reading the column count
    // from the query's record.
    QList<QStringList> rows(const QString &sql) const
    {
        QList<QStringList> result;
        QSqlQuery query = database::exec(db(), sql);
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i).toString();
            result << row;
        }
        return result;
    }

    database::Connection m_connection{QStringLiteral("itemimport_test")};
    QList<itemimport::OldItem> m_items;
};

// In name order, "Bez kódu" (0) meets the uncoded Sklad row, "Montáž" (7) is appended, "Zámok"
// (12) meets the existing 12, and "Žeriav" (7) meets the 7 just appended. That gives notices 0,
// 12, 7 and one appended row.
TEST_F(ItemImportTest, GoodsGoThroughTheStockWithPresentCodesSkippedWithANotice)
{
    FakeGoods goods(db());
    QList<qint64> skipped;
    const int appended = itemimport::importItems(db(), m_items, itemimport::Target::Goods, goods,
                                                 [&](qint64 code) { skipped << code; });
    // The empty code meets the row without a code; the second 7 meets this run's first.
    EXPECT_EQ(skipped, (QList<qint64>{0, 12, 7}));
    EXPECT_EQ(appended, 1);
    // The two fixture rows hold IDs 1 and 2, so the only new goods row is ID 3.
    EXPECT_EQ(rows(QStringLiteral("SELECT Cislo, Nazov, MJ, Cena, DPH FROM Sklad WHERE ID_Sklad > 2")),
              (QList<QStringList>{{QStringLiteral("7"), QStringLiteral("Montáž"), QStringLiteral("hod"), QStringLiteral("25"), QStringLiteral("10")}}));
    // The single movement is the one FakeGoods wrote for the appended row.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_Sklad, Subjekt FROM Tovar")),
              (QList<QStringList>{{QStringLiteral("3"), QStringLiteral("Vklad položky")}}));
    // The goods target leaves Sluzby with only its fixture row.
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM Sluzby WHERE ID_Sluzby > 1")).isEmpty());
}

TEST_F(ItemImportTest, ServicesGoStraightIntoTheirTableWithTodaysDate)
{
    FakeGoods goods(db());
    // "Montáž" is still appended below, which shows the goods writer is never called for services.
    goods.refuse = QStringLiteral("Montáž"); // the goods path is not taken
    QList<qint64> skipped;
    const int appended = itemimport::importItems(db(), m_items, itemimport::Target::Services, goods,
                                                 [&](qint64 code) { skipped << code; }, QDate(2026, 3, 9));
    // Only 12 and the second 7 collide here, because Sluzby has no uncoded row for the empty code
    // to meet.
    EXPECT_EQ(skipped, (QList<qint64>{12, 7}));
    EXPECT_EQ(appended, 2);
    // The empty code is stored as 0, empty price and VAT are stored as 0, and Predaj takes the
    // date passed to importItems.
    EXPECT_EQ(rows(QStringLiteral("SELECT Cislo, Nazov, MJ, Cena, DPH, Predaj FROM Sluzby WHERE ID_Sluzby > 1 ORDER BY ID_Sluzby")),
              (QList<QStringList>{{QStringLiteral("0"), QStringLiteral("Bez kódu"), QStringLiteral("ks"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2026-03-09")},
                                  {QStringLiteral("7"), QStringLiteral("Montáž"), QStringLiteral("hod"), QStringLiteral("25"), QStringLiteral("10"), QStringLiteral("2026-03-09")}}));
    // Sklad keeps just its two fixture rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Sklad")), QList<QStringList>{{QStringLiteral("2")}});
}

TEST_F(ItemImportTest, ARefusedGoodsRowTakesBackTheWholeRun)
{
    // With Sklad empty, nothing is skipped, so "Bez kódu" and "Montáž" are written before "Zámok"
    // is refused and must be taken back.
    database::exec(db(), QStringLiteral("DELETE FROM Sklad"));
    FakeGoods goods(db());
    goods.refuse = QStringLiteral("Zámok");
    EXPECT_THROW(itemimport::importItems(db(), m_items, itemimport::Target::Goods, goods, [](qint64) {}), DatabaseError);
    // Both tables are empty afterwards, so the rows written earlier in the run did not survive.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Sklad")), QList<QStringList>{{QStringLiteral("0")}});
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Tovar")), QList<QStringList>{{QStringLiteral("0")}});
}

TEST_F(ItemImportTest, AnEmptyOldTableAddsNothing)
{
    const QString path = tempPath(QStringLiteral("prazdne.dbf"));
    dbasefixture::writeOldItems(path, {});
    FakeGoods goods(db());
    // The notice callback fails the test if it is ever called, and the call must return 0.
    EXPECT_EQ(itemimport::importItems(db(), itemimport::readOldItems(path), itemimport::Target::Goods, goods,
                                      [](qint64) { ADD_FAILURE() << "notice for nothing"; }),
              0);
    // The fixture's two goods rows are the only ones left.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Sklad")), QList<QStringList>{{QStringLiteral("2")}});
}

} // namespace
