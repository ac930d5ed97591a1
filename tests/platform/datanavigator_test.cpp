/*
 * Tests DataNavigator in two setups. On its own, a button emits beforeAction, whose handler may
 * cancel it, and then action. Tied to a QTableView over a RecordTableModel on a temporary SQLite
 * table, the buttons insert, edit, post, cancel, delete and move between rows. The grid tests read
 * the file with stored() to check what was written, and check which row stays current when a store
 * re-sorts the rows. They also check that a row the model refuses keeps the user on it until
 * Cancel. Delete first asks "Vymazať záznam?" through the scripted dialogs.
 */
#include "platform/datanavigator.h"

#include "platform/recordtablemodel.h"
#include "tests/support/apptest.h"
#include "tests/support/recordgrid.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using B = DataNavigator::Button;
using dialogs::Button;

// A navigator without a grid: the window acts on action().
class CommandNavigatorTest : public AppTest
{
protected:
    // No view is set, so buttons act only through the signals.
    DataNavigator navigator;
};

TEST_F(CommandNavigatorTest, ButtonsReportTheirActionAfterTheWindowMayVetoIt)
{
    navigator.show();
    QList<B> actions;
    QObject::connect(&navigator, &DataNavigator::action, [&](B button) { actions << button; });
    bool veto = false;
    QList<B> asked;
    // The handler writes the veto through the reference. Post is recorded as asked while it is
    // vetoed, but it never reaches action.
    QObject::connect(&navigator, &DataNavigator::beforeAction, [&](B button, bool &cancel) {
        asked << button;
        cancel = veto;
    });

    click(navigator, B::Next);
    click(navigator, B::Refresh);
    veto = true;
    click(navigator, B::Post);
    EXPECT_EQ(asked, (QList<B>{B::Next, B::Refresh, B::Post}));
    EXPECT_EQ(actions, (QList<B>{B::Next, B::Refresh}));

    // Delete asks first; Cancel there stops it.
    veto = false;
    // Cancel on the question emits no action; the following Ok emits exactly one Delete.
    dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Cancel);
    click(navigator, B::Delete);
    dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Ok);
    click(navigator, B::Delete);
    EXPECT_EQ(actions.last(), B::Delete);
    EXPECT_EQ(actions.count(B::Delete), 1);

    // A button the window does not show is not there to press.
    navigator.setVisibleButtons({B::First, B::Delete});
    EXPECT_FALSE(navigator.button(B::Insert)->isVisible());
    EXPECT_FALSE(navigator.isButtonVisible(B::Insert));
    actions.clear();
    // press() on a button that setVisibleButtons hid emits neither signal.
    navigator.press(B::Insert);
    EXPECT_TRUE(actions.isEmpty());
}

// A navigator on a grid of a small table in a temporary SQLite file, as the
// lists have it; the table refuses an empty name.
class GridNavigatorTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A named connection keeps this database apart from any default one; TearDown removes it
        // by the same name.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("navigator_test"));
        m_db.setDatabaseName(tempPath(QStringLiteral("grid.db")));
        ASSERT_TRUE(m_db.open());
        QSqlQuery(m_db).exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                            "name TEXT NOT NULL, city TEXT)"));
        m_model = new RecordTableModel(&m_window, m_db);
        m_model->setTable(QStringLiteral("t"));
        m_model->setSortWithKey(QStringLiteral("name"), QStringLiteral("id"));
        m_model->select();
        // Collects the texts of rows the model refuses, so tests can check that nothing was
        // refused or which message came.
        QObject::connect(m_model, &RecordTableModel::refused, [this](const QString &text) { m_refusals << text; });
        auto *layout = new QHBoxLayout(&m_window);
        m_view = new QTableView(&m_window);
        m_navigator = new DataNavigator(&m_window);
        layout->addWidget(m_navigator);
        layout->addWidget(m_view);
        m_view->setModel(m_model);
        // With the id column hidden, the current index lands on column 1, the name, which the
        // tests read and type into.
        m_view->setColumnHidden(0, true);
        m_navigator->setView(m_view, m_model);
        m_window.resize(600, 300);
        m_window.show();
    }
    void TearDown() override
    {
        // The model goes before the connection closes. m_db is reset before removeDatabase so no
        // handle to the connection is still held when it is removed.
        delete m_model;
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("navigator_test"));
        AppTest::TearDown();
    }

    void addRows(const QStringList &names)
    {
        for (const QString &name : names)
            QSqlQuery(m_db).exec(QStringLiteral("INSERT INTO t (name) VALUES ('%1')").arg(name));
        m_model->select();
    }
    QStringList stored() const
    {
        QStringList names;
        // Ordered by id, so the list follows insertion order whatever order the model sorts in. A
        // row without a city shows only its name, otherwise "name/city".
        QSqlQuery query(QStringLiteral("SELECT name, ifnull(city, '') FROM t ORDER BY id"), m_db);
        while (query.next())
            names << query.value(0).toString() + (query.value(1).toString().isEmpty() ? QString() : "/" + query.value(1).toString());
        return names;
    }
    void typeIntoCell(const QString &text)
    {
        QLineEdit *editor = cellEditor(*m_view);
        ASSERT_NE(editor, nullptr);
        // Selecting all first makes the typing replace the cell's text rather than add to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    void clickRow(int row)
    {
        // Clicks column 1 because column 0 is hidden.
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(m_model->index(row, 1)).center());
    }

    QWidget m_window;
    QSqlDatabase m_db;
    RecordTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    DataNavigator *m_navigator = nullptr;
    QStringList m_refusals;
};

TEST_F(GridNavigatorTest, InsertOnAnEmptyTableOpensTheNewRowAndPostStoresWhatWasTyped)
{
    click(*m_navigator, B::Insert);
    ASSERT_EQ(m_model->rowCount(), 1);
    // The new row opens on the first visible column, ready for typing.
    EXPECT_EQ(m_view->currentIndex(), m_model->index(0, 1));
    typeIntoCell(QStringLiteral("Alfa"));
    click(*m_navigator, B::Post);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Alfa")});
    EXPECT_EQ(m_model->rowCount(), 1);
    EXPECT_FALSE(m_model->isDirty());
    // The stored row knows its key: a later edit reaches the same record.
    click(*m_navigator, B::Edit);
    typeIntoCell(QStringLiteral("Alfa 2"));
    click(*m_navigator, B::Post);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Alfa 2")});
}

TEST_F(GridNavigatorTest, ANewRowStaysUntilLeftAndIsDroppedOnlyWhenUnchanged)
{
    addRows({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")});
    clickRow(1);
    click(*m_navigator, B::Insert);
    ASSERT_EQ(m_model->rowCount(), 4);
    // With Beta current, Insert puts the new row at Beta's index, above Beta.
    EXPECT_EQ(m_view->currentIndex().row(), 1);
    // Leaving it untouched drops it, and nothing is written; the row after
    // it was the one it was inserted above.
    click(*m_navigator, B::Next);
    // The untouched new row is dropped on leaving, so Next lands back on Beta, which has moved up
    // to row 1 again.
    EXPECT_EQ(m_model->rowCount(), 3);
    EXPECT_EQ(m_view->currentIndex().data().toString(), QStringLiteral("Beta"));
    EXPECT_EQ(stored(), (QStringList{"Alfa", "Beta", "Gama"}));

    // Typed into and left with a click on another row: a fourth record,
    // the others as they were.
    click(*m_navigator, B::Insert);
    typeIntoCell(QStringLiteral("Novy"));
    clickRow(0);
    EXPECT_EQ(stored(), (QStringList{"Alfa", "Beta", "Gama", "Novy"}));
    EXPECT_EQ(m_view->currentIndex().data().toString(), QStringLiteral("Alfa"));
    EXPECT_TRUE(m_refusals.isEmpty());
}

TEST_F(GridNavigatorTest, ARefusedRowKeepsTheUserOnItUntilCancelled)
{
    addRows({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    m_model->setRequired(QStringLiteral("name"), QStringLiteral("Vyplňte meno."));
    clickRow(0);
    click(*m_navigator, B::Edit);
    // An empty string only selects the cell's text; the Backspace below clears it, so the name
    // becomes empty and the required rule fires.
    typeIntoCell(QString());
    QTest::keyClick(cellEditor(*m_view), Qt::Key_Backspace);
    clickRow(1);
    EXPECT_EQ(m_refusals, QStringList{QStringLiteral("Vyplňte meno.")});
    EXPECT_EQ(m_view->currentIndex().row(), 0);
    EXPECT_EQ(stored(), (QStringList{"Alfa", "Beta"}));
    // A double click on another row opens no editor there: the typing would
    // go into a row the user is not on.
    const QPoint onBeta = m_view->visualRect(m_model->index(1, 1)).center();
    // Press, release, press, double click, release is the event sequence of a real double click,
    // so the view sees the same events a user makes.
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, onBeta);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, onBeta);
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, onBeta);
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, onBeta);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, onBeta);
    EXPECT_EQ(cellEditor(*m_view), nullptr);
    EXPECT_EQ(m_view->currentIndex().row(), 0);
    // Cancel shows what the file holds again, and the user may move on.
    click(*m_navigator, B::Cancel);
    EXPECT_EQ(m_model->index(0, 1).data().toString(), QStringLiteral("Alfa"));
    clickRow(1);
    EXPECT_EQ(m_view->currentIndex().row(), 1);
}

// A model that reads its rows again after every store sorts the stored row
// anew: the grid still goes to the row clicked, or stays on the one posted.
TEST_F(GridNavigatorTest, AStoreThatReadsTheRowsAgainKeepsTheRowTheUserIsOn)
{
    // With manual submit, each store reads the rows again and sorts them by name.
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    addRows({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")});
    clickRow(0);
    click(*m_navigator, B::Edit);
    typeIntoCell(QStringLiteral("Zeta"));
    // Trace: rows are Alfa, Beta, Gama. Alfa becomes Zeta and the click on Gama stores it. The
    // re-sorted rows are Beta, Gama, Zeta, so Gama, the clicked row, is now at row 1.
    clickRow(2);
    EXPECT_EQ(stored(), (QStringList{"Zeta", "Beta", "Gama"}));
    EXPECT_EQ(m_view->currentIndex(), m_model->index(1, 1));
    EXPECT_EQ(m_view->currentIndex().data().toString(), QStringLiteral("Gama"));

    click(*m_navigator, B::Edit);
    typeIntoCell(QStringLiteral("Aaa"));
    click(*m_navigator, B::Post);
    EXPECT_EQ(stored(), (QStringList{"Zeta", "Beta", "Aaa"}));
    // Gama becomes Aaa and Post re-sorts the rows to Aaa, Beta, Zeta, so the posted row is now row
    // 0.
    EXPECT_EQ(m_view->currentIndex(), m_model->index(0, 1));
    EXPECT_EQ(m_view->currentIndex().data().toString(), QStringLiteral("Aaa"));
}

TEST_F(GridNavigatorTest, DeleteAsksAndRemovesTheCurrentRowOnly)
{
    addRows({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")});
    clickRow(1);
    dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Cancel);
    click(*m_navigator, B::Delete);
    EXPECT_EQ(stored(), (QStringList{"Alfa", "Beta", "Gama"}));
    dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Ok);
    click(*m_navigator, B::Delete);
    EXPECT_EQ(stored(), (QStringList{"Alfa", "Gama"}));
    // With Beta gone, Gama moves up into row 1, and the current row stays at that index.
    EXPECT_EQ(m_view->currentIndex().data().toString(), QStringLiteral("Gama"));

    // An unstored new row goes without touching the file.
    click(*m_navigator, B::Insert);
    typeIntoCell(QStringLiteral("Novy"));
    dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Ok);
    click(*m_navigator, B::Delete);
    // The new row is removed from the model without a write, leaving the two stored rows.
    EXPECT_EQ(m_model->rowCount(), 2);
    EXPECT_EQ(stored(), (QStringList{"Alfa", "Gama"}));
}

TEST_F(GridNavigatorTest, MovingButtonsAndRefreshFollowTheRows)
{
    addRows({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")});
    click(*m_navigator, B::Last);
    EXPECT_EQ(m_view->currentIndex().row(), 2);
    click(*m_navigator, B::Prior);
    EXPECT_EQ(m_view->currentIndex().row(), 1);
    click(*m_navigator, B::First);
    EXPECT_EQ(m_view->currentIndex().row(), 0);
    // First must land on a visible column, not on the hidden key.
    EXPECT_FALSE(m_view->isColumnHidden(m_view->currentIndex().column()));

    // The row is written behind the model's back; only Refresh shows it, sorted by name ahead of
    // Alfa.
    QSqlQuery(m_db).exec(QStringLiteral("INSERT INTO t (name) VALUES ('Aaa')"));
    click(*m_navigator, B::Refresh);
    EXPECT_EQ(m_model->rowCount(), 4);
    EXPECT_EQ(m_model->index(0, 1).data().toString(), QStringLiteral("Aaa"));
}

} // namespace
