/*
 * Checks the item import command. A folder is picked through a queued answer, and a choice dialog
 * decides between goods and services. Goods pass one by one through a GoodsWriter, while services
 * are written without it, and a goods code the stock already holds is skipped after a notice. A
 * cancelled folder, a folder without the old table, and a table with a damaged header all import
 * nothing. The fixture holds a stock database whose one Sklad row has code 12, and an empty folder
 * for the old table.
 */
#include "records/stock/TdlgImportPolozky.h"

#include "platform/errors.h"
#include "records/database.h"
#include "tests/support/apptest.h"
#include "tests/support/dbasefixture.h"
#include "tests/support/stockdatabase.h"

#include <QDir>
#include <QSqlQuery>

namespace {

using dialogs::Button;

// Records the goods it is given and writes them as the stock would.
class RecordingGoods final : public itemimport::GoodsWriter
{
public:
    explicit RecordingGoods(const QSqlDatabase &db)
        : m_db(db)
    {
    }
    void addGoods(const itemimport::OldItem &item) override
    {
        // The name is kept before the row is written, so names lists the items in the order they
        // reached the writer.
        names << item.name;
        database::exec(m_db, QStringLiteral("INSERT INTO Sklad (Cislo, Nazov) VALUES (?, ?)"), {item.code, item.name});
    }
    QStringList names;

private:
    // QSqlDatabase is a handle, so this copy reaches the same connection the fixture opened.
    QSqlDatabase m_db;
};

class ItemImportCommand : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_connection.open(tempPath(QStringLiteral("polozky.db")), database::Connection::Mode::Create);
        createStockTables(m_connection.db());
        // Code 12 here makes the first row written by writeItems a code the stock already holds.
        database::exec(m_connection.db(), QStringLiteral("INSERT INTO Sklad (Cislo, Nazov) VALUES (12, 'Prítomný')"));
        m_folder = tempPath(QStringLiteral("velmora"));
        QDir().mkpath(m_folder);
    }

    int count(const QString &table) const
    {
        return database::scalar(m_connection.db(), QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }

    void writeItems()
    {
        // Two rows: code 12, which collides with the stock row, and code 13, which does not.
        dbasefixture::writeOldItems(m_folder + QStringLiteral("/polozky.dbf"),
                                    {{QStringLiteral("12"), QStringLiteral("Kľúč"), QStringLiteral("ks"), QStringLiteral("2"), QStringLiteral("20")},
                                     {QStringLiteral("13"), QStringLiteral("Lano"), QStringLiteral("m"), QStringLiteral("1.5"), QStringLiteral("20")}});
    }

    // The choice dialog picks goods or services and is closed with OK.
    void choose(bool services)
    {
        // The handler runs when the command shows its modal dialog. It checks the starting index,
        // 0, before picking, then hands back the result OK left on the dialog.
        dialogs().onModal([services](QDialog &dialog) {
            auto &choice = dynamic_cast<TdlgImportPolozky &>(dialog);
            EXPECT_EQ(choice.windowTitle(), QStringLiteral("Import položiek"));
            EXPECT_EQ(choice.itemIndex(), 0);
            (services ? choice.rbSluzby : choice.rbTovar)->setChecked(true);
            choice.btOK->click();
            return choice.result();
        });
    }

    database::Connection m_connection{QStringLiteral("itemimportcommand_test")};
    QString m_folder;
};

TEST_F(ItemImportCommand, GoodsGoThroughTheStockAndAPresentCodeIsSkippedWithANotice)
{
    writeItems();
    RecordingGoods goods(m_connection.db());
    dialogs().answerFolder(m_folder);
    choose(false);
    // Queued before the run, since the notice for code 12 comes during it; after Ok the import
    // still writes code 13.
    dialogs().expectMessage(QStringLiteral("Kód 12 sa v zozname už nachádza. Položka bude vynechaná."), Button::Ok);
    EXPECT_TRUE(itemimport::runImportCommand(m_connection.db(), goods));
    EXPECT_EQ(goods.names, QStringList{QStringLiteral("Lano")});
    EXPECT_EQ(dialogs().messages().constLast().title, QStringLiteral("Durnel"));
    EXPECT_EQ(dialogs().messages().constLast().icon, dialogs::Icon::Information);
}

TEST_F(ItemImportCommand, ServicesSkipTheGoodsPath)
{
    writeItems();
    RecordingGoods goods(m_connection.db());
    dialogs().answerFolder(m_folder);
    choose(true);
    EXPECT_TRUE(itemimport::runImportCommand(m_connection.db(), goods));
    EXPECT_TRUE(goods.names.isEmpty());
    // Both rows arrive with no notice, code 12 included, although Sklad already holds that code.
    EXPECT_EQ(count(QStringLiteral("Sluzby")), 2);
}

TEST_F(ItemImportCommand, MissingOrDamagedTableAndCancelledFolderImportNothing)
{
    RecordingGoods goods(m_connection.db());
    // An empty folder answer stands for a cancelled folder dialog: false comes back, with no
    // message queued.
    dialogs().answerFolder(QString());
    EXPECT_FALSE(itemimport::runImportCommand(m_connection.db(), goods));

    dialogs().answerFolder(m_folder);
    // The folder exists but holds no table yet.
    dialogs().expectMessage(QStringLiteral("Vo vybranom priečinku sa nenachádza databáza položiek verzie 1.xx!"), Button::Ok);
    EXPECT_FALSE(itemimport::runImportCommand(m_connection.db(), goods));

    writeItems();
    const QString table = m_folder + QStringLiteral("/polozky.dbf");
    QByteArray bytes = dbasefixture::readBytes(table);
    // One header byte is overwritten so the table can no longer be read; the import reports the
    // message expected below.
    bytes[29] = 0x57;
    dbasefixture::writeBytes(table, bytes);
    dialogs().answerFolder(m_folder);
    dialogs().expectMessage(QStringLiteral("neznámy jazykový ovládač"), Button::Ok);
    EXPECT_FALSE(itemimport::runImportCommand(m_connection.db(), goods));
    // Sklad still has only its setup row and Sluzby nothing, so none of the three failed runs
    // wrote anything.
    EXPECT_EQ(count(QStringLiteral("Sklad")), 1);
    EXPECT_EQ(count(QStringLiteral("Sluzby")), 0);
}

} // namespace
