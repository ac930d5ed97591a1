// The register window as the user works it: the sort control, leaving a
// row with edits the register cannot hold, the payment date of the selected
// invoice, the grid's look, and attaching registers again and again.

#include "records/register/TfFaktury.h"

#include "records/database.h"
#include "platform/shortdate.h"
#include "records/register/registerschema.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/windows.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlTableModel>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <tuple>

namespace {

using dialogs::Button;

// Three invoices whose six sort orders all differ; the suppliers' cities
// sort the other way round than the customers' cities.
struct StoredInvoice
{
    const char *number;
    // Every text field is passed through QString::fromUtf8 when the row is written. issued and due
    // are stored as ISO text in DAT_VZNIK and DAT_SPLATNOST.
    const char *issued;
    const char *due;
    const char *customer;
    const char *city;
    const char *supplierCity;
    // Stored into Uhrada. The amounts 10, 20 and 30 put invoices 10, 2 and 1 in that order when
    // sorted by amount.
    double amountDue;
    const char *paid; // DATUM_UHRADY as stored, or nullptr
};
// The numbers 1, 2 and 10 sort as text to 1, 10, 2. Invoice 10's paid date 2026-02-30 does not
// exist as a day, and invoice 2 has none; the payment date tests rely on both.
const StoredInvoice kInvoices[] = {
    {"1", "2026-01-10", "2026-03-01", "Beta", "Bratislava", "Zvolen", 30, "2026-04-02"},
    {"2", "2026-01-20", "2026-02-01", "Alfa", "Kosice", "Presov", 20, nullptr},
    {"10", "2026-01-05", "2026-02-15", "Gama", "Trnava", "Levice", 10, "2026-02-30"},
};

// Every test here calls start() before it touches fFaktury, because the fixture is built with
// Start::ByTest.
class RegisterWindowUseTest : public WindowsTest
{
protected:
    RegisterWindowUseTest()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    QString makeRegister(const QString &name)
    {
        // A separate connection named maker fills the new file, so the rows are already in it
        // before start() hands the path to the program.
        const QString path = createRegisterFile(tempPath(name));
        database::Connection maker(QStringLiteral("maker"));
        maker.open(path);
        for (const StoredInvoice &invoice : kInvoices) {
            // Every row gets DPH 0, Vystavena 1 and the same VARIABILNY_S. A nullptr paid becomes
            // a null QVariant, which leaves DATUM_UHRADY NULL.
            database::exec(maker.db(),
                           QStringLiteral("INSERT INTO FAKTURY (DOKLAD, DAT_VZNIK, DAT_SPLATNOST, Meno_odb, Mesto_odb, "
                                          "Mesto_dod, Uhrada, DPH, Vystavena, DATUM_UHRADY, VARIABILNY_S) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 1, ?, 2026001)"),
                           {QString::fromUtf8(invoice.number), QString::fromUtf8(invoice.issued),
                            QString::fromUtf8(invoice.due), QString::fromUtf8(invoice.customer),
                            QString::fromUtf8(invoice.city), QString::fromUtf8(invoice.supplierCity),
                            invoice.amountDue,
                            invoice.paid ? QVariant(QString::fromUtf8(invoice.paid)) : QVariant()});
        }
        return path;
    }
    // The program started on a register of kInvoices, its window shown.
    void start(const QString &registerName = QStringLiteral("faktúry.db"))
    {
        // The register's path is written into faktury.ini before WindowsTest::start(). Waiting for
        // the window to be exposed gives the grid real geometry for the clicks that follow.
        database::writePathFile(QStringLiteral("faktury.ini"), makeRegister(registerName));
        WindowsTest::start();
        fFaktury->showRegister();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fFaktury));
    }

    QVariant stored(const QString &column, const QString &number)
    {
        // Reads through the window's own connection, so it sees what was stored rather than what
        // the form shows. column is spliced into the SQL text; number is bound.
        return database::scalar(fFaktury->connection().db(),
                                QStringLiteral("SELECT %1 FROM FAKTURY WHERE DOKLAD = ?").arg(column), {number});
    }
    // A number with no row gives an invalid QVariant, which toLongLong turns into 0.
    qint64 idOf(const QString &number) { return stored(QStringLiteral("ID_FAKTURY"), number).toLongLong(); }

    // The numbers as the grid lists them, top to bottom.
    QStringList listedNumbers()
    {
        QAbstractItemModel *model = fFaktury->dbgFaktury->model();
        QStringList numbers;
        for (int row = 0; row < model->rowCount(); ++row)
            numbers << model->index(row, 1).data().toString();
        return numbers;
    }
    QModelIndex cellOf(const QString &number, int column = 1)
    {
        // A number that is not listed gives indexOf -1, and so an invalid index.
        return fFaktury->dbgFaktury->model()->index(int(listedNumbers().indexOf(number)), column);
    }
    void clickRow(const QString &number)
    {
        QTableView *grid = fFaktury->dbgFaktury;
        // Clicks the centre of the number cell, as a user would, so that the view's own selection
        // and current-row handling run. processEvents lets queued reactions finish.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cellOf(number)).center());
        QCoreApplication::processEvents();
    }
    // The invoices the grid highlights.
    QStringList highlighted()
    {
        QStringList numbers;
        // selectedRows(1) lists a row only when every column of it is selected, and gives that
        // row's index in column 1.
        for (const QModelIndex &row : fFaktury->dbgFaktury->selectionModel()->selectedRows(1))
            numbers << row.data().toString();
        return numbers;
    }
    QString currentNumber() { return fFaktury->dbgFaktury->currentIndex().siblingAtColumn(1).data().toString(); }

    QToolButton *navigatorButton(const QString &hint)
    {
        // Buttons are matched by their tooltip text. When none matches, a non-fatal failure is
        // recorded and nullptr is returned.
        for (QToolButton *button : fFaktury->dbnFaktury->findChildren<QToolButton *>())
            if (button->toolTip() == hint)
                return button;
        ADD_FAILURE() << "no navigator button " << hint.toStdString();
        return nullptr;
    }
    void typeInto(QLineEdit *edit, const QString &text)
    {
        // Focusing and then selecting all makes the typed keys replace the old text instead of
        // being inserted into it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(RegisterWindowUseTest, EverySortChoiceOrdersTheListByItsColumn)
{
    start();
    struct Case
    {
        const char *choice;
        QStringList numbers;
    };
    // Each order follows from kInvoices. By due date: 02-01 (2), 02-15 (10), 03-01 (1). By
    // customer: Alfa, Beta, Gama. By city: Bratislava, Kosice, Trnava. By amount: 10, 20, 30. By
    // issue date: 01-05 (10), 01-10 (1), 01-20 (2).
    const Case cases[] = {
        {"Čísla dokladu", {"1", "10", "2"}},      // as text
        {"Dátumu splatnosti", {"2", "10", "1"}},
        {"Odberateľa", {"2", "1", "10"}},
        {"Sídla odberateľa", {"1", "2", "10"}},  // the suppliers' cities give 10, 2, 1
        {"Výšky úhrady ", {"10", "2", "1"}},
        {"Dátumu vystavenia", {"10", "1", "2"}},
    };
    const QList<QRadioButton *> choices = fFaktury->rgZorad->findChildren<QRadioButton *>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        QRadioButton *choice = nullptr;
        // Labels are compared exactly, so the trailing space in "Výšky úhrady " has to match the
        // button's text.
        for (QRadioButton *button : choices)
            if (button->text() == QString::fromUtf8(c.choice))
                choice = button;
        ASSERT_NE(choice, nullptr);
        // The click lands 8 pixels from the button's left edge, at half its height.
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
        EXPECT_TRUE(choice->isChecked());
        EXPECT_EQ(listedNumbers(), c.numbers);
    }
}

TEST_F(RegisterWindowUseTest, ARefusedOverviewEditKeepsTheUserOnItsRowAndDeleteTakesThatRow)
{
    // These are the three ways a user can leave the current row, and each one must be held back
    // while the edit is refused.
    enum class Leave { Click, DownKey, NextButton };
    struct Case
    {
        const char *what;
        QLineEdit *TfFaktury::*edit;
        const char *column;
        QString typed;
        Leave leave;
        QString message;
        bool storeRefuses = false;
    };
    // Each case is refused for a different reason: a date that does not exist, a number outside
    // the 32-bit range named in the message, a trigger that aborts the update, and a two-digit
    // year.
    const Case cases[] = {
        {"date that is no date", &TfFaktury::DBEdit3, "DAT_SPLATNOST", QStringLiteral("31. 2. 2026"), Leave::Click,
         QStringLiteral("Dátum splatnosti „31. 2. 2026“ nie je platný dátum. Zmena faktúry nebola uložená.")},
        {"variable symbol past 32 bits", &TfFaktury::DBEdit5, "VARIABILNY_S", QStringLiteral("99999999999"), Leave::DownKey,
         QStringLiteral("Variabilný symbol 99999999999 je mimo povoleného rozsahu (od -2147483648 do 2147483647).")},
        {"name the file refuses", &TfFaktury::DBEdit8, "Meno_odb", QStringLiteral("Novy odberatel"), Leave::NextButton,
         QStringLiteral("zmena odmietnutá"), true},
        {"year of two digits", &TfFaktury::DBEdit2, "DAT_VZNIK", QStringLiteral("10.1.26"), Leave::Click,
         QStringLiteral("Dátum vystavenia „10.1.26“ nie je platný dátum: rok sa píše štyrmi číslicami.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh register named after it, so the trigger or the delete from one
        // case cannot reach the next.
        start(QString::fromUtf8(c.what) + QStringLiteral(".db"));
        // The trigger aborts every UPDATE on FAKTURY with 'zmena odmietnutá', which is exactly the
        // message that case expects.
        if (c.storeRefuses)
            database::exec(fFaktury->connection().db(),
                           QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON FAKTURY "
                                          "BEGIN SELECT RAISE(ABORT, 'zmena odmietnutá'); END"));
        fFaktury->chbPrehlad->click();
        // The second radio button sorts by number, so the list reads 1, 10, 2. Invoice 10 is then
        // the row below 1, reached by Down and by Ďalší.
        fFaktury->rgZorad->findChildren<QRadioButton *>().value(1)->click(); // by number: 1, 10, 2
        clickRow(QStringLiteral("1"));
        // The value stored before typing, used later to show that the refusal wrote nothing.
        const QString before = stored(QLatin1String(c.column), QStringLiteral("1")).toString();

        typeInto(fFaktury->*c.edit, c.typed);
        // The message is queued before the user leaves the row, because the refusal appears while
        // the row change is being tried. Ok closes it.
        dialogs().expectMessage(c.message, Button::Ok);
        switch (c.leave) {
        case Leave::Click: clickRow(QStringLiteral("10")); break;
        case Leave::DownKey: QTest::keyClick(fFaktury->dbgFaktury, Qt::Key_Down); break;
        case Leave::NextButton: navigatorButton(QStringLiteral("Ďalší"))->click(); break;
        }
        QCoreApplication::processEvents();
        dialogs().verifyAllUsed();
        EXPECT_EQ(dialogs().messages().last().title, QStringLiteral("Durnel - chyba"));

        EXPECT_EQ(stored(QLatin1String(c.column), QStringLiteral("1")).toString(), before);
        EXPECT_EQ(fFaktury->currentId(), idOf(QStringLiteral("1")));
        EXPECT_EQ(currentNumber(), QStringLiteral("1"));
        EXPECT_EQ(highlighted(), QStringList{QStringLiteral("1")});
        // The refused text stays in the edit, so the user can correct it or cancel.
        EXPECT_EQ((fFaktury->*c.edit)->text(), c.typed); // to correct or to cancel

        // Delete removes the invoice the grid highlights, whatever the edit.
        dialogs().expectMessage(QStringLiteral("Chystáte sa odstrániť faktúru z databázy!"), Button::Ok);
        dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Ok);
        navigatorButton(QStringLiteral("Vymazať"))->click();
        EXPECT_EQ(listedNumbers(), (QStringList{"10", "2"}));
        EXPECT_EQ(database::scalar(fFaktury->connection().db(), QStringLiteral("SELECT count(*) FROM FAKTURY")).toInt(), 2);
        // stop() ends the program, so the next case's start() begins anew on its own file.
        stop();
    }
}

// An edit another program's lock refuses says, as every refusal of the
// panel does, that the change was not stored; let go, it is.
TEST_F(RegisterWindowUseTest, AnOverviewEditALockRefusesSaysTheChangeWasNotStored)
{
    start();
    const QString path = fFaktury->connection().path();
    // A busy timeout of 200 ms makes the window's save give up quickly on the lock instead of
    // waiting for it.
    database::exec(fFaktury->connection().db(), QStringLiteral("PRAGMA busy_timeout = 200"));
    QTest::mouseClick(fFaktury->chbPrehlad, Qt::LeftButton);
    clickRow(QStringLiteral("2"));
    typeInto(fFaktury->DBEdit8, QStringLiteral("Zeta"));
    {
        // A second, separately named connection takes an exclusive lock on the same file while the
        // save is tried.
        database::Connection other(QStringLiteral("another-program"));
        other.open(path);
        database::exec(other.db(), QStringLiteral("BEGIN EXCLUSIVE"));
        // The expected text carries the path with native separators, as QDir::toNativeSeparators
        // gives it.
        dialogs().expectMessage(QStringLiteral("Zmena faktúry nebola uložená.\nChyba databázy „%1“: databázu práve "
                                               "používa iný program")
                                    .arg(QDir::toNativeSeparators(path)),
                                Button::Ok);
        navigatorButton(QStringLiteral("Uložiť"))->click();
        // ROLLBACK releases the lock before the block ends, so the second save below can get
        // through.
        database::exec(other.db(), QStringLiteral("ROLLBACK"));
    }
    // The first save stored nothing. The second, with the lock gone, stores the name that is still
    // in the edit.
    EXPECT_EQ(stored(QStringLiteral("Meno_odb"), QStringLiteral("2")).toString(), QStringLiteral("Alfa"));
    navigatorButton(QStringLiteral("Uložiť"))->click();
    EXPECT_EQ(stored(QStringLiteral("Meno_odb"), QStringLiteral("2")).toString(), QStringLiteral("Zeta"));
}

// "Prehľad" grows the window to show the overview; unticked, the window
// gives that back, so that no empty band stays under the list, and keeps a
// height the user gave it.
TEST_F(RegisterWindowUseTest, UntickingTheOverviewTakesTheWindowBackToItsHeight)
{
    start();
    const struct
    {
        const char *what;
        int userHeight; // 0: as the window opens
    } cases[] = {
        {"as it opens", 0},
        {"made taller than the overview needs", 720},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.userHeight > 0)
            fFaktury->resize(fFaktury->width(), c.userHeight);
        QCoreApplication::processEvents();
        const int height = fFaktury->height();
        const int listHeight = fFaktury->dbgFaktury->height();

        QTest::mouseClick(fFaktury->chbPrehlad, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(fFaktury->pPrehlad->isVisible());
        // Ticked, the window grows to at least the minimum height its layout needs.
        EXPECT_GE(fFaktury->height(), height);
        EXPECT_GE(fFaktury->height(), fFaktury->layout()->totalMinimumSize().height());

        QTest::mouseClick(fFaktury->chbPrehlad, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_FALSE(fFaktury->pPrehlad->isVisible());
        // Unticked, both the window and the list return to exactly the heights measured before.
        EXPECT_EQ(fFaktury->height(), height);
        EXPECT_EQ(fFaktury->dbgFaktury->height(), listHeight);
    }
    // Grown, then made taller by the user: only the growth goes back.
    fFaktury->resize(fFaktury->width(), 550);
    QCoreApplication::processEvents();
    QTest::mouseClick(fFaktury->chbPrehlad, Qt::LeftButton);
    QCoreApplication::processEvents();
    const int grown = fFaktury->height() - 550;
    ASSERT_GT(grown, 0);
    fFaktury->resize(fFaktury->width(), fFaktury->height() + 30);
    QCoreApplication::processEvents();
    QTest::mouseClick(fFaktury->chbPrehlad, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(fFaktury->height(), 580);
}

TEST_F(RegisterWindowUseTest, CancelAfterARefusalShowsTheStoredValueAndLeavingThenMoves)
{
    start();
    fFaktury->chbPrehlad->click();
    clickRow(QStringLiteral("1"));
    typeInto(fFaktury->DBEdit2, QStringLiteral("zajtra"));
    // "zajtra" is not a date, so the click on row 2 is refused and row 1 stays current.
    dialogs().expectMessage(QStringLiteral("Dátum vystavenia „zajtra“ nie je platný dátum."), Button::Ok);
    clickRow(QStringLiteral("2"));
    EXPECT_EQ(currentNumber(), QStringLiteral("1"));

    // Zrušiť drops the typed text. The edit then shows the stored 2026-01-10 as 10. 1. 2026, and
    // the next click moves to row 2.
    navigatorButton(QStringLiteral("Zrušiť"))->click();
    EXPECT_EQ(fFaktury->DBEdit2->text(), QStringLiteral("10. 1. 2026"));
    clickRow(QStringLiteral("2"));
    EXPECT_EQ(fFaktury->currentId(), idOf(QStringLiteral("2")));
    EXPECT_EQ(highlighted(), QStringList{QStringLiteral("2")});
    EXPECT_EQ(stored(QStringLiteral("DAT_VZNIK"), QStringLiteral("1")).toString(), QStringLiteral("2026-01-10"));
}

TEST_F(RegisterWindowUseTest, ThePaymentDateFieldShowsTheSelectedInvoicesDateOrNothing)
{
    start();
    clickRow(QStringLiteral("1"));
    // The stored 2026-04-02 is shown as 2. 4. 2026. Invoice 2 has NULL stored, so its field is
    // empty.
    EXPECT_EQ(fFaktury->datedUhrada->text(), QStringLiteral("2. 4. 2026"));
    clickRow(QStringLiteral("2"));
    EXPECT_EQ(fFaktury->datedUhrada->text(), QString());

    // " Zapísať " with the field empty writes today's date.
    fFaktury->btnDatumUhrady->click();
    // The button writes today's date in ISO form, shows it in the short form, and sets Vystavena
    // to 3 for that invoice.
    EXPECT_EQ(stored(QStringLiteral("DATUM_UHRADY"), QStringLiteral("2")).toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(fFaktury->datedUhrada->text(), formatShortDate(QDate::currentDate()));
    EXPECT_EQ(stored(QStringLiteral("Vystavena"), QStringLiteral("2")).toInt(), 3);
}

TEST_F(RegisterWindowUseTest, APaymentDateThatIsNoDateIsRefusedAndTheStoredOneKept)
{
    start();
    clickRow(QStringLiteral("10"));
    // A stored value that does not convert to a date is shown as its raw stored text.
    EXPECT_EQ(fFaktury->datedUhrada->text(), QStringLiteral("2026-02-30"));
    dialogs().expectMessage(QStringLiteral("Dátum úhrady „2026-02-30“ nie je platný dátum. Dátum úhrady nebol zapísaný."),
                            Button::Ok);
    // The refused write leaves DATUM_UHRADY as it was and Vystavena at its stored 1.
    fFaktury->btnDatumUhrady->click();
    EXPECT_EQ(stored(QStringLiteral("DATUM_UHRADY"), QStringLiteral("10")).toString(), QStringLiteral("2026-02-30"));
    EXPECT_EQ(stored(QStringLiteral("Vystavena"), QStringLiteral("10")).toInt(), 1);

    // Nor is a date that does not convert taken for today's.
    clickRow(QStringLiteral("2"));
    // Typed text that fails to convert is also refused; it is not treated like an empty field,
    // which would write today's date.
    fFaktury->datedUhrada->setText(QStringLiteral("31. 2. 2026"));
    dialogs().expectMessage(QStringLiteral("Dátum úhrady „31. 2. 2026“ nie je platný dátum."), Button::Ok);
    fFaktury->btnDatumUhrady->click();
    EXPECT_TRUE(stored(QStringLiteral("DATUM_UHRADY"), QStringLiteral("2")).isNull());
}

TEST_F(RegisterWindowUseTest, PaymentDatesAreBlueAndTheNumberTitleLarger)
{
    start();
    QTableView *grid = fFaktury->dbgFaktury;
    clickRow(QStringLiteral("2")); // the paid invoice 1 is not highlighted
    const QImage image = grid->viewport()->grab().toImage();
    // Counts the pixels of invoice 1's cell that read as blue: blue above 180, red and green below
    // 110. Coordinates are scaled from the viewport to the image, because the grabbed image can be
    // larger than the widget on high-DPI screens.
    const auto bluePixels = [&](int column) {
        const QRect cell = grid->visualRect(cellOf(QStringLiteral("1"), column)) & grid->viewport()->rect();
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor pixel = image.pixelColor(x * image.width() / grid->viewport()->width(),
                                                      y * image.height() / grid->viewport()->height());
                count += pixel.blue() > 180 && pixel.red() < 110 && pixel.green() < 110;
            }
        return count;
    };
    // Column 10 shows invoice 1's payment date, which must have blue pixels; column 3 must have
    // none.
    EXPECT_GT(bluePixels(10), 0) << "Dátum úhrady";
    EXPECT_EQ(bluePixels(3), 0) << "Vystavená";

    QHeaderView *header = grid->horizontalHeader();
    // Only the number column's header has a FontRole font. It is larger and bold, and the title
    // still fits its section; column 2 has no such font.
    const QFont numberTitle = header->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>();
    EXPECT_GT(numberTitle.pointSizeF(), header->font().pointSizeF());
    EXPECT_TRUE(numberTitle.bold());
    EXPECT_LT(QFontMetrics(numberTitle).horizontalAdvance(QStringLiteral("Číslo faktúry")), header->sectionSize(1));
    EXPECT_FALSE(header->model()->headerData(2, Qt::Horizontal, Qt::FontRole).isValid());
}

// Every column shows its whole title, and one that lies beyond the grid's
// edge can be scrolled to.
TEST_F(RegisterWindowUseTest, EveryColumnTitleShowsWholeAndEveryColumnCanBeReached)
{
    start();
    for (QTableView *grid : {fFaktury->dbgFaktury, fFaktury->dbgPolozky}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        const QHeaderView *header = grid->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            // Hidden columns are skipped. Each shown section is at least as wide as its size hint,
            // so its title is not cut off.
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                << header->model()->headerData(column, Qt::Horizontal).toString().toStdString();
        }
        // When the sections together are wider than the viewport, a horizontal scroll bar must be
        // shown so the last columns can be reached.
        if (header->length() > grid->viewport()->width()) {
            EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
        }
    }
    // The list fits its window: it scrolls only up and down.
    EXPECT_LE(fFaktury->dbgFaktury->horizontalHeader()->length(), fFaktury->dbgFaktury->viewport()->width());
}

TEST_F(RegisterWindowUseTest, AttachingAgainAndAgainLeavesNoModelOrDelegateBehind)
{
    start();
    const QString other = makeRegister(QStringLiteral("iné faktúry.db"));
    const QString first = fFaktury->connection().path();
    // Each attach answers three dialogs: the detach confirmation, the chosen file, and the notice
    // of the active database. Sending DeferredDelete at once removes objects scheduled with
    // deleteLater before anything is counted.
    const auto attach = [&](const QString &path) {
        dialogs().expectMessage(QStringLiteral("odpojiť aktívnu databázu \"faktúr\" a pripojiť inú?"), Button::Ok);
        dialogs().answerFile(path);
        dialogs().expectMessage(QStringLiteral("Aktívna databáza: "), Button::Ok);
        fFaktury->btPripojFaktury->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(fFaktury->connection().path(), path);
    };
    // QItemSelectionModel does not derive from QAbstractItemModel, so the three counts cover
    // separate objects.
    const auto owned = [] {
        return std::tuple{fFaktury->findChildren<QAbstractItemDelegate *>().size(),
                          fFaktury->findChildren<QItemSelectionModel *>().size(),
                          fFaktury->findChildren<QAbstractItemModel *>().size()};
    };
    attach(other);
    // The baseline is taken after one attach, so the four further round trips must leave every
    // count unchanged.
    const auto once = owned();
    for (int i = 0; i < 4; ++i) {
        attach(first);
        attach(other);
    }
    EXPECT_EQ(owned(), once);
    // The overview still writes what is typed.
    fFaktury->chbPrehlad->click();
    clickRow(QStringLiteral("2"));
    // 2147483647 is the largest 32-bit value, and it must still be stored in full after the
    // reattachments.
    typeInto(fFaktury->DBEdit5, QStringLiteral("2147483647"));
    navigatorButton(QStringLiteral("Uložiť"))->click();
    EXPECT_EQ(stored(QStringLiteral("VARIABILNY_S"), QStringLiteral("2")).toLongLong(), 2147483647);
}

TEST_F(RegisterWindowUseTest, ALongCustomerNameShowsItsBeginningInTheOverviewAndInTheLoadedInvoice)
{
    start();
    const QString name = QStringLiteral("Stavebné a obchodné družstvo Horný Hričov, prevádzka Žilina, Bytčianska 12");
    database::exec(fFaktury->connection().db(), QStringLiteral("UPDATE FAKTURY SET Meno_odb = ?"), {name});
    fFaktury->chbPrehlad->click();
    clickRow(QStringLiteral("1"));
    clickRow(QStringLiteral("2"));
    QLineEdit *shown = fFaktury->DBEdit8;
    ASSERT_EQ(shown->text(), name);
    // The name is wider than its edit, so a cursor at 0 is what keeps the name's beginning in
    // sight.
    ASSERT_GT(shown->fontMetrics().horizontalAdvance(name), shown->width());
    EXPECT_EQ(shown->cursorPosition(), 0);

    // btVyber loads the selected invoice into fUdaje, whose name field must also start at the
    // first character.
    fFaktury->btVyber->click();
    EXPECT_EQ(fUdaje->edFaktura->text(), QStringLiteral("2"));
    EXPECT_EQ(fUdaje->edMenoOdb->text(), name);
    EXPECT_EQ(fUdaje->edMenoOdb->cursorPosition(), 0);
}

// An edit that moves its invoice in the list's order: the invoice clicked
// next is the one highlighted and acted on, not the one that took its
// place, and an invoice posted far down the list is scrolled into sight.
TEST_F(RegisterWindowUseTest, AnEditThatReordersTheListLeavesTheChosenInvoiceHighlightedAndInSight)
{
    start();
    // Sixty names from Odberateľ 00 to Odberateľ 59 sort after Gama and before Zeta, which makes
    // the list longer than one screen.
    for (int i = 0; i < 60; ++i)
        database::exec(fFaktury->connection().db(),
                       QStringLiteral("INSERT INTO FAKTURY (DOKLAD, Meno_odb, Vystavena) VALUES (?, ?, 1)"),
                       {QStringLiteral("N%1").arg(i), QStringLiteral("Odberateľ %1").arg(i, 2, 10, QLatin1Char('0'))});
    fFaktury->chbPrehlad->click();
    // The fourth radio button sorts by customer.
    fFaktury->rgZorad->findChildren<QRadioButton *>().value(3)->click(); // by customer: Alfa, Beta, Gama, ...
    ASSERT_EQ(listedNumbers().mid(0, 3), (QStringList{"2", "1", "10"}));

    clickRow(QStringLiteral("2"));
    typeInto(fFaktury->DBEdit8, QStringLiteral("Zeta"));
    // Leaving row 2 stores Zeta, which moves invoice 2 below every Odberateľ. Invoice 1 moves up
    // and 10 takes its old row, yet the click must act on invoice 1.
    clickRow(QStringLiteral("1")); // invoice 10 now stands where 1 was clicked
    EXPECT_EQ(stored(QStringLiteral("Meno_odb"), QStringLiteral("2")).toString(), QStringLiteral("Zeta"));
    EXPECT_EQ(listedNumbers().mid(0, 2), (QStringList{"1", "10"}));
    EXPECT_EQ(fFaktury->currentId(), idOf(QStringLiteral("1")));
    EXPECT_EQ(highlighted(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(fFaktury->DBEdit1->text(), QStringLiteral("1"));

    dialogs().expectMessage(QStringLiteral("Chystáte sa odstrániť faktúru z databázy!"), Button::Ok);
    dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Ok);
    navigatorButton(QStringLiteral("Vymazať"))->click();
    // The delete took invoice 1, not invoice 10, which stood under the pointer.
    EXPECT_FALSE(stored(QStringLiteral("ID_FAKTURY"), QStringLiteral("1")).isValid());
    EXPECT_TRUE(stored(QStringLiteral("ID_FAKTURY"), QStringLiteral("10")).isValid());

    // Posted, the invoice sorts to the end of the list and the grid follows it.
    clickRow(QStringLiteral("10"));
    // Zzz sorts after Zeta and after every Odberateľ, so once saved, invoice 10 goes last. The
    // grid must scroll so that its row's centre lies inside the viewport.
    typeInto(fFaktury->DBEdit8, QStringLiteral("Zzz"));
    navigatorButton(QStringLiteral("Uložiť"))->click();
    QTableView *grid = fFaktury->dbgFaktury;
    EXPECT_EQ(listedNumbers().last(), QStringLiteral("10"));
    EXPECT_EQ(currentNumber(), QStringLiteral("10"));
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(cellOf(QStringLiteral("10"))).center()));
}

} // namespace
