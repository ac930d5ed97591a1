/*
 * Checks that the register's list index IX_FAKTURY_DAT_VZNIK is added where it is missing.
 * listPlan asks SQLite how it would run the list query sorted by issue date; a "TEMP B-TREE" step
 * means it sorts without an index. olderRegister makes a register and drops that index, as an
 * older file would have it. One test starts the windows on such a file and checks that the plan
 * now uses the index. The other shows that tryEnsureListIndex returns false and leaves the file's
 * bytes unchanged on a read-only connection. It also shows the call returns true on a writable
 * one, twice in a row.
 */
#include "records/register/TfFaktury.h"
#include "records/database.h"
#include "records/register/register.h"
#include "records/register/registerlistindex.h"
#include "records/register/registerschema.h"
#include "tests/support/apptest.h"
#include "tests/support/windows.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <optional>

namespace {

// How SQLite means to run the register window's first list on db.
QString listPlan(const QSqlDatabase &db)
{
    // EXPLAIN QUERY PLAN gives one row per step, and its fourth column holds the step's text.
    QSqlQuery query = database::exec(
        db, QStringLiteral("EXPLAIN QUERY PLAN SELECT ID_FAKTURY, DOKLAD, DAT_VZNIK FROM FAKTURY ORDER BY ")
                + invoiceregister::orderBy(invoiceregister::SortOrder::IssueDate));
    QStringList steps;
    while (query.next())
        steps << query.value(3).toString();
    return steps.join(QStringLiteral("; "));
}

class RegisterListIndex : public AppTest
{
protected:
    // A register as an earlier version left it: no index for the list.
    QString olderRegister()
    {
        const QString path = tempPath(QStringLiteral("faktúry.db"));
        database::Connection maker(QStringLiteral("maker"));
        maker.open(path, database::Connection::Mode::Create);
        invoiceregister::createTables(maker.db(), QDate(2026, 3, 14));
        // IF EXISTS keeps the drop from failing whether or not createTables made the index.
        database::exec(maker.db(), QStringLiteral("DROP INDEX IF EXISTS IX_FAKTURY_DAT_VZNIK"));
        // This checks the starting point: without the index, the list sorts in a temporary tree.
        EXPECT_TRUE(listPlan(maker.db()).contains(QStringLiteral("TEMP B-TREE"))) << listPlan(maker.db()).toStdString();
        return path;
    }
};

TEST_F(RegisterListIndex, OpeningTheRegisterAddsTheIndexItsListIsReadBy)
{
    writeSupplierName();
    // faktury.ini names the older file, so the windows open it at start.
    database::writePathFile(QStringLiteral("faktury.ini"), olderRegister());
    StartupWindows windows;

    ASSERT_TRUE(fFaktury->connection().isOpen());
    const QString plan = listPlan(fFaktury->connection().db());
    EXPECT_TRUE(plan.contains(QStringLiteral("IX_FAKTURY_DAT_VZNIK"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << plan.toStdString();
}

TEST_F(RegisterListIndex, AFileThatCannotBeWrittenIsLeftAsItIs)
{
    const QString path = olderRegister();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        // A plain QSQLITE connection opened read-only, so any attempt to add the index fails. The
        // inner block closes the handle before removeDatabase, which Qt expects once no copy of
        // the connection is left.
        QSqlDatabase readOnly = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read-only"));
        readOnly.setDatabaseName(path);
        readOnly.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(readOnly.open());
        EXPECT_FALSE(invoiceregister::tryEnsureListIndex(readOnly));
        EXPECT_TRUE(listPlan(readOnly).contains(QStringLiteral("TEMP B-TREE")));
        readOnly.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("read-only"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The failed attempt left the file byte for byte as it was.
    EXPECT_EQ(file.readAll(), before);
    file.close();

    // Writable, it gets the index; asked again, nothing changes and all is well.
    database::Connection writer(QStringLiteral("writer"));
    writer.open(path);
    EXPECT_TRUE(invoiceregister::tryEnsureListIndex(writer.db()));
    // A second call on a file that already has the index still returns true.
    EXPECT_TRUE(invoiceregister::tryEnsureListIndex(writer.db()));
    EXPECT_FALSE(listPlan(writer.db()).contains(QStringLiteral("TEMP B-TREE")));
}

} // namespace
