// The record windows read every stored text cut to the bytes its column
// holds (64 where it declares none) and before a NUL: a text another tool
// stored far beyond its column, or with a NUL inside, shows cut, is never
// written back cut, and is not picked into the invoice; a text that fits
// reads back whole. Columns another tool added are read cut as well, under
// their own names whatever those hold.

#include "editor/TfUdaje.h"
#include "platform/datanavigator.h"
#include "platform/errors.h"
#include "platform/recordtablemodel.h"
#include "records/columnlengths.h"
#include "records/customers/TfZoznam.h"
#include "records/customers/customerlist.h"
#include "records/register/TfFaktury.h"
#include "records/register/overviewmodel.h"
#include "records/register/storedinvoicepage.h"
#include "records/stock/TfPolozky.h"
#include "records/stock/stock.h"
#include "records/stock/stockdatabase.h"
#include "records/stock/stockmodels.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/windows.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

using dialogs::Button;

// Two mebibytes of characters, each two bytes in the file.
const QString kHuge(2 << 20, QChar(0x17E)); // ž
// Two mebibytes of letters at two bytes each: 2 × 2097152 = 4194304 bytes.
const QString kHugeLength = QStringLiteral("4194304"); // in bytes
// A text another tool stored with a NUL inside: SQLite's text functions stop
// at it.
const QString kWithNul = QStringLiteral("Skrutky") + QChar(0) + QStringLiteral("M8x40");
// The end of every NUL refusal, following the field label.
const QString kRefusedNul = QStringLiteral("obsahuje neplatný znak (s kódom 0).");

// kHuge as a column of this many bytes reads it: two bytes a letter.
QString cut(int bytes)
{
    // For 120 bytes, which a 30-character column holds, this gives the first 60 letters.
    return kHuge.left(bytes / 2);
}
// A column of n declared characters holds four bytes for each.
constexpr int held(int characters)
{
    return characters * columnlengths::kBytesPerCharacter;
}
// The end of the refusal of kHuge in a column of n declared characters.
QString refusedHuge(int characters)
{
    // For a 50-character column the text ends with "4194304 bajtov, pojme ich najviac 200 (…)".
    return kHugeLength + QStringLiteral(" bajtov, pojme ich najviac %1 (písmeno s diakritikou zaberá viac ako jeden bajt).")
                             .arg(held(characters));
}

// A Slovak text of exactly n characters, with letters of two bytes.
QString exact(int n)
{
    // Repeating the sentence leaves room for long cuts. A text of n such letters takes at most 2n
    // bytes, so it fits a column of n characters.
    return QStringLiteral("Ľúbostná ťava Ôňa žije v Čiernom Balogu. ").repeated(20).left(n);
}

using CutSelectList = AppTest;

// Each text is read cut to the bytes its column holds and before a NUL; the
// measure refuses exactly the texts the cut changes.
TEST_F(CutSelectList, TextsThatFitReadBackWholeOthersCutAndRefused)
{
    database::Connection connection(QStringLiteral("cutselect"));
    connection.open(tempPath(QStringLiteral("t.db")), database::Connection::Mode::Create);
    // Meno holds 2 × 4 = 8 bytes and Kod 3 × 4 = 12. Cena declares no text length. The constraint
    // after Kod's type checks that the parsing reads past it.
    const QString create = QStringLiteral("CREATE TABLE [T] ([ID] INTEGER PRIMARY KEY,\n[Meno] CHAR(2),\n[Cena] DECIMAL(10, 2),\n"
                                          "[Kod] VARCHAR(3) CONSTRAINT [FK_T] REFERENCES [T]([ID]));");
    database::exec(connection.db(), create);
    EXPECT_EQ(columnlengths::columnsOf(create), (QStringList{"ID", "Meno", "Cena", "Kod"}));
    const columnlengths::Lengths lengths = columnlengths::fromStatement(create);
    // The lookup ignores case: "meno" finds Meno.
    EXPECT_EQ(columnlengths::of(lengths, QStringLiteral("meno")), 8);

    const QString wide = QString::fromUcs4(U"\U0001D400"); // four bytes
    const QString tooLong = QStringLiteral("pole „Meno“ má %1 bajtov, pojme ich najviac 8");
    const QString nul = QStringLiteral("pole „Meno“ obsahuje neplatný znak (s kódom 0).");
    // Worked cases: "abcdefgž" is 9 bytes, and the cut at 8 splits ž into one substitute letter.
    // "Skrutky\0M8" is 10 bytes and is refused for length, while "Skr\0M8" at 6 bytes is refused
    // for the NUL. The length is therefore measured past the NUL and is reported first.
    const struct {
        QVariant meno;
        QVariant read;  // whole letters read
        bool split;     // and one letter the cut split, shown as another
        QString refusal; // empty: taken
    } cases[] = {
        {QStringLiteral("Ťažký"), QStringLiteral("Ťažký"), false, {}}, // 8 bytes
        {wide + wide, wide + wide, false, {}},
        {QStringLiteral("Žltý kôň"), QStringLiteral("Žltý k"), false, tooLong.arg(12)},
        {QStringLiteral("abcdefgž"), QStringLiteral("abcdefg"), true, tooLong.arg(9)},
        {QStringLiteral("abcdef€"), QStringLiteral("abcdef"), true, tooLong.arg(9)},
        {QStringLiteral("abcde") + wide, QStringLiteral("abcde"), true, tooLong.arg(9)},
        {kHuge, cut(8), false, tooLong.arg(kHugeLength)},
        {QStringLiteral("Skrutky") + QChar(0) + QStringLiteral("M8"), QStringLiteral("Skrutky"), false, tooLong.arg(10)},
        {QStringLiteral("Skr") + QChar(0) + QStringLiteral("M8"), QStringLiteral("Skr"), false, nul},
        {QStringLiteral("ab") + QChar(0), QStringLiteral("ab"), false, nul},
        {QByteArray("\0\1\2\3\4\5\6\7\10\11", 10), QByteArray("\0\1\2\3\4\5\6\7", 8), false, tooLong.arg(10)},
        {QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<QString>()), false, {}},
        {QStringLiteral(""), QStringLiteral(""), false, {}},
    };
    // All cases are inserted first, so their ids 1, 2, … follow case order, which the id counter
    // in the read loop matches.
    for (const auto &c : cases)
        database::exec(connection.db(), QStringLiteral("INSERT INTO T (Meno, Cena, Kod) VALUES (?, 12.5, 'Ôň')"), {c.meno});
    // The extra last row holds a Cena written as text and a Kod of 13 letters, one over Kod's 12
    // bytes.
    database::exec(connection.db(), QStringLiteral("INSERT INTO T (Meno, Cena, Kod) VALUES ('x', '12,50 €', ?)"),
                   {QString(13, QLatin1Char('k'))});

    // The 4 is the limit for a column without a declared length. It cuts "12,50 €" to "12,5"
    // below.
    QSqlQuery rows = database::exec(connection.db(), QStringLiteral("SELECT %1 FROM T ORDER BY ID")
                                                         .arg(columnlengths::cutSelectList(lengths, columnlengths::columnsOf(create), 4)));
    qint64 id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(++id);
        ASSERT_TRUE(rows.next());
        const QSqlRecord row = rows.record();
        const QVariant read = row.value(QStringLiteral("Meno"));
        // The type is compared on its own, so a blob must come back as a blob and a null as a
        // null.
        EXPECT_EQ(read.typeId(), c.read.typeId());
        if (c.split) {
            EXPECT_TRUE(read.toString().startsWith(c.read.toString())) << read.toString().toStdString();
            EXPECT_EQ(read.toString().size(), c.read.toString().size() + 1);
        } else {
            EXPECT_EQ(read, c.read);
        }
        EXPECT_EQ(row.value(QStringLiteral("Cena")).toDouble(), 12.5);
        EXPECT_EQ(row.value(QStringLiteral("Kod")).toString(), QStringLiteral("Ôň"));
        QString refusal;
        try {
            // The tail after FROM carries its own placeholder, bound to id, so each row is
            // measured by itself.
            columnlengths::requireStored(connection.db(), columnlabels::Table::Zoznam, lengths, {QStringLiteral("Meno")},
                                         QStringLiteral("T WHERE ID = ?"), {id}, QStringLiteral("Nedá sa"));
        } catch (const ConversionError &error) {
            refusal = error.message();
        }
        if (c.refusal.isEmpty())
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("Nedá sa: ") + c.refusal)) << refusal.toStdString();
    }
    // A column that declares no length is cut to the limit given for it.
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(2).toString(), QStringLiteral("12,5"));
    // Kod holds 12 bytes, so 12 of the 13 letters remain.
    EXPECT_EQ(rows.value(3).toString(), QString(12, QLatin1Char('k')));
}

// A name is never read as a marker of arg() or a placeholder, whatever it
// holds.
TEST_F(CutSelectList, ColumnsNamedWithMarkersAndPlaceholdersAreReadUnderTheirNames)
{
    database::Connection connection(QStringLiteral("cutselect"));
    connection.open(tempPath(QStringLiteral("t.db")), database::Connection::Mode::Create);
    // Each name holds something that arg() or a driver could take for a marker or a placeholder.
    const QStringList names{QStringLiteral("Pozn%1"), QStringLiteral("a%2b"), QStringLiteral("Je?"),
                            QStringLiteral(":meno"), QStringLiteral("@x"), QStringLiteral("$y")};
    QStringList definitions;
    for (const QString &name : names)
        definitions << columnlengths::quoted(name) + QStringLiteral(" TEXT");
    database::exec(connection.db(), QStringLiteral("CREATE TABLE T (%1)").arg(definitions.join(QStringLiteral(", "))));
    QStringList values;
    for (qsizetype i = 0; i < names.size(); ++i)
        values << QStringLiteral("'hodnota %1'").arg(i);
    database::exec(connection.db(), QStringLiteral("INSERT INTO T VALUES (%1)").arg(values.join(QStringLiteral(", "))));

    // The statement binds its own placeholder to 1, so the select list must add no placeholder of
    // its own. No lengths are given, so every column is cut to 64 bytes, which "hodnota n" fits.
    QSqlQuery row = database::exec(
        connection.db(),
        QStringLiteral("SELECT %1 FROM T WHERE ? = 1").arg(columnlengths::cutSelectList({}, names, 64)), {1});
    ASSERT_TRUE(row.next());
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // The fields must come back under the names as given, not under the expressions that cut
        // them.
        EXPECT_EQ(row.record().fieldName(int(i)), names[i]);
        EXPECT_EQ(row.value(int(i)).toString(), QStringLiteral("hodnota %1").arg(i));
    }
}

class StoredTextReads : public WindowsTest
{
protected:
    StoredTextReads()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    // Matches the tooltip exactly, and the first match wins.
    static QToolButton *navigatorButton(QWidget *navigator, const QString &hint)
    {
        for (QToolButton *button : navigator->findChildren<QToolButton *>())
            if (button->toolTip() == hint)
                return button;
        ADD_FAILURE() << "no navigator button " << hint.toStdString();
        return nullptr;
    }
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        // Selecting everything before typing replaces the whole text instead of inserting into it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Opens the grid's editor on the cell and types text over its value.
    static void typeIntoCell(QTableView *grid, const QModelIndex &cell, const QString &text)
    {
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        QList<QLineEdit *> editors = grid->viewport()->findChildren<QLineEdit *>();
        // Only visible editors count, and exactly one must be open on the cell.
        editors.removeIf([](const QLineEdit *editor) { return !editor->isVisible(); });
        ASSERT_EQ(editors.size(), 1);
        QLineEdit *editor = editors.first();
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    static void clickCell(QTableView *grid, const QModelIndex &cell)
    {
        // Scrolling first puts the cell's visual rect inside the viewport before the click.
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }
    // The most bytes a value of the column takes in the model: what the
    // statement brought into the program.
    static qsizetype mostBytes(const QAbstractItemModel &model, int column)
    {
        qsizetype most = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariant value = model.index(row, column).data(Qt::EditRole);
            // Blobs count their raw bytes; any other value counts its UTF-8 length.
            most = std::max(most, value.typeId() == QMetaType::QByteArray ? value.toByteArray().size()
                                                                          : value.toString().toUtf8().size());
        }
        return most;
    }
    // Every column of a model of table's rows holds no more than its column
    // does, or kUndeclaredLimit where it declares no length.
    static void expectEveryColumnCut(const QSqlQueryModel &model, const columnlengths::Lengths &lengths)
    {
        // A model without rows could otherwise pass every bound without reading anything.
        ASSERT_GT(model.rowCount(), 0);
        const QSqlRecord names = model.record();
        for (int column = 0; column < names.count(); ++column) {
            // 0 means the column declares no length.
            const int limit = columnlengths::of(lengths, names.fieldName(column));
            EXPECT_LE(mostBytes(model, column), limit > 0 ? limit : columnlengths::kUndeclaredLimit)
                << names.fieldName(column).toStdString();
        }
    }
};

// ---- The register window and the page of a stored invoice ---------------

class RegisterTexts : public StoredTextReads
{
protected:
    void SetUp() override
    {
        StoredTextReads::SetUp();
        const QString path = createRegisterFile(tempPath(QStringLiteral("faktúry.db")));
        database::Connection maker(QStringLiteral("maker"));
        maker.open(path);
        // Inserts an issued invoice for Alfa with one item of quantity 1, and returns its id as
        // the largest key.
        const auto add = [&](const QString &number, const QString &date, const QString &street, const QString &code,
                             const QString &name, const QString &unit) {
            database::exec(maker.db(),
                           QStringLiteral("INSERT INTO FAKTURY (DOKLAD, DAT_VZNIK, Meno_odb, Ulica_odb, Vystavena) "
                                          "VALUES (?, ?, 'Alfa', ?, 1)"),
                           {number, date, street});
            const qint64 id = database::scalar(maker.db(), QStringLiteral("SELECT max(ID_FAKTURY) FROM FAKTURY")).toLongLong();
            database::exec(maker.db(), QStringLiteral("INSERT INTO Polozky (ID_Faktury, Kod, Nazov, MJ, Pocet) VALUES (?, ?, ?, ?, 1)"),
                           {id, code, name, unit});
            return id;
        };
        // Columns another tool added, named with what arg() takes for a
        // marker and a statement for a placeholder.
        for (const char *column : {"Pozn%1", ":meno", "Je?"})
            database::exec(maker.db(), QStringLiteral("ALTER TABLE FAKTURY ADD COLUMN ") + columnlengths::quoted(QLatin1String(column)));
        // Invoice 1 holds a huge street and a huge item name. Invoice 2 holds texts of exactly
        // their declared lengths, street 30, code 10, name 200 and unit 10, which must read back
        // whole.
        m_hugeId = add(QStringLiteral("1"), QStringLiteral("2026-01-10"), kHuge, QStringLiteral("A"), kHuge, QStringLiteral("ks"));
        m_normalId = add(QStringLiteral("2"), QStringLiteral("2026-01-20"), exact(30), exact(10), exact(200), exact(10));
        // A date, a discount or an added column declares no length; another
        // tool may still have put a long text there.
        database::exec(maker.db(),
                       QStringLiteral("UPDATE FAKTURY SET DAT_SPLATNOST = ?, \"Pozn%1\" = ?, Ico_odb = ? WHERE ID_FAKTURY = ?"),
                       {kHuge, kHuge, kWithNul, m_hugeId});
        // The item's discount declares no length, so it must come back cut to kUndeclaredLimit.
        database::exec(maker.db(), QStringLiteral("UPDATE Polozky SET ZLAVA = ? WHERE ID_Faktury = ?"), {kHuge, m_hugeId});
        // Values in the added columns of invoice 2, for the overview to read back.
        database::exec(maker.db(), QStringLiteral("UPDATE FAKTURY SET \":meno\" = 'm', \"Je?\" = 'j' WHERE ID_FAKTURY = ?"),
                       {m_normalId});
        database::writePathFile(QStringLiteral("faktury.ini"), path);
        // Writing the path file first makes the register open the prepared file.
        WindowsTest::start();
    }

    QVariant stored(const QString &sql, qint64 id = 0) const
    {
        // With id 0 the query binds the huge invoice's id.
        return database::scalar(fFaktury->connection().db(), sql, {id != 0 ? id : m_hugeId});
    }
    void showOverview()
    {
        fFaktury->showRegister();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fFaktury));
        // The check box must make pPrehlad visible before its fields are read.
        QTest::mouseClick(fFaktury->chbPrehlad, Qt::LeftButton);
        ASSERT_TRUE(fFaktury->pPrehlad->isVisible());
    }
    void clickInvoice(const QString &number)
    {
        QAbstractItemModel *list = fFaktury->dbgFaktury->model();
        for (int row = 0; row < list->rowCount(); ++row) {
            // Column 1 of the invoice list holds the invoice number.
            if (list->index(row, 1).data().toString() == number) {
                clickCell(fFaktury->dbgFaktury, list->index(row, 1));
                return;
            }
        }
        ADD_FAILURE() << "no invoice " << number.toStdString();
    }
    QString item(int column) const { return fFaktury->dbgPolozky->model()->index(0, column).data().toString(); }

    qint64 m_hugeId = 0;
    qint64 m_normalId = 0;
};

TEST_F(RegisterTexts, TheOverviewAndTheItemsShowTextsCutToTheirColumns)
{
    showOverview();

    clickInvoice(QStringLiteral("1"));
    // Ulica_odb declares 30 characters, so the street is cut to 120 bytes, 60 two-byte letters.
    EXPECT_EQ(fFaktury->DBEdit9->text(), cut(held(30)));
    EXPECT_LE(fFaktury->DBEdit3->text().toUtf8().size(), columnlengths::kUndeclaredLimit);
    EXPECT_EQ(item(1), cut(held(200)));

    clickInvoice(QStringLiteral("2"));
    EXPECT_EQ(fFaktury->DBEdit9->text(), exact(30));
    // Texts of exactly their lengths come back whole: code, name and unit, in item columns 0, 1
    // and 3.
    EXPECT_EQ(QStringList({item(0), item(1), item(3)}), QStringList({exact(10), exact(200), exact(10)}));
}

TEST_F(RegisterTexts, TheItemsGridReadsAColumnWithoutALengthCutEachTimeAnInvoiceIsShown)
{
    fFaktury->showRegister();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fFaktury));
    // The first invoice's items were read at start-up: shown again, they are
    // read anew.
    clickInvoice(QStringLiteral("2"));
    ASSERT_EQ(fFaktury->currentId(), m_normalId);
    clickInvoice(QStringLiteral("1"));
    ASSERT_EQ(fFaktury->currentId(), m_hugeId);
    const QAbstractItemModel &items = *fFaktury->dbgPolozky->model();
    ASSERT_EQ(items.rowCount(), 1);
    const int discount = 7; // "Zľava-%"
    EXPECT_LE(mostBytes(items, discount), columnlengths::kUndeclaredLimit);
    // The discount is cut to kUndeclaredLimit bytes, which is half as many two-byte letters.
    EXPECT_EQ(items.index(0, discount).data(Qt::EditRole).toString(), cut(columnlengths::kUndeclaredLimit));
}

TEST_F(RegisterTexts, ColumnsNamedWithMarkersLeaveTheOverviewReadableAndEditable)
{
    showOverview();
    clickInvoice(QStringLiteral("2"));
    EXPECT_EQ(fFaktury->DBEdit9->text(), exact(30));
    const auto *overview = fFaktury->findChild<OverviewModel *>();
    ASSERT_NE(overview, nullptr);
    ASSERT_EQ(overview->rowCount(), 1);
    EXPECT_EQ(overview->record(0).value(QStringLiteral(":meno")).toString(), QStringLiteral("m"));
    EXPECT_EQ(overview->record(0).value(QStringLiteral("Je?")).toString(), QStringLiteral("j"));

    // Saving an edit shows that the overview's update survives the odd column names.
    typeInto(fFaktury->DBEdit10, QStringLiteral("Zilina"));
    navigatorButton(fFaktury->dbnFaktury, QStringLiteral("Uložiť"))->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT Mesto_odb FROM FAKTURY WHERE ID_FAKTURY = ?"), m_normalId).toString(),
              QStringLiteral("Zilina"));

    clickInvoice(QStringLiteral("1"));
    EXPECT_EQ(fFaktury->DBEdit9->text(), cut(held(30)));
    // Pozn%1 on invoice 1 holds kHuge and must stay within the limit for undeclared columns.
    EXPECT_LE(mostBytes(*overview, overview->fieldIndex(QStringLiteral("Pozn%1"))), columnlengths::kUndeclaredLimit);
}

TEST_F(RegisterTexts, AnOverviewEditOfATextThatDoesNotFitIsRefusedAndTheOtherFieldsAreStored)
{
    showOverview();
    clickInvoice(QStringLiteral("1"));
    // Ico_odb holds kWithNul, shown cut before the NUL.
    EXPECT_EQ(fFaktury->DBEdit12->text(), QStringLiteral("Skrutky"));

    const struct {
        QLineEdit *edit;
        const char *column;
        QString stored;
        QString shown;
        QString why;
    } cases[] = {
        {fFaktury->DBEdit9, "Ulica_odb", kHuge, cut(held(30)), QStringLiteral("pole „Ulica odberateľa“ má ") + refusedHuge(30)},
        {fFaktury->DBEdit12, "Ico_odb", kWithNul, QStringLiteral("Skrutky"), QStringLiteral("pole „IČO odberateľa“ ") + kRefusedNul},
    };
    // Casting to a blob reads the exact stored bytes rather than the cut text.
    const auto bytes = [&](const char *column) {
        return stored(QStringLiteral("SELECT CAST(%1 AS BLOB) FROM FAKTURY WHERE ID_FAKTURY = ?").arg(QLatin1String(column)))
            .toByteArray();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        typeInto(c.edit, QStringLiteral("Hlavna 1"));
        dialogs().expectMessage(QStringLiteral("Zmenu faktúry nie je možné uložiť: ") + c.why, Button::Ok);
        navigatorButton(fFaktury->dbnFaktury, QStringLiteral("Uložiť"))->click();
        dialogs().verifyAllUsed();
        EXPECT_EQ(bytes(c.column), c.stored.toUtf8());
        // Cancelling drops the pending edit and restores the cut display, so the next case starts
        // from the stored row.
        navigatorButton(fFaktury->dbnFaktury, QStringLiteral("Zrušiť"))->click();
        EXPECT_EQ(c.edit->text(), c.shown);
    }

    // With the refused edits cancelled, an edit of another field is stored, and both misfit
    // columns still hold their original bytes.
    typeInto(fFaktury->DBEdit10, QStringLiteral("Zilina"));
    navigatorButton(fFaktury->dbnFaktury, QStringLiteral("Uložiť"))->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT Mesto_odb FROM FAKTURY WHERE ID_FAKTURY = ?")).toString(), QStringLiteral("Zilina"));
    for (const auto &c : cases)
        EXPECT_EQ(bytes(c.column), c.stored.toUtf8()) << c.column;
}

TEST_F(RegisterTexts, TheStoredInvoicesPageReadsItsTextsCutToTheirColumns)
{
    const QSqlDatabase db = fFaktury->connection().db();
    const records::StoredInvoice huge = records::readStoredInvoice(db, m_hugeId);
    // The record holds as many fields as the create statement declares, so the three columns added
    // in SetUp are not among them.
    EXPECT_EQ(huge.invoice.count(), columnlengths::columnsOf(invoiceregister::createFakturyStatement()).size());
    EXPECT_EQ(huge.invoice.value(QStringLiteral("Ulica_odb")).toString(), cut(held(30)));
    // DAT_SPLATNOST declares no length, so its huge text is cut to kUndeclaredLimit bytes.
    EXPECT_EQ(huge.invoice.value(QStringLiteral("DAT_SPLATNOST")).toString(), cut(columnlengths::kUndeclaredLimit));
    ASSERT_EQ(huge.items.size(), 1);
    EXPECT_EQ(huge.items[0].value(QStringLiteral("Nazov")).toString(), cut(held(200)));
    EXPECT_EQ(huge.items[0].value(QStringLiteral("Pocet")).toDouble(), 1.0);

    const records::StoredInvoice normal = records::readStoredInvoice(db, m_normalId);
    EXPECT_EQ(normal.invoice.value(QStringLiteral("Ulica_odb")).toString(), exact(30));
    EXPECT_EQ(normal.invoice.value(QStringLiteral("DOKLAD")).toString(), QStringLiteral("2"));
    ASSERT_EQ(normal.items.size(), 1);
    EXPECT_EQ(normal.items[0].value(QStringLiteral("Nazov")).toString(), exact(200));
}

// ---- The customer list ---------------------------------------------------

class CustomerTexts : public StoredTextReads
{
protected:
    void SetUp() override
    {
        StoredTextReads::SetUp();
        {
            database::Connection maker(QStringLiteral("maker"));
            maker.open(dataDir() + QStringLiteral("odberatel.db"), database::Connection::Mode::Create);
            customerlist::createTable(maker.db());
            // A column another tool added, without a declared length.
            database::exec(maker.db(), QStringLiteral("ALTER TABLE Zoznam ADD COLUMN \"Pozn%1\""));
            // Alfa has a huge street and a huge added column. The second customer has name, street
            // and note of exactly 100, 50 and 500 letters. Žofia has a street with a NUL.
            database::exec(maker.db(),
                           QStringLiteral("INSERT INTO Zoznam (Meno, Ulica, Telefon, \"Pozn%1\") VALUES ('Alfa', ?, '0900', ?)"),
                           {kHuge, kHuge});
            database::exec(maker.db(), QStringLiteral("INSERT INTO Zoznam (Meno, Ulica, Poznamka) VALUES (?, ?, ?)"),
                           {exact(100), exact(50), exact(500)});
            database::exec(maker.db(), QStringLiteral("INSERT INTO Zoznam (Meno, Ulica, Telefon) VALUES ('Žofia', ?, '0900')"),
                           {kWithNul});
        }
        WindowsTest::start(StartupWindows::Records::AsFound);
        // Opens the customer list window from the invoice editor.
        fUdaje->btOdberatelia->click();
    }

    static QVariant stored(const QString &column, const QString &name)
    {
        // Reads through the list window's own connection, so the stored bytes are seen as the
        // window left them.
        return database::scalar(QSqlDatabase::database(QStringLiteral("conOdberatel")),
                                QStringLiteral("SELECT %1 FROM Zoznam WHERE Meno = ?").arg(column), {name});
    }
    QModelIndex cell(int row, const char *column) const
    {
        return fZoznam->model()->index(row, fZoznam->model()->fieldIndex(QLatin1String(column)));
    }

    // The customers whose street does not fit its column, in list order.
    struct Misfit
    {
        int row;
        QString name;
        QString street;
        QString shown;
        QString why;
    };
    static QList<Misfit> misfits()
    {
        // Rows 0 and 2 are Alfa and Žofia. Row 1 is the customer whose texts fit.
        return {{0, QStringLiteral("Alfa"), kHuge, cut(held(50)), QStringLiteral("pole „Ulica“ má ") + refusedHuge(50)},
                {2, QStringLiteral("Žofia"), kWithNul, QStringLiteral("Skrutky"), QStringLiteral("pole „Ulica“ ") + kRefusedNul}};
    }
};

TEST_F(CustomerTexts, TheListShowsTextsCutAndThePickRefusesACustomerWhoseTextDoesNotFit)
{
    ASSERT_EQ(fZoznam->model()->rowCount(), 3);
    // The street field shows the first row's street, cut to 50 × 4 = 200 bytes.
    EXPECT_EQ(fZoznam->Ulica->text(), cut(held(50)));
    EXPECT_EQ(QStringList({cell(1, "Meno").data().toString(), cell(1, "Ulica").data().toString(),
                           cell(1, "Poznamka").data().toString()}),
              QStringList({exact(100), exact(50), exact(500)}));
    // This also covers the added Pozn%1 column, which is held to kUndeclaredLimit.
    expectEveryColumnCut(*fZoznam->model(), customerlist::declaredLengths());

    for (const Misfit &m : misfits()) {
        SCOPED_TRACE(m.name.toStdString());
        EXPECT_EQ(cell(m.row, "Ulica").data().toString(), m.shown);
        clickCell(fZoznam->dbgZoznam, cell(m.row, "Meno"));
        dialogs().expectMessage(QStringLiteral("Odberateľa nie je možné vybrať: ") + m.why, Button::Ok);
        QTest::mouseClick(fZoznam->btVyber, Qt::LeftButton);
        dialogs().verifyAllUsed();
        // A refused pick fills nothing into the invoice and leaves the list open.
        EXPECT_TRUE(fUdaje->edUlicaOdb->text().isEmpty());
        EXPECT_TRUE(fZoznam->isVisible());
    }

    // The fitting customer is picked whole, and the list closes.
    clickCell(fZoznam->dbgZoznam, cell(1, "Meno"));
    QTest::mouseClick(fZoznam->btVyber, Qt::LeftButton);
    EXPECT_EQ(fUdaje->edMenoOdb->text(), exact(100));
    EXPECT_EQ(fUdaje->edUlicaOdb->text(), exact(50));
    EXPECT_FALSE(fZoznam->isVisible());
}

TEST_F(CustomerTexts, AnEditOfATextThatDoesNotFitIsRefusedAndTheOtherFieldsAreStored)
{
    for (const Misfit &m : misfits()) {
        SCOPED_TRACE(m.name.toStdString());
        // Storing the typed street over one that does not fit is refused, and the stored bytes
        // stay as they were.
        typeIntoCell(fZoznam->dbgZoznam, cell(m.row, "Ulica"), QStringLiteral("Hlavna 1"));
        dialogs().expectMessage(QStringLiteral("Odberateľa nie je možné zmeniť: ") + m.why, Button::Ok);
        navigatorButton(fZoznam->dbnZoznam, QStringLiteral("Uložiť zoznam"))->click();
        dialogs().verifyAllUsed();
        EXPECT_EQ(stored(QStringLiteral("CAST(Ulica AS BLOB)"), m.name).toByteArray(), m.street.toUtf8());
        navigatorButton(fZoznam->dbnZoznam, QStringLiteral("Zrušiť"))->click();

        // An edit of another field of the same row is stored, and the street keeps its original
        // bytes.
        typeIntoCell(fZoznam->dbgZoznam, cell(m.row, "Telefon"), QStringLiteral("0911"));
        navigatorButton(fZoznam->dbnZoznam, QStringLiteral("Uložiť zoznam"))->click();
        EXPECT_EQ(stored(QStringLiteral("Telefon"), m.name).toString(), QStringLiteral("0911"));
        EXPECT_EQ(stored(QStringLiteral("CAST(Ulica AS BLOB)"), m.name).toByteArray(), m.street.toUtf8());
        // The stored row is read back cut as well.
        EXPECT_EQ(cell(m.row, "Ulica").data().toString(), m.shown);
    }
}

// ---- The stock window ----------------------------------------------------

class StockTexts : public StoredTextReads
{
protected:
    void SetUp() override
    {
        StoredTextReads::SetUp();
        const QString path = tempPath(QStringLiteral("sklad.db"));
        stock::createStockDatabase(path);
        {
            database::Connection maker(QStringLiteral("maker"));
            maker.open(path);
            const QSqlDatabase db = maker.db();
            // A column another tool added, without a declared length; the
            // amounts, dates and quantities declare none either.
            database::exec(db, QStringLiteral("ALTER TABLE Sklad ADD COLUMN \"Pozn%1\""));
            // Goods 1 has a huge name and a huge added column. Goods 2 has a name of exactly 100
            // letters and a unit of 10. Goods 3 has a NUL in its name and huge texts in price,
            // stock and date, which declare no length.
            database::exec(db,
                           QStringLiteral("INSERT INTO Sklad (Cislo, Nazov, MJ, Cena, DPH, Stav, \"Pozn%1\") "
                                          "VALUES (1, ?, 'ks', 1.5, 23, 5, ?)"),
                           {kHuge, kHuge});
            database::exec(db, QStringLiteral("INSERT INTO Sklad (Cislo, Nazov, MJ, Cena, DPH, Stav) VALUES (2, ?, ?, 2, 23, 5)"),
                           {exact(100), exact(10)});
            database::exec(db,
                           QStringLiteral("INSERT INTO Sklad (Cislo, Nazov, MJ, Cena, DPH, Stav, Zmena) VALUES (3, ?, 'ks', ?, 23, ?, ?)"),
                           {kWithNul, kHuge, kHuge, kHuge});
            // A movement, a service and a delivery whose every text is huge, for the logs and the
            // service grid to read cut.
            database::exec(db,
                           QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Zmena, Doklad, Subjekt) VALUES (1, 1, ?, ?, ?, ?)"),
                           {kHuge, kHuge, kHuge, kHuge});
            database::exec(db, QStringLiteral("INSERT INTO Sluzby (Cislo, Nazov, MJ, Cena, DPH, Predaj) VALUES (1, 'Montáž', ?, 20, 23, ?)"),
                           {kHuge, kHuge});
            database::exec(db, QStringLiteral("INSERT INTO Praca (ID_SLUZBY, OBJEM, DOKLAD, DATUM) VALUES (1, ?, ?, ?)"),
                           {kHuge, kHuge, kHuge});
        }
        database::writePathFile(QStringLiteral("sklad.ini"), path);
        WindowsTest::start();
        fPolozky->show();
        // An invoice number is filled in before any goods are put on the invoice.
        fUdaje->edFaktura->setText(QStringLiteral("2026001"));
    }

    GoodsModel &goods() const { return *fPolozky->goodsModel(); }
    QModelIndex goodsCell(int row, const char *column) const
    {
        return goods().index(row, goods().fieldIndex(QLatin1String(column)));
    }
    QString logCell(LogModel *model, int column) const { return model->index(0, column).data().toString(); }
    QVariant stored(const QString &sql) const { return database::scalar(fPolozky->database(), sql); }
};

TEST_F(StockTexts, TheGridsAndTheLogsShowTextsCutToTheirColumns)
{
    ASSERT_EQ(goods().rowCount(), 3);
    // Nazov declares 100 characters, so the name is cut to 400 bytes, 200 letters.
    EXPECT_EQ(goodsCell(0, "Nazov").data().toString(), cut(held(100)));
    EXPECT_EQ(goodsCell(1, "Nazov").data().toString(), exact(100));
    EXPECT_EQ(goodsCell(1, "MJ").data().toString(), exact(10));
    EXPECT_EQ(goodsCell(2, "Nazov").data().toString(), QStringLiteral("Skrutky"));
    expectEveryColumnCut(goods(), stock::declaredLengths(QStringLiteral("Sklad")));

    clickCell(fPolozky->dbGrid1, goodsCell(0, "Nazov"));
    ASSERT_EQ(fPolozky->movementModel()->rowCount(), 1);
    // Two movement log columns hold 120 and 400 bytes, so kHuge comes back as 60 and 200 letters.
    EXPECT_EQ(logCell(fPolozky->movementModel(), 2), cut(held(30)));
    EXPECT_EQ(logCell(fPolozky->movementModel(), 5), cut(held(100)));
    expectEveryColumnCut(*fPolozky->movementModel(), stock::declaredLengths(QStringLiteral("Tovar")));

    fPolozky->pgcPolozky->setCurrentWidget(fPolozky->tshSluzby);
    ServicesModel &services = *fPolozky->servicesModel();
    const QModelIndex unit = services.index(0, services.fieldIndex(QStringLiteral("MJ")));
    // MJ declares 10 characters: 40 bytes, 20 letters.
    EXPECT_EQ(unit.data().toString(), cut(held(10)));
    expectEveryColumnCut(services, stock::declaredLengths(QStringLiteral("Sluzby")));
    clickCell(fPolozky->dbgSluzby, unit);
    ASSERT_EQ(fPolozky->deliveryModel()->rowCount(), 1);
    EXPECT_EQ(logCell(fPolozky->deliveryModel(), 1), cut(held(30)));
    expectEveryColumnCut(*fPolozky->deliveryModel(), stock::declaredLengths(QStringLiteral("Praca")));
}

TEST_F(StockTexts, AGoodsRowWhoseNameDoesNotFitKeepsItWholeAndIsNotInvoiced)
{
    const struct {
        int row;
        int code;
        QString why;
    } cases[] = {
        {0, 1, QStringLiteral("pole „Názov“ má ") + refusedHuge(100)},
        {2, 3, QStringLiteral("pole „Názov“ ") + kRefusedNul},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const QString where = QStringLiteral(" FROM Sklad WHERE Cislo = %1").arg(c.code);
        const QByteArray name = stored(QStringLiteral("SELECT CAST(Nazov AS BLOB)") + where).toByteArray();

        // Another column of the row is stored; the name stays as it was.
        clickCell(fPolozky->dbGrid1, goodsCell(c.row, "Nazov"));
        // The price change asks for a description, answered below. The price is stored while the
        // name's bytes stay untouched.
        typeIntoCell(fPolozky->dbGrid1, goodsCell(c.row, "Cena"), QStringLiteral("3"));
        dialogs().answerInput(QStringLiteral("nová cena"));
        navigatorButton(fPolozky->dbnPolozky, QStringLiteral("Uložiť zoznam"))->click();
        dialogs().verifyAllUsed();
        EXPECT_FALSE(goods().isDirty());
        EXPECT_EQ(stored(QStringLiteral("SELECT Cena") + where).toDouble(), 3.0);
        EXPECT_EQ(stored(QStringLiteral("SELECT CAST(Nazov AS BLOB)") + where).toByteArray(), name);

        // An edit of the name itself would store the cut text: refused.
        const qsizetype asked = dialogs().inputRequests().size();
        typeIntoCell(fPolozky->dbGrid1, goodsCell(c.row, "Nazov"), QStringLiteral("Skrutka"));
        dialogs().expectMessage(QStringLiteral("Položku nie je možné zmeniť: ") + c.why, Button::Ok);
        navigatorButton(fPolozky->dbnPolozky, QStringLiteral("Uložiť zoznam"))->click();
        dialogs().verifyAllUsed();
        EXPECT_EQ(dialogs().inputRequests().size(), asked); // no description asked
        EXPECT_EQ(stored(QStringLiteral("SELECT CAST(Nazov AS BLOB)") + where).toByteArray(), name);
        // Cancel drops the refused name edit before the invoicing attempt.
        navigatorButton(fPolozky->dbnPolozky, QStringLiteral("Cancel"))->click();

        // Refused before the quantity is asked.
        dialogs().expectMessage(QStringLiteral("Položku nie je možné faktúrovať: ") + c.why, Button::Ok);
        QTest::mouseClick(fPolozky->btVlozTovar, Qt::LeftButton);
        dialogs().verifyAllUsed();
        EXPECT_EQ(dialogs().inputRequests().size(), asked);
        // The refused goods put nothing on the first invoice line.
        ASSERT_TRUE(fUdaje->sgPolozky->cells(1, 1).isEmpty());
    }

    // Goods 2 fits, so it is invoiced after its quantity is answered with 1.
    clickCell(fPolozky->dbGrid1, goodsCell(1, "Nazov"));
    dialogs().answerInput(QStringLiteral("1"));
    QTest::mouseClick(fPolozky->btVlozTovar, Qt::LeftButton);
    dialogs().verifyAllUsed();
    // A long name takes two lines of the invoice.
    EXPECT_TRUE(exact(100).startsWith(fUdaje->sgPolozky->cells(1, 1)));
    EXPECT_FALSE(fUdaje->sgPolozky->cells(1, 1).isEmpty());
    // The unit of 10 letters lands whole in column 3 of the first line.
    EXPECT_EQ(fUdaje->sgPolozky->cells(3, 1), exact(10));
}

TEST_F(StockTexts, AServiceRowStoredLongerKeepsItsTextWholeAndIsNotInvoiced)
{
    fPolozky->pgcPolozky->setCurrentWidget(fPolozky->tshSluzby);
    ServicesModel &services = *fPolozky->servicesModel();
    const auto cell = [&](const char *column) { return services.index(0, services.fieldIndex(QLatin1String(column))); };
    const QString tooLong = QStringLiteral(": pole „Merná jednotka“ má ") + refusedHuge(10);

    clickCell(fPolozky->dbgSluzby, cell("Nazov"));
    // A price edit is stored, and the huge unit stays whole in the file.
    typeIntoCell(fPolozky->dbgSluzby, cell("Cena"), QStringLiteral("30"));
    navigatorButton(fPolozky->dbnPolozky1, QStringLiteral("Uložiť zoznam"))->click();
    dialogs().verifyAllUsed();
    EXPECT_FALSE(services.isDirty());
    EXPECT_EQ(stored(QStringLiteral("SELECT Cena FROM Sluzby WHERE Cislo = 1")).toDouble(), 30);
    EXPECT_EQ(stored(QStringLiteral("SELECT MJ FROM Sluzby WHERE Cislo = 1")).toString(), kHuge);

    // An edit of the unit itself is refused. The grid stays dirty until it is cancelled.
    typeIntoCell(fPolozky->dbgSluzby, cell("MJ"), QStringLiteral("hod"));
    dialogs().expectMessage(QStringLiteral("Položku nie je možné zmeniť") + tooLong, Button::Ok);
    navigatorButton(fPolozky->dbnPolozky1, QStringLiteral("Uložiť zoznam"))->click();
    dialogs().verifyAllUsed();
    EXPECT_TRUE(services.isDirty());
    EXPECT_EQ(stored(QStringLiteral("SELECT MJ FROM Sluzby WHERE Cislo = 1")).toString(), kHuge);
    navigatorButton(fPolozky->dbnPolozky1, QStringLiteral("Cancel"))->click();

    // Refused before the quantity is asked.
    dialogs().expectMessage(QStringLiteral("Položku nie je možné faktúrovať") + tooLong, Button::Ok);
    QTest::mouseClick(fPolozky->btVlozSluzbu, Qt::LeftButton);
    dialogs().verifyAllUsed();
    // No quantity is ever asked in this test, so the list of input requests stays empty.
    EXPECT_TRUE(dialogs().inputRequests().isEmpty());
    EXPECT_TRUE(fUdaje->sgPolozky->cells(1, 1).isEmpty());
    EXPECT_TRUE(fUdaje->sgPolozky->cells(3, 1).isEmpty());
}

} // namespace
