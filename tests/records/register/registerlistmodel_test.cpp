// The register window's list on files another tool wrote: order values of
// any storage class, texts that are not UTF-8, texts of many megabytes.

#include "records/register/registerlistmodel.h"

#include "records/database.h"
#include "records/register/register.h"
#include "records/register/registerlistindex.h"
#include "records/register/registerschema.h"
#include "tests/records/register/registerfixture.h"
#include "tests/records/register/registertables.h"
#include "tests/support/apptest.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>

namespace {

using invoiceregister::SortOrder;

const SortOrder kOrders[] = {SortOrder::IssueDate, SortOrder::Number,   SortOrder::DueDate,
                             SortOrder::Customer,  SortOrder::City,     SortOrder::AmountDue};

QStringList listColumns()
{
    return {QStringLiteral("ID_FAKTURY"), QStringLiteral("DOKLAD"),   QStringLiteral("ZALOHOVA"),
            QStringLiteral("DAT_VZNIK"),  QStringLiteral("DAT_SPLATNOST"), QStringLiteral("PLATBA"),
            QStringLiteral("Meno_odb"),   QStringLiteral("Mesto_odb"), QStringLiteral("Uhrada"),
            QStringLiteral("DPH"),        QStringLiteral("DATUM_UHRADY")};
}

class RegisterListModelTest : public AppTest
{
protected:
    static constexpr int kRows = 300;

    // A register of kRows invoices with ordinary values (repeated ones, empty
    // texts and NULLs among them), its FAKTURY table declared with the
    // replacements given, then changed by the statements given, with the
    // indexes the register window adds.
    void makeRegister(const QList<std::pair<QString, QString>> &declarations, const QStringList &changes)
    {
        m_path = tempPath(QStringLiteral("register%1.db").arg(++m_files));
        m_connection.close();
        m_connection.open(m_path, database::Connection::Mode::Create);
        QStringList statements = registertables::kCreateStatements;
        for (const auto &[from, to] : declarations)
            statements[0].replace(from, to);
        for (const QString &statement : std::as_const(statements))
            database::exec(db(), statement);
        database::Transaction transaction(db());
        const QStringList cities = {QStringLiteral("Žilina"), QStringLiteral("Košice"), QString(),
                                    QStringLiteral("Bratislava"), QStringLiteral("Zvolen")};
        for (int i = 0; i < kRows; ++i) {
            const QDate issued = QDate(2026, 1, 1).addDays(i % 50);
            database::exec(
                db(),
                QStringLiteral("INSERT INTO FAKTURY (DOKLAD, DAT_VZNIK, DAT_SPLATNOST, Meno_odb, Mesto_odb, Uhrada) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {QString::number((i * 37) % 120), i % 31 == 0 ? QVariant() : QVariant(issued.toString(Qt::ISODate)),
                 issued.addDays(i % 7 + 14).toString(Qt::ISODate),
                 i % 23 == 0   ? QVariant()
                 : i % 29 == 0 ? QVariant(QStringLiteral(""))
                               : QVariant(QStringLiteral("Odberateľ %1").arg(i % 40)),
                 cities[i % cities.size()].isNull() ? QVariant() : QVariant(cities[i % cities.size()]),
                 (i % 90) * 12.5});
        }
        for (const QString &change : changes)
            database::exec(db(), change);
        transaction.commit();
        invoiceregister::tryEnsureIndexes(db());
        invoiceregister::tryEnsureListIndex(db());
    }

    QSqlDatabase db() const { return m_connection.db(); }

    // The keys in SQLite's own order of the column, then the key.
    QList<qint64> ordered(const QString &column) const { return keysInOrderOf(db(), column); }

    // Reads the list's rows in the order given, from a list standing on the
    // invoice at place kept (-1: none), and says where the first row differs
    // from expected; empty when none does.
    QString mismatch(const QString &column, const QList<qint64> &expected, int kept, const QList<int> &rows) const
    {
        RegisterListModel list(QStringLiteral("FAKTURY"), listColumns());
        const int found = list.select(db(), column, kept < 0 ? 0 : expected[kept]);
        if (found != kept)
            return QStringLiteral("stands on row %1, not %2").arg(found).arg(kept);
        if (list.rowCount() != expected.size())
            return QStringLiteral("%1 rows").arg(list.rowCount());
        for (const int r : rows) {
            if (list.key(r) != expected[r] || list.index(r, 0).data().toLongLong() != expected[r])
                return QStringLiteral("row %1 has key %2, not %3").arg(r).arg(list.key(r)).arg(expected[r]);
        }
        return {};
    }

    QString m_path;
    int m_files = 0;
    database::Connection m_connection{QStringLiteral("list-model-test")};
};

TEST_F(RegisterListModelTest, EveryInvoiceShowsOnceInTheStoredOrderWhateverItsValuesHold)
{
    const QString untypedNumber = QStringLiteral("[DOKLAD] VARCHAR(12)");
    // 150 characters alike, then a number that sorts against the key.
    const QString longName = QStringLiteral("replace(hex(zeroblob(75)), '0', 'N') || (%1 - ID_FAKTURY)").arg(kRows);
    struct Case
    {
        const char *name;
        QList<std::pair<QString, QString>> declarations;
        QStringList changes;
        QList<qint64> odd; // invoices the changes touch: the list also stands on each
    };
    const QList<Case> cases = {
        // Blobs sort last: a third of the rows hold them, so that an empty
        // one lies within the list's pages.
        {"an empty blob among due dates",
         {},
         {QStringLiteral("UPDATE FAKTURY SET DAT_SPLATNOST = CAST(DAT_SPLATNOST AS BLOB) WHERE ID_FAKTURY > 200"),
          QStringLiteral("UPDATE FAKTURY SET DAT_SPLATNOST = x'' WHERE ID_FAKTURY = 150")},
         {150}},
        {"blobs, empty and not, in every order column",
         {},
         {QStringLiteral("UPDATE FAKTURY SET DOKLAD = CAST(DOKLAD AS BLOB), DAT_VZNIK = CAST(DAT_VZNIK AS BLOB), "
                         "DAT_SPLATNOST = CAST(DAT_SPLATNOST AS BLOB), Meno_odb = CAST(Meno_odb AS BLOB), "
                         "Mesto_odb = CAST(Mesto_odb AS BLOB), Uhrada = CAST(Uhrada AS BLOB) WHERE ID_FAKTURY > 200"),
          QStringLiteral("UPDATE FAKTURY SET DOKLAD = x'', DAT_VZNIK = x'', DAT_SPLATNOST = x'', Meno_odb = x'', "
                         "Mesto_odb = x'', Uhrada = x'' WHERE ID_FAKTURY IN (7, 150, 300)"),
          QStringLiteral("UPDATE FAKTURY SET DOKLAD = x'00ff', DAT_VZNIK = x'00', DAT_SPLATNOST = x'31', "
                         "Meno_odb = x'4f', Mesto_odb = x'00', Uhrada = x'00' WHERE ID_FAKTURY IN (80, 81)")},
         {7, 80, 81, 150, 300}},
        {"integers, reals, texts and blobs in a number column declared without a type",
         {{untypedNumber, QStringLiteral("[DOKLAD]")}},
         {QStringLiteral("UPDATE FAKTURY SET DOKLAD = 5 WHERE ID_FAKTURY IN (20, 250)"),
          QStringLiteral("UPDATE FAKTURY SET DOKLAD = '5' WHERE ID_FAKTURY = 21"),
          QStringLiteral("UPDATE FAKTURY SET DOKLAD = 5.0 WHERE ID_FAKTURY = 22"),
          QStringLiteral("UPDATE FAKTURY SET DOKLAD = 4.5 WHERE ID_FAKTURY = 23"),
          QStringLiteral("UPDATE FAKTURY SET DOKLAD = x'35' WHERE ID_FAKTURY = 24"),
          QStringLiteral("UPDATE FAKTURY SET DOKLAD = x'' WHERE ID_FAKTURY = 25")},
         {20, 21, 22, 23, 24, 25, 250}},
        {"texts that are not UTF-8",
         {},
         {QStringLiteral("UPDATE FAKTURY SET DOKLAD = CAST(x'c3' AS TEXT), Meno_odb = CAST(x'c3' AS TEXT), "
                         "Mesto_odb = CAST(x'ff' AS TEXT) WHERE ID_FAKTURY IN (100, 200)"),
          QStringLiteral("UPDATE FAKTURY SET DOKLAD = CAST(x'80' AS TEXT), Meno_odb = CAST(x'4fc328' AS TEXT), "
                         "Mesto_odb = CAST(x'c328' AS TEXT) WHERE ID_FAKTURY = 101")},
         {100, 101, 200}},
        {"numbers among dates and texts among amounts",
         {},
         {QStringLiteral("UPDATE FAKTURY SET DAT_VZNIK = 20260314, DAT_SPLATNOST = 2026.5, Uhrada = '12,50' "
                         "WHERE ID_FAKTURY IN (30, 230)"),
          QStringLiteral("UPDATE FAKTURY SET Uhrada = 1 WHERE ID_FAKTURY = 31"),
          QStringLiteral("UPDATE FAKTURY SET Uhrada = 1.0 WHERE ID_FAKTURY = 32")},
         {30, 31, 32, 230}},
        {"long texts alike in more than the length read",
         {},
         {QStringLiteral("UPDATE FAKTURY SET Meno_odb = %1, Mesto_odb = %1, DOKLAD = 'F-2026-0000000' || ID_FAKTURY % 7 "
                         "WHERE ID_FAKTURY BETWEEN 60 AND 220").arg(longName)},
         {60, 140, 220}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeRegister(c.declarations, c.changes);
        for (const SortOrder order : kOrders) {
            const QString column = invoiceregister::sortColumn(order);
            SCOPED_TRACE(column.toStdString());
            const QList<qint64> expected = ordered(column);
            ASSERT_EQ(expected.size(), kRows);
            QList<int> kept = {-1, 0, kRows / 2, kRows - 1};
            for (const qint64 id : c.odd)
                kept << int(expected.indexOf(id));
            QList<int> down;
            QList<int> up;
            for (int r = 0; r < kRows; ++r) {
                down << r;
                up.prepend(r);
            }
            for (const int k : std::as_const(kept)) {
                // Outward from the row it stands on, then both ends.
                QList<int> around;
                const int from = k < 0 ? kRows / 2 : k;
                for (int step = 0; step < kRows; ++step)
                    for (const int r : {from + step, from - step})
                        if (r >= 0 && r < kRows)
                            around << r;
                for (const QList<int> *rows : {&down, &up, &around})
                    ASSERT_EQ(mismatch(column, expected, k, *rows), QString()) << "standing on row " << k;
            }
        }
    }
}

TEST_F(RegisterListModelTest, TextsOfManyMegabytesAreReadCutAndTheirInvoiceStillShows)
{
    // Texts and a blob of 3 MiB, much as another tool could write them.
    makeRegister({}, {QStringLiteral("UPDATE FAKTURY SET DOKLAD = 'F' || hex(zeroblob(1572864)), "
                                     "Meno_odb = 'Odberateľ ' || hex(zeroblob(1572864)), "
                                     "Mesto_odb = zeroblob(3145728), "
                                     "Uhrada = 'x' || hex(zeroblob(1572864)) WHERE ID_FAKTURY = 120")});
    const QStringList columns = listColumns();
    const struct
    {
        QString column;
        int length;
        QVariant start;
    } texts[] = {
        // In bytes: four for each declared character.
        {QStringLiteral("DOKLAD"), 48, QStringLiteral("F00000000000")},
        {QStringLiteral("Meno_odb"), 400, QStringLiteral("Odberateľ 00000")},
        {QStringLiteral("Mesto_odb"), 80, QByteArray(80, '\0')},
        // An amount has no declared length; a text there is cut all the same.
        {QStringLiteral("Uhrada"), 64, QStringLiteral("x00000")},
    };
    for (const SortOrder order : kOrders) {
        const QString column = invoiceregister::sortColumn(order);
        SCOPED_TRACE(column.toStdString());
        const QList<qint64> expected = ordered(column);
        RegisterListModel list(QStringLiteral("FAKTURY"), columns);
        const int row = list.select(db(), column, 120);
        ASSERT_EQ(row, expected.indexOf(120));
        EXPECT_EQ(list.key(row), 120);
        for (const auto &text : texts) {
            const QVariant shown = list.index(row, int(columns.indexOf(text.column))).data();
            const qsizetype size = shown.typeId() == QMetaType::QByteArray ? shown.toByteArray().size()
                                                                           : shown.toString().toUtf8().size();
            EXPECT_LE(size, text.length) << text.column.toStdString();
            EXPECT_TRUE(text.start.typeId() == QMetaType::QByteArray
                            ? shown.toByteArray() == text.start.toByteArray()
                            : shown.toString().startsWith(text.start.toString()))
                << text.column.toStdString();
        }
        // The other invoices show their values whole, in their places.
        for (int r = 0; r < kRows; ++r)
            ASSERT_EQ(list.key(r), expected[r]) << "row " << r;
        const int other = int(expected.indexOf(122));
        EXPECT_EQ(list.index(other, int(columns.indexOf(QStringLiteral("Meno_odb")))).data().toString(),
                  QStringLiteral("Odberateľ 1"));
    }
}

TEST_F(RegisterListModelTest, APageReadAfterAnotherCopyRemovedTheRowItStartsFromShowsTheRowsStored)
{
    makeRegister({}, {});
    const QString column = invoiceregister::sortColumn(SortOrder::Customer);
    QList<qint64> expected = ordered(column);
    RegisterListModel list(QStringLiteral("FAKTURY"), listColumns());
    ASSERT_EQ(list.select(db(), column, expected[150]), 150);
    // The page of rows 128 .. 191 is read; then another copy removes its
    // first row, from which the page above it would be read.
    ASSERT_EQ(list.key(150), expected[150]);
    database::Connection another(QStringLiteral("another-copy"));
    another.open(m_path);
    database::exec(another.db(), QStringLiteral("DELETE FROM FAKTURY WHERE ID_FAKTURY = ?"), {expected[128]});
    for (int r = 127; r >= 64; --r)
        ASSERT_EQ(list.key(r), expected[r]) << "row " << r;
}

// The user scrolls through 1000 invoices by issue date while another copy
// of the program moves the invoice a page is read from: the next pages go
// on from the place the list showed it at, so every other invoice shows
// once, in its place.
TEST_F(RegisterListModelTest, AnInvoiceAnotherCopyMovesWhereTheNextPageStartsMovesNoOtherRow)
{
    constexpr int kInvoices = 1000;
    const struct
    {
        const char *what;
        bool down;     // reading from the top, else from the bottom
        int boundary;  // the row the next page is read from
        int days;      // how far the other copy moves its invoice
    } cases[] = {
        {"down, moved later", true, 319, 600},
        {"down, moved earlier", true, 639, -600},
        {"up, moved later", false, 320, 600},
        {"up, moved earlier", false, 640, -600},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_path = tempPath(QStringLiteral("register%1.db").arg(++m_files));
        m_connection.close();
        createRegisterFile(m_path);
        m_connection.open(m_path);
        {
            database::Transaction transaction(db());
            for (int i = 0; i < kInvoices; ++i)
                database::exec(db(), QStringLiteral("INSERT INTO FAKTURY (DOKLAD, DAT_VZNIK) VALUES (?, ?)"),
                               {QString::number(i + 1), QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate)});
            transaction.commit();
        }
        invoiceregister::tryEnsureListIndex(db());
        const QString column = invoiceregister::sortColumn(SortOrder::IssueDate);
        const QList<qint64> stored = ordered(column);

        RegisterListModel list(QStringLiteral("FAKTURY"), listColumns());
        ASSERT_EQ(list.select(db(), column), -1);
        ASSERT_EQ(list.rowCount(), kInvoices);
        QList<int> rows;
        for (int r = 0; r < kInvoices; ++r)
            if (c.down)
                rows.append(r);
            else
                rows.prepend(r);
        QHash<qint64, int> shown;
        for (const int r : std::as_const(rows)) {
            ++shown[list.key(r)];
            EXPECT_EQ(list.index(r, 1).data().toLongLong(), list.key(r)) << "row " << r;
            if (r == c.boundary) {
                // Its page is read; the next one starts from it.
                database::Connection another(QStringLiteral("another-copy"));
                another.open(m_path);
                database::exec(another.db(),
                               QStringLiteral("UPDATE FAKTURY SET DAT_VZNIK = date(DAT_VZNIK, ? || ' days') "
                                              "WHERE ID_FAKTURY = ?"),
                               {c.days, stored[r]});
            }
        }
        const qint64 moved = stored[c.boundary];
        EXPECT_GE(shown.value(moved), 1);
        EXPECT_LE(shown.value(moved), 2);
        for (const qint64 id : stored) {
            if (id != moved) {
                ASSERT_EQ(shown.value(id), 1) << "invoice " << id;
            }
        }
    }
}

} // namespace
