/*
 * Drives the real invoice window through gtest fixtures and Qt's test input. It checks which edits
 * set gZmena and which leave it alone, and how the item grid, the VAT rate fields, invoice
 * numbering, the register hooks and the new-invoice command behave. EditingTest shows the window
 * over a supplier file and clears gZmena before each test. VatRateTest, RowDeleteTest and
 * NewInvoiceTest add fixed grid contents or global state on top of it. Each test queues the answer
 * to a message box before the action that shows it, then reads the recorded messages afterwards.
 */
#include "editor/TfNastavene.h"
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "page/itemgrid.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "tests/support/apptest.h"
#include "tests/support/windows.h"

#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <limits>
#include <optional>

using dialogs::Button;
using dialogs::Icon;

namespace {

// Button mask of the Ok/Cancel questions, built by or-ing the enum values as ints so it compares
// directly with Message::buttons.
constexpr int kOkCancel = int(Button::Ok) | int(Button::Cancel);

// Lines of the supplier file: dod1 to dod15, two note lines, the VAT-payer line, IBAN, BIC and two
// empty lines, 22 in all; NewInvoiceTest finds dod1 in edDodavatel, dod15 in edWebDod and TATRSKBX
// in edSwiftDod.
QStringList supplierLines()
{
    QStringList lines;
    for (int i = 1; i <= 15; ++i)
        lines << QStringLiteral("dod%1").arg(i);
    lines << QStringLiteral("poznámka 1") << QStringLiteral("poznámka 2") << QStringLiteral("Platca_DPH")
          << QStringLiteral("SK31 1100") << QStringLiteral("TATRSKBX") << QString() << QString();
    return lines;
}

} // namespace

// The real main window over a data folder with a supplier file, so that
// start-up shows no welcome message.
class EditingTest : public WindowsTest
{
protected:
    // The supplier lines go to WindowsTest, so the window starts over a data folder that already
    // holds them.
    EditingTest() : WindowsTest(supplierLines()) {}

    void SetUp() override
    {
        WindowsTest::SetUp();
        // Shown so that visibility, geometry, focus and mouse positions checked by the tests are
        // real ones.
        w().show();
        // Each test starts from an invoice without unsaved changes.
        gZmena = false;
    }

    // Row r of the grid gets code, name and the numeric cells; kind flag.
    void fillRow(int row, const QString &code, const QString &name, const QString &vat = QStringLiteral("23"))
    {
        // Eight cells in column order: code, name, quantity 1, unit, price 10,5 with a decimal
        // comma, the rate, then two zeros; VatRateTest passes an empty code for its text line in
        // row 2.
        const QStringList cells = {code, name, QStringLiteral("1"), QStringLiteral("ks"),
                                   QStringLiteral("10,5"), vat, QStringLiteral("0"), QStringLiteral("0")};
        for (int col = 0; col < cells.size(); ++col)
            w().sgPolozky->setCells(col, row, cells[col]);
    }

    // Row 0 is the title row, so row(0) starts with the first column title; data rows start at 1.
    QStringList row(int r) const
    {
        QStringList cells;
        for (int col = 0; col < itemgrid::kColumns; ++col)
            cells << fUdaje->sgPolozky->cells(col, r);
        return cells;
    }

    // A press of the left mouse button on a cell, as the user does it.
    void pressCell(int col, int row)
    {
        StringGrid *grid = w().sgPolozky;
        // Grid rows count from 1 below the title row while the model counts from 0, so
        // pressCell(2, 3) presses model index (2, 2).
        const QModelIndex index = grid->model()->index(row - 1, col);
        // Scrolled first, since a row below the visible area, such as row 30, has a visualRect
        // outside the viewport and the press would miss it.
        grid->scrollTo(index);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

    void pressTitle(int col)
    {
        QHeaderView *header = w().sgPolozky->horizontalHeader();
        // Five pixels inside the section's left edge and halfway down, so the press lands on title
        // col and not on the border with the section before it.
        const QPoint at(header->sectionViewportPosition(col) + 5, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(EditingTest, EveryInvoiceControlMarksTheInvoiceChanged)
{
    const QStringList edits = {
        "edFaktura", "edVariab", "edKonst", "edSpecif", "edPoznamka",
        "edMenoOdb", "edUlicaOdb", "edMestoOdb", "edPscOdb", "edTelefonOdb", "edMobilOdb", "edFaxOdb",
        "edMailOdb", "edIcoOdb", "edDicOdb", "edBankaOdb", "edUcetOdb", "edKodOdb", "edIcdphOdb", "edIbanOdb",
        "edOdbDodat", "edUlicaOdbDodat", "edMestoOdbDodat", "edPscOdbDodat",
        "edDodavatel", "edUlicaDod", "edPscDod", "edMestoDod", "edTelDod", "edIcoDod", "edMobilDod", "edDicDod",
        "edFaxDod", "edMailDod", "edBankaDod", "edUcetDod", "edKodDod", "edIcdphDod", "edWebDod",
        "edIbanDod", "edSwiftDod",
    };
    for (const QString &name : edits) {
        // Cleared for each control, so every control must set gZmena on its own and cannot pass
        // because of the one before.
        gZmena = false;
        auto *edit = w().findChild<QLineEdit *>(name);
        // A missing object name fails this control with its name and stops the test.
        ASSERT_NE(edit, nullptr) << name.toStdString();
        edit->setText(QStringLiteral("1"));
        EXPECT_TRUE(gZmena) << name.toStdString();
    }

    // Controls that are not plain line edits, each changed as its type allows: dates by text, the
    // payment box both by item and by edited text, the rate by value, the check boxes by toggle.
    const std::pair<const char *, std::function<void(TfUdaje &)>> others[] = {
        {"edDatVyst", [](TfUdaje &u) { u.edDatVyst->setText(QStringLiteral("1. 2. 2026")); }},
        {"edDatSplat", [](TfUdaje &u) { u.edDatSplat->setText(QStringLiteral("1. 2. 2026")); }},
        {"edDatPlnenie", [](TfUdaje &u) { u.edDatPlnenie->setText(QStringLiteral("1. 2. 2026")); }},
        {"cbPlatba item", [](TfUdaje &u) { u.cbPlatba->setCurrentIndex(1); }},
        {"cbPlatba text", [](TfUdaje &u) { u.cbPlatba->setEditText(QStringLiteral("Šekom")); }},
        {"edEuro", [](TfUdaje &u) { u.edEuro->setValue(25.5); }},
        {"chbDualne", [](TfUdaje &u) { u.chbDualne->toggle(); }},
        {"chbZalohova", [](TfUdaje &u) { u.chbZalohova->toggle(); }},
        {"chbInaMena", [](TfUdaje &u) { u.chbInaMena->toggle(); }},
        {"chbNeDph", [](TfUdaje &u) { u.chbNeDph->toggle(); }},
    };
    for (const auto &[name, change] : others) {
        gZmena = false;
        change(w());
        EXPECT_TRUE(gZmena) << name;
    }
}

TEST_F(EditingTest, ViewSwitchesAndProgramWritesOfUntrackedControlsLeaveTheInvoiceUnchanged)
{
    // gZmena is not cleared between entries; every entry expects false, so the first entry that
    // sets it is the one reported.
    const std::pair<const char *, std::function<void(TfUdaje &)>> untracked[] = {
        {"sgPoznamky", [](TfUdaje &u) { u.sgPoznamky->setCells(0, 1, QStringLiteral("x")); }},
        {"chbZobrazDod", [](TfUdaje &u) { u.chbZobrazDod->toggle(); }},
        {"chbStornoFaktura", [](TfUdaje &u) { u.chbStornoFaktura->setChecked(true); }},
        // Item cells and rates count only when the user finishes an edit.
        {"sgPolozky write", [](TfUdaje &u) { u.sgPolozky->setCells(1, 1, QStringLiteral("x")); }},
        {"seDph20 write", [](TfUdaje &u) { u.seDph20->setValue(20); }},
        // Only the user's choice of a currency counts.
        {"cbMena write", [](TfUdaje &u) { u.cbMena->setCurrentIndex(3); }},
    };
    for (const auto &[name, change] : untracked) {
        change(w());
        EXPECT_FALSE(gZmena) << name;
    }
    // None of these writes may show a message box either.
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

TEST_F(EditingTest, FinishedCellEditAndDoubleClickMarkTheInvoiceChanged)
{
    StringGrid *grid = w().sgPolozky;
    // The grid opens the editor of the current cell by itself.
    grid->setCurrentCell(1, 2);
    // Grid row 2, column 1 is model index (1, 1); the editor is the index widget the grid opened
    // for its current cell.
    QWidget *editor = grid->indexWidget(grid->model()->index(1, 1));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Skrutka"));
    // Return finishes the edit, and only then is the text written to the cell and gZmena set.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits through a queued call
    EXPECT_EQ(grid->cells(1, 2), QStringLiteral("Skrutka"));
    EXPECT_TRUE(gZmena);

    const QModelIndex cell = grid->model()->index(3, 0);
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    // Cleared after the single click that made the cell current, so the double click alone must
    // set gZmena and open the editor.
    gZmena = false;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(gZmena);
    EXPECT_NE(grid->indexWidget(cell), nullptr) << "the cell editor is open";
}

TEST_F(EditingTest, OtherCurrencyForcesDualDisplay)
{
    // Started unchecked, so a checked box afterwards shows the other currency forced it on.
    w().chbDualne->setChecked(false);
    w().chbInaMena->setChecked(true);
    EXPECT_TRUE(w().chbDualne->isChecked());
    EXPECT_FALSE(w().chbDualne->isEnabled());

    w().chbInaMena->setChecked(false);
    EXPECT_TRUE(w().chbDualne->isEnabled());
    EXPECT_TRUE(w().chbDualne->isChecked()) << "switching back keeps the dual display as it was";
}

TEST_F(EditingTest, VatPayerSwitchEnablesTheVatPanel)
{
    // The supplier file of the fixture says a VAT payer.
    ASSERT_TRUE(w().pDPH->isEnabled());
    // Marking the supplier as no VAT payer disables pDPH and also counts as a change of the
    // invoice.
    w().chbNeDph->setChecked(true);
    EXPECT_FALSE(w().pDPH->isEnabled());
    EXPECT_TRUE(gZmena);
    w().chbNeDph->setChecked(false);
    EXPECT_TRUE(w().pDPH->isEnabled());
}

TEST_F(EditingTest, SupplierPanelSwitchSetsVisibilityAndWindowHeight)
{
    // A tall start shows that hiding sets 510 rather than keeping 900; toggling on and then off
    // makes the change handler run even if the panel began hidden.
    w().resize(w().width(), 900);
    w().chbZobrazDod->setChecked(true);
    w().chbZobrazDod->setChecked(false);
    EXPECT_FALSE(w().pDodavatel->isVisible());
    EXPECT_EQ(w().height(), 510);

    // On the 1366 x 768 test screen 780 does not fit: as high as the
    // screen takes with the window's frame.
    w().resize(w().width(), 600);
    w().chbZobrazDod->setChecked(true);
    EXPECT_TRUE(w().pDodavatel->isVisible());
    EXPECT_LT(w().height(), 780);
    // The frame adds title bar and borders to the client height, so the frame fills the screen
    // height while height() stays lower.
    EXPECT_EQ(w().frameGeometry().height(), 768);
    // Neither panel switch sets gZmena.
    EXPECT_FALSE(gZmena);
}

// Rows: 1 and 3 priced, 2 a text line with a stray rate, 4 empty.
class VatRateTest : public EditingTest
{
protected:
    // Rows 1 and 3 priced, 2 a text line with a rate of its own, 4 empty;
    // rates 23, 19 and 5.
    void setUpRows()
    {
        // Program writes to the rate fields are not finished edits, so they ask nothing here.
        w().seDph20->setValue(23);
        w().seDph10->setValue(19);
        w().seDph5->setValue(5);
        fillRow(1, QStringLiteral("A1"), QStringLiteral("Skrutka"), QStringLiteral("23"));
        fillRow(2, QString(), QStringLiteral("pokračovanie názvu"), QStringLiteral("19"));
        fillRow(3, QStringLiteral("B2"), QStringLiteral("Matica"), QStringLiteral("5"));
        // Cleared so that each case shows the rate edit itself sets gZmena.
        gZmena = false;
    }

    QStringList vatColumn() const
    {
        QStringList cells;
        // Only rows 1 to 4 of the rate column, the rows setUpRows prepares.
        for (int r = 1; r <= 4; ++r)
            cells << fUdaje->sgPolozky->cells(itemgrid::Vat, r);
        return cells;
    }

    // Counts relative to shownBefore because each case of a table test adds one more question to
    // the same record.
    void expectQuestion(qsizetype shownBefore)
    {
        // Asserting the count first keeps constLast from being compared against some earlier
        // message.
        ASSERT_EQ(dialogs().messages().size(), shownBefore + 1);
        EXPECT_EQ(dialogs().messages().constLast(),
                  (dialogs::Message{QStringLiteral("Durnel"), QStringLiteral("Chcete zmeniť sadzbu DPH vo všetkých položkách faktúry?"),
                                    Icon::Question, kOkCancel}));
    }
};

TEST_F(VatRateTest, FinishedRateEditRebuildsPickListAndAsksToChangeEveryPricedRow)
{
    // One rate edit: the spin box by object name, its new value, the queued answer, and the pick
    // list and rate column expected afterwards.
    struct Case
    {
        const char *field;
        int value;
        Button answer;
        QStringList pickList;
        QStringList column; // rows 1..4 afterwards
    };
    // Pick lists hold 0, then seDph10, seDph20 and seDph5 in that order; seDph5 at 10 gives 0, 19,
    // 23, 10. On Ok every priced row takes the new rate whatever it had, so rows 1 and 3 both
    // become 20; text row 2 keeps 19 and row 4 stays empty. Cancel and None keep the column but
    // the pick list is rebuilt all the same.
    const Case cases[] = {
        {"seDph10", 20, Button::Ok, {"0", "20", "23", "5"}, {"20", "19", "20", ""}},
        {"seDph10", 20, Button::Cancel, {"0", "20", "23", "5"}, {"23", "19", "5", ""}},
        {"seDph5", 10, Button::Ok, {"0", "19", "23", "10"}, {"10", "19", "10", ""}},
        {"seDph20", 21, Button::Ok, {"0", "19", "21", "5"}, {"21", "19", "21", ""}},
        {"seDph20", 21, Button::None, {"0", "19", "21", "5"}, {"23", "19", "5", ""}},
    };
    for (const Case &c : cases) {
        // Tags failures with field and answer, since the table repeats fields.
        SCOPED_TRACE(std::string(c.field) + " answer " + std::to_string(int(c.answer)));
        // Rows and rates are rebuilt per case, since an Ok case rewrites the column.
        setUpRows();
        const qsizetype shown = dialogs().messages().size();

        auto *rate = w().findChild<QSpinBox *>(QString::fromLatin1(c.field));
        // setValue alone is a program write; the Return key below is what finishes the edit.
        rate->setValue(c.value);
        dialogs().answer(c.answer);
        QTest::keyClick(rate, Qt::Key_Return);

        expectQuestion(shown);
        EXPECT_EQ(w().sgPolozky->pickList(itemgrid::Vat), c.pickList);
        EXPECT_EQ(vatColumn(), c.column);
        // gZmena is set even on Cancel or None, since the rate field itself changed.
        EXPECT_TRUE(gZmena);
    }
}

TEST_F(VatRateTest, LeavingRateFieldUnchangedStillAsks)
{
    setUpRows();
    w().activateWindow();
    // Focus changes reach widgets only in the active window, so the test waits for activation
    // before moving focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    w().seDph10->setFocus();
    ASSERT_TRUE(w().seDph10->hasFocus());

    dialogs().answer(Button::Cancel);
    // Moving focus away finishes the edit of seDph10 though it still holds 19, and the question
    // comes anyway.
    w().edFaktura->setFocus();

    expectQuestion(0);
    // Cancel keeps every row's rate, while gZmena is still set.
    EXPECT_EQ(vatColumn(), (QStringList{"23", "19", "5", ""}));
    EXPECT_TRUE(gZmena);
}

// Five filled rows of kinds 1, 2, 0, 1, 2.
class RowDeleteTest : public EditingTest
{
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        // gRowFlag is indexed by grid row, so row r takes kinds[r - 1] and index 0 is left alone.
        const std::uint8_t kinds[] = {1, 2, 0, 1, 2};
        for (int r = 1; r <= 5; ++r) {
            fillRow(r, QStringLiteral("K%1").arg(r), QStringLiteral("Položka %1").arg(r));
            gRowFlag[r] = kinds[r - 1];
        }
    }

    // Column 1 of rows 1 to rows, the item names fillRow wrote.
    QStringList names(int rows) const
    {
        QStringList texts;
        for (int r = 1; r <= rows; ++r)
            texts << fUdaje->sgPolozky->cells(1, r);
        return texts;
    }
};

TEST_F(RowDeleteTest, DeletesPressedRowAndMovesTheRowsBelowWithTheirKinds)
{
    const QStringList row4 = row(4);
    const QStringList row5 = row(5);
    // The press records row 3 in gRiadok and column 2 in gStlpec.
    pressCell(2, 3);
    EXPECT_EQ(gRiadok, 3);
    EXPECT_EQ(gStlpec, 2);

    dialogs().answer(Button::Ok);
    // The confirmation names the item in column 1 of the pressed row.
    QTest::mouseClick(w().btVymaz, Qt::LeftButton);

    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages().constFirst(),
              (dialogs::Message{QStringLiteral("Durnel"), QStringLiteral("Chcete vymazať položku \"Položka 3\"?"),
                                Icon::Question, kOkCancel}));

    EXPECT_EQ(row(3), row4);
    EXPECT_EQ(row(4), row5);
    // The row freed at the end of the moved block is emptied in all eight columns.
    EXPECT_EQ(row(5), QStringList(8, QString()));
    // Kinds 1, 2, 0, 1, 2 lose the 0 of row 3, the kinds of rows 4 and 5 move up with their cells
    // and row 5 gets 0, giving 1, 2, 1, 2, 0.
    EXPECT_EQ((std::vector<int>(gRowFlag.begin() + 1, gRowFlag.begin() + 6)), (std::vector<int>{1, 2, 1, 2, 0}));
    EXPECT_EQ(gRiadok, 3) << "the pressed row now addresses the row moved into its place";
    EXPECT_TRUE(gZmena);
}

TEST_F(RowDeleteTest, WithoutPressOrOnTitlesDeletesRowOne)
{
    // No press yet.
    dialogs().answer(Button::Ok);
    // No cell was pressed yet, and the delete removes row 1.
    w().mnVymaz->trigger();
    EXPECT_EQ(dialogs().messages().constLast().text, QStringLiteral("Chcete vymazať položku \"Položka 1\"?"));
    EXPECT_EQ(names(5), (QStringList{"Položka 2", "Položka 3", "Položka 4", "Položka 5", ""}));
    EXPECT_EQ(gRiadok, 1);

    pressCell(1, 4);
    // A title press after a cell press sets gRiadok to 0, and the next delete again removes row 1:
    // names 2 to 5 become 3, 4, 5 and an empty cell.
    pressTitle(3);
    EXPECT_EQ(gRiadok, 0);
    EXPECT_EQ(gStlpec, 3);
    dialogs().answer(Button::Ok);
    w().btVymazClick();
    EXPECT_EQ(names(4), (QStringList{"Položka 3", "Položka 4", "Položka 5", ""}));
    // After either delete from row 1, gRiadok holds 1.
    EXPECT_EQ(gRiadok, 1);
}

TEST_F(RowDeleteTest, LastRowEmptiesOnlyItself)
{
    // Rows 29 and 30 are filled besides rows 1 to 5, so the test can show that deleting row 30
    // changes neither row 29 nor rows 1 to 5.
    fillRow(29, QStringLiteral("K29"), QStringLiteral("Položka 29"));
    fillRow(30, QStringLiteral("K30"), QStringLiteral("Položka 30"));
    gRowFlag[30] = 2;
    const QStringList row29 = row(29);
    pressCell(0, 30);
    ASSERT_EQ(gRiadok, 30);

    dialogs().answer(Button::Ok);
    w().btVymazClick();
    EXPECT_EQ(row(29), row29);
    EXPECT_EQ(row(30), QStringList(8, QString()));
    // The kind of the emptied row is reset along with its cells.
    EXPECT_EQ(gRowFlag[30], 0);
    EXPECT_EQ(names(5).size(), 5);
    EXPECT_EQ(names(5).constLast(), QStringLiteral("Položka 5"));
}

TEST_F(RowDeleteTest, CancelledDeleteAndClearChangeNothing)
{
    pressCell(1, 2);
    dialogs().answer(Button::Cancel);
    // Cancel to the delete question and None to the clear-all question each leave names, kinds and
    // gZmena untouched.
    w().btVymazClick();
    dialogs().answer(Button::None);
    w().btVymazVseClick();
    EXPECT_EQ(names(5), (QStringList{"Položka 1", "Položka 2", "Položka 3", "Položka 4", "Položka 5"}));
    EXPECT_EQ(gRowFlag[2], 2);
    EXPECT_FALSE(gZmena);
}

TEST_F(RowDeleteTest, ClearAllEmptiesEveryRowAndKindButKeepsTitles)
{
    dialogs().answer(Button::Ok);
    QTest::mouseClick(w().btVymazVse, Qt::LeftButton);
    // With one box shown, constLast is the clear-all question.
    const dialogs::Message box = dialogs().messages().constLast();
    EXPECT_EQ(box.title, QStringLiteral("Durnel"));
    EXPECT_EQ(box.text, QStringLiteral("Skutočne chcete vymazať všetky položky?"));
    EXPECT_EQ(box.buttons, kOkCancel);
    for (int r = 1; r <= itemgrid::kRows; ++r) {
        EXPECT_EQ(row(r), QStringList(8, QString())) << r;
        EXPECT_EQ(gRowFlag[r], 0) << r;
    }
    // Row 0 still holds its titles after every data row was cleared.
    EXPECT_EQ(row(0).constFirst(), QStringLiteral("Kód"));
    EXPECT_TRUE(gZmena);
}

TEST_F(EditingTest, NextNumberCountsOnFromTheLastUsedNumber)
{
    struct Case
    {
        QString last;
        QString number; // edFaktura afterwards; it holds "X" before
        QString messageTitle;
    };
    // The last number is read as a whole integer and raised by one: 0041 gives 42 with the zeros
    // dropped, -1 gives 0, one below the largest 64-bit value gives that value. An empty last
    // number leaves X with no box; text with a slash or a decimal comma leaves X and shows an
    // information box.
    const Case cases[] = {
        {"0041", "42", ""},
        {"-1", "0", ""},
        {"9223372036854775806", "9223372036854775807", ""},
        {"", "X", ""},
        {"2025/017", "X", "Durnel - informácia"},
        {"12,0", "X", "Durnel - informácia"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last.toStdString());
        w().lnaposledy->setText(c.last);
        w().edFaktura->setText(QStringLiteral("X"));
        const qsizetype shown = dialogs().messages().size();
        // An answer is queued only for cases that show a box, so none is left over for the next
        // case.
        if (!c.messageTitle.isEmpty())
            dialogs().answer(Button::Ok);

        QTest::mouseClick(w().btPoradove, Qt::LeftButton);

        EXPECT_EQ(w().edFaktura->text(), c.number);
        ASSERT_EQ(dialogs().messages().size(), shown + (c.messageTitle.isEmpty() ? 0 : 1));
        if (!c.messageTitle.isEmpty()) {
            EXPECT_EQ(dialogs().messages().constLast().title, c.messageTitle);
        }
    }
    // messages().at(0) is the box of the 2025/017 case, the first case that shows one.
    EXPECT_EQ(dialogs().messages().at(0).text,
              QStringLiteral("Naposledy nebol v \"čísle faktúry\" uvedený číselný údaj."));
    EXPECT_EQ(dialogs().messages().at(0).icon, Icon::Information);
    EXPECT_EQ(dialogs().messages().at(0).buttons, int(Button::Ok));
    // The largest number has no successor: the error goes to the error box.
    w().lnaposledy->setText(QStringLiteral("9223372036854775807"));
    // Called directly, btPoradoveClick lets RangeError escape, and edFaktura keeps X.
    EXPECT_THROW(w().btPoradoveClick(), RangeError);
    EXPECT_EQ(w().edFaktura->text(), QStringLiteral("X"));
    // Pressed by the user, the error stops at the button's handler.
    dialogs().answer(Button::Ok);
    w().btPoradove->click();
    // The recorded box equals errorBox of a text that names the number with no successor.
    EXPECT_EQ(dialogs().messages().constLast(),
              errorBox(QStringLiteral("Poradové číslo faktúry za číslom 9223372036854775807 sa nedá vytvoriť: "
                                      "číslo je príliš veľké.")));
    EXPECT_EQ(w().edFaktura->text(), QStringLiteral("X"));
}

TEST_F(EditingTest, VariableSymbolLabelCopiesTheWholeInvoiceNumber)
{
    w().edFaktura->setText(QStringLiteral("2025/017"));
    dialogs().answer(Button::Cancel);
    QTest::mouseClick(w().Label30, Qt::LeftButton);
    // Cancel to the question leaves edVariab empty.
    EXPECT_TRUE(w().edVariab->text().isEmpty());

    dialogs().answer(Button::Ok);
    QTest::mouseClick(w().Label30, Qt::LeftButton);
    EXPECT_EQ(w().edVariab->text(), QStringLiteral("2025/017"));
    EXPECT_EQ(dialogs().messages().constLast(),
              (dialogs::Message{QStringLiteral("Durnel"), QStringLiteral("Vložiť číslo faktúry?"),
                                Icon::Question, kOkCancel}));

    // Twelve characters into a field that takes ten by typing.
    w().edFaktura->setText(QStringLiteral("123456789012"));
    dialogs().answer(Button::Ok);
    // All twelve characters are copied, since the length limit holds only for typing, as
    // LengthLimitHoldsTypingOnly shows.
    w().Label30Click();
    EXPECT_EQ(w().edVariab->text(), QStringLiteral("123456789012"));
}

TEST_F(EditingTest, LengthLimitHoldsTypingOnly)
{
    QLineEdit *variab = w().edVariab;
    // Thirteen typed digits stop at ten.
    QTest::keyClicks(variab, QStringLiteral("1234567890123"));
    EXPECT_EQ(variab->text(), QStringLiteral("1234567890"));

    // setText bypasses the limit and keeps twelve, and a typed 3 is then refused.
    variab->setText(QStringLiteral("123456789012"));
    QTest::keyClick(variab, Qt::Key_End);
    QTest::keyClicks(variab, QStringLiteral("3"));
    EXPECT_EQ(variab->text(), QStringLiteral("123456789012"));
    QTest::keyClick(variab, Qt::Key_Backspace);
    // After Backspace the text has eleven characters, still over ten, so the typed 5 is refused as
    // well.
    EXPECT_EQ(variab->text(), QStringLiteral("12345678901"));
    QTest::keyClicks(variab, QStringLiteral("5"));
    EXPECT_EQ(variab->text(), QStringLiteral("12345678901"));
}

TEST_F(EditingTest, StoreInRegisterAsksAndOnSuccessRecordsTheLastNumber)
{
    const QString lastNumberFile = dataDir() + QStringLiteral("oldcislo.ini");
    int stores = 0;
    bool stored = false;
    // The register store becomes a counter whose result `stored` decides, so the test picks
    // success or refusal without a database.
    w().storeInvoiceInRegister = [&] {
        ++stores;
        return stored;
    };
    w().edFaktura->setText(QStringLiteral("2026007"));
    w().lnaposledy->setText(QStringLiteral("2026006"));

    // No: nothing is stored.
    gZmena = true;
    // gZmena is set first so the test can see that only a successful store clears it.
    dialogs().answer(Button::No);
    QTest::mouseClick(w().btUlozFakDB, Qt::LeftButton);
    // This question offers Yes and No, unlike the Ok/Cancel questions elsewhere, and No calls no
    // store.
    EXPECT_EQ(dialogs().messages().constLast(),
              (dialogs::Message{QStringLiteral("Durnel - potvrdenie"), QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"),
                                Icon::Question, int(Button::Yes) | int(Button::No)}));
    EXPECT_EQ(stores, 0);

    // The register refuses: nothing else changes.
    dialogs().answer(Button::Yes);
    // The menu item reaches the same handler as btUlozFakDB.
    w().mnUlozFakDb->trigger();
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(QFile::exists(lastNumberFile));
    EXPECT_EQ(w().lnaposledy->text(), QStringLiteral("2026006"));
    EXPECT_TRUE(gZmena);

    stored = true;
    dialogs().answer(Button::Yes);
    // On success the invoice number becomes the only line of oldcislo.ini and is shown in
    // lnaposledy, and gZmena is cleared.
    w().btUlozFakDBClick();
    EXPECT_EQ(stores, 2);
    EXPECT_EQ(textfile::readLines(lastNumberFile, 10), QStringList{QStringLiteral("2026007")});
    EXPECT_EQ(w().lnaposledy->text(), QStringLiteral("2026007"));
    EXPECT_FALSE(gZmena);
}

TEST_F(EditingTest, StoredNumberIsNotHandedOutAgainWhenTheLastNumberFileCannotBeWritten)
{
    // A folder in the file's place makes the write fail.
    const QString lastNumberFile = dataDir() + QStringLiteral("oldcislo.ini");
    ASSERT_TRUE(QDir().mkpath(lastNumberFile));
    w().storeInvoiceInRegister = [] { return true; };
    w().lnaposledy->setText(QStringLiteral("41"));
    QTest::mouseClick(w().btPoradove, Qt::LeftButton);
    // 42 follows the 41 in lnaposledy.
    ASSERT_EQ(w().edFaktura->text(), QStringLiteral("42"));

    // Two answers in the order the boxes appear: Yes to the store question, then Ok to the error
    // box of the failed write.
    dialogs().answer(Button::Yes);
    dialogs().answer(Button::Ok);
    QTest::mouseClick(w().btUlozFakDB, Qt::LeftButton);
    EXPECT_EQ(dialogs().messages().constLast().icon, Icon::Error);

    // Invoice 42 is in the register: the next number is 43.
    EXPECT_EQ(w().lnaposledy->text(), QStringLiteral("42"));
    // lnaposledy was updated though the write failed, which is what keeps 42 from being handed out
    // a second time.
    QTest::mouseClick(w().btPoradove, Qt::LeftButton);
    EXPECT_EQ(w().edFaktura->text(), QStringLiteral("43"));
}

// Two copies on one data folder: the copy closed last does not write its
// older number over the one the other copy stored meanwhile, which would
// hand out that number again.
TEST_F(EditingTest, ClosingKeepsTheNumberAnotherCopyStoredMeanwhile)
{
    const QString lastNumberFile = dataDir() + QStringLiteral("oldcislo.ini");
    w().storeInvoiceInRegister = [] { return true; };
    w().edFaktura->setText(QStringLiteral("2026001"));
    dialogs().answer(Button::Yes);
    // The store writes 2026001 into the file first, so this copy's own number is on record before
    // the other copy writes.
    QTest::mouseClick(w().btUlozFakDB, Qt::LeftButton);
    ASSERT_EQ(textfile::readLines(lastNumberFile, 10), QStringList{QStringLiteral("2026001")});

    // The other copy stores invoice 2026002.
    textfile::writeLines(lastNumberFile, {QStringLiteral("2026002")});
    // Cleared so close asks no save question and returns true.
    gZmena = false;
    EXPECT_TRUE(w().close());
    // Closing leaves the other copy's 2026002 in place.
    EXPECT_EQ(textfile::readLines(lastNumberFile, 10), QStringList{QStringLiteral("2026002")});
}

TEST_F(EditingTest, SaveCustomerAsksThenHandsTheButtonToTheCustomerList)
{
    QList<QObject *> senders;
    // The hook records its sender argument instead of storing a customer.
    w().saveCustomerToList = [&](QObject *sender) { senders << sender; };

    dialogs().answer(Button::Cancel);
    w().mnUlozOdber->trigger();
    EXPECT_TRUE(senders.isEmpty());
    const dialogs::Message box = dialogs().messages().constLast();
    EXPECT_EQ(box.title, QStringLiteral("Durnel - potvrdenie"));
    EXPECT_EQ(box.text, QStringLiteral("Chcete uložiť odberateľa do zoznamu?"));
    EXPECT_EQ(box.buttons, kOkCancel);

    dialogs().answer(Button::Ok);
    // Though started from the menu item, the hook gets btUlozOdb as its sender.
    w().mnUlozOdber->trigger();
    EXPECT_EQ(senders, QList<QObject *>{w().btUlozOdb});
}

TEST_F(EditingTest, StoringWithoutConnectedDatabasesIsRefusedWithAWarning)
{
    // Start again without a customer list.
    stop();
    // With both customer-list files gone, the restart shows a missing-database warning, expected
    // before start is called.
    QFile::remove(dataDir() + QStringLiteral("odberatel.ini"));
    QFile::remove(dataDir() + QStringLiteral("odberatel.db"));
    dialogs().expectMessage(QStringLiteral("Nenašla sa databáza \"odberateľov\"!"), Button::Ok);
    start(StartupWindows::Records::AsFound);
    // The index after the start-up warning, so this test's own boxes count from here.
    const qsizetype before = dialogs().messages().size();
    w().edFaktura->setText(QStringLiteral("2026007"));
    w().lnaposledy->setText(QStringLiteral("2026006"));
    gZmena = true;

    dialogs().answer(Button::Yes);
    dialogs().expectMessage(QStringLiteral("Nie je pripojená databáza vystavených faktúr!"), Button::Ok);
    w().btUlozFakDBClick();
    dialogs().answer(Button::Ok);
    dialogs().expectMessage(QStringLiteral("Nie je pripojená databáza odberateľov!"), Button::Ok);
    w().btUlozOdbClick();

    // before + 1 and before + 3 are the two warnings; before and before + 2 are the questions
    // answered Yes and Ok.
    for (const qsizetype i : {before + 1, before + 3}) {
        const dialogs::Message &warning = dialogs().messages().at(i);
        EXPECT_TRUE(warning.title.isEmpty()) << i;
        EXPECT_EQ(warning.icon, Icon::Warning) << i;
        EXPECT_EQ(warning.buttons, int(Button::Ok)) << i;
    }
    // The refused store writes no oldcislo.ini, keeps lnaposledy and leaves gZmena set.
    EXPECT_FALSE(QFile::exists(dataDir() + QStringLiteral("oldcislo.ini")));
    EXPECT_EQ(w().lnaposledy->text(), QStringLiteral("2026006"));
    EXPECT_TRUE(gZmena);
}

TEST_F(EditingTest, CurrencyChoiceTakesTheRateOfTheOptionsWindow)
{
    // Rates sit in column 1 of sgKurzy one row below the currency index: index 1 reads row 2,
    // index 2 row 3, index 4 row 5.
    fNastavene->sgKurzy->setCells(1, 2, QStringLiteral("25,5"));
    w().cbMena->setCurrentIndex(0);
    gZmena = false;
    // The Down key is a user choice, so it moves to index 1, copies 25,5 into edEuro as 25.5 and
    // sets gZmena.
    QTest::keyClick(w().cbMena, Qt::Key_Down);
    EXPECT_EQ(w().cbMena->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(w().edEuro->value(), 25.5);
    EXPECT_TRUE(gZmena);

    // A rate cell that holds no number goes to the error box; the rate stays.
    fNastavene->sgKurzy->setCells(1, 3, QStringLiteral("25.5"));
    // 25.5 with a point is not taken as a number, while 25,5 with a comma is.
    w().cbMena->setCurrentIndex(2);
    // Called directly, cbMenaChange lets ConversionError escape, and edEuro keeps 25.5.
    EXPECT_THROW(w().cbMenaChange(), ConversionError);
    EXPECT_DOUBLE_EQ(w().edEuro->value(), 25.5);

    // Chosen by the user, the currency is still a change of the invoice.
    w().cbMena->setCurrentIndex(1);
    gZmena = false;
    dialogs().answer(Button::Ok);
    // By keyboard the error shows as an error box, yet the index still moves to 2 and gZmena is
    // set.
    QTest::keyClick(w().cbMena, Qt::Key_Down);
    EXPECT_EQ(dialogs().messages().constLast().icon, Icon::Error);
    EXPECT_EQ(w().cbMena->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(w().edEuro->value(), 25.5);
    EXPECT_TRUE(gZmena);
}

// An invoice with something in every part, and the state of a stored,
// cancelled invoice.
class NewInvoiceTest : public EditingTest
{
protected:
    // Fills every part the new-invoice tests check, globals included, so each check can tell a
    // reset value from a kept one.
    void fillInvoice()
    {
        // Every line edit whose object name starts with ed gets x, supplier fields included.
        const QList<QLineEdit *> edits = w().findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^ed")));
        for (QLineEdit *edit : edits)
            edit->setText(QStringLiteral("x"));
        for (DateEdit *date : {w().edDatVyst, w().edDatSplat, w().edDatPlnenie})
            date->setText(QStringLiteral("1. 1. 2020"));
        w().cbPlatba->setCurrentIndex(1);
        w().chbZalohova->setChecked(true);
        w().chbStornoFaktura->setChecked(true);
        w().chbZobrazDod->setChecked(false);
        fillRow(1, QStringLiteral("A1"), QStringLiteral("Skrutka"));
        fillRow(30, QStringLiteral("B2"), QStringLiteral("Matica"));
        gRowFlag[1] = 1;
        gRowFlag[30] = 2;
        w().sgPoznamky->setCells(0, 0, QStringLiteral("x"));
        w().sgPoznamky->setCells(0, 1, QStringLiteral("x"));
        // Column 5, the rate column fillRow writes, gets 0 and 7, a list the rate fields would not
        // build, so a rebuild would show.
        w().sgPolozky->setPickList(5, {QStringLiteral("0"), QStringLiteral("7")});
        gRiadok = 4;
        gVystavena = 2;
        gStavFaktury = 3;
        gVDatabaze = true;
        gFakAssigned = true;
        gPrePDF = true;
        gZmena = false; // so no save question comes first
    }
};

TEST_F(NewInvoiceTest, ResetsTheInvoiceAndTakesThePresetsAsTheyStand)
{
    // Leading zeros in the file come back unchanged in lnaposledy.
    textfile::writeLines(dataDir() + QStringLiteral("oldcislo.ini"), {QStringLiteral("0041")});
    fillInvoice();
    // Edited in the options window and not saved.
    fNastavene->cbMena->setCurrentIndex(4);
    // Currency 4 reads its rate from row 5.
    fNastavene->sgKurzy->setCells(1, 5, QStringLiteral("1,1"));
    fNastavene->chbInaMena->setChecked(true);
    fNastavene->seDph20->setValue(20);
    fNastavene->seDph10->setValue(10);
    fNastavene->seDph5->setValue(7);

    // The options window's unsaved values become the invoice's: currency 4, rate 1,1, other
    // currency, rates 20, 10 and 7.
    QTest::mouseClick(w().btNova, Qt::LeftButton);

    EXPECT_EQ(w().windowTitle(), QStringLiteral("D U R N E L - Nová faktúra"));
    for (QLineEdit *edit : {w().edFaktura, w().edKonst, w().edVariab, w().edSpecif, w().edPoznamka,
                            w().edMenoOdb, w().edIbanOdb, w().edOdbDodat, w().edPscOdbDodat})
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    const QString today = formatShortDate(QDate::currentDate());
    EXPECT_EQ(w().edDatVyst->text(), today);
    EXPECT_EQ(w().edDatSplat->text(), today);
    EXPECT_EQ(w().edDatPlnenie->text(), today);
    EXPECT_EQ(w().cbPlatba->currentText(), QStringLiteral("Prevodom"));
    EXPECT_FALSE(w().chbZalohova->isChecked());
    EXPECT_FALSE(w().chbStornoFaktura->isChecked());
    for (int r = 1; r <= itemgrid::kRows; ++r)
        EXPECT_EQ(row(r), QStringList(8, QString())) << r;
    // Every kind is 0, including index 0 of gRowFlag.
    EXPECT_TRUE(std::all_of(gRowFlag.begin(), gRowFlag.end(), [](auto kind) { return kind == 0; }));

    // The supplier block again from its file.
    EXPECT_EQ(w().edDodavatel->text(), QStringLiteral("dod1"));
    EXPECT_EQ(w().edWebDod->text(), QStringLiteral("dod15"));
    EXPECT_EQ(w().sgPoznamky->cells(0, 1), QStringLiteral("poznámka 2"));
    EXPECT_EQ(w().edSwiftDod->text(), QStringLiteral("TATRSKBX"));
    EXPECT_EQ(w().lnaposledy->text(), QStringLiteral("0041"));

    EXPECT_EQ(w().cbMena->currentIndex(), 4);
    EXPECT_DOUBLE_EQ(w().edEuro->value(), 1.1);
    EXPECT_TRUE(w().chbInaMena->isChecked());
    // Other currency from the presets forces dual display on and disables its box.
    EXPECT_TRUE(w().chbDualne->isChecked());
    EXPECT_FALSE(w().chbDualne->isEnabled());
    EXPECT_EQ(w().seDph20->value(), 20);
    EXPECT_EQ(w().seDph10->value(), 10);
    EXPECT_EQ(w().seDph5->value(), 7);

    // Left as they were.
    EXPECT_EQ(w().sgPolozky->pickList(itemgrid::Vat), (QStringList{"0", "7"}));
    EXPECT_FALSE(w().chbZobrazDod->isChecked());
    EXPECT_EQ(gRiadok, 4);

    // The globals fillInvoice set are cleared, and no box was shown, no save question either,
    // since gZmena was false.
    EXPECT_FALSE(gZmena);
    EXPECT_FALSE(gFakAssigned);
    EXPECT_FALSE(gVDatabaze);
    EXPECT_FALSE(gPrePDF);
    EXPECT_EQ(gVystavena, 0);
    EXPECT_EQ(gStavFaktury, 0);
    EXPECT_TRUE(dialogs().messages().isEmpty());
}

TEST_F(NewInvoiceTest, WithoutOptionsFileTheRateBecomesZero)
{
    // Start-up leaves 30.126; the new invoice without an options file sets index 0, rate 0 and
    // rates 23, 19, 5.
    ASSERT_DOUBLE_EQ(w().edEuro->value(), 30.126) << "start-up keeps the design rate";
    w().mnNova->trigger();
    EXPECT_EQ(w().cbMena->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(w().edEuro->value(), 0);
    EXPECT_FALSE(w().chbInaMena->isChecked());
    EXPECT_EQ(w().seDph20->value(), 23);
    EXPECT_EQ(w().seDph10->value(), 19);
    EXPECT_EQ(w().seDph5->value(), 5);
}

TEST_F(NewInvoiceTest, WithoutSupplierFileGreetsAndKeepsIbanBicAndVatStatus)
{
    fillInvoice();
    w().chbNeDph->setChecked(true);
    w().edIbanDod->setText(QStringLiteral("SK00 1234"));
    w().edSwiftDod->setText(QStringLiteral("BIC1"));
    // Removed after filling, so only the new-invoice command runs without supplier data.
    ASSERT_TRUE(QFile::remove(dataDir() + QStringLiteral("dodavatel.ini")));
    gZmena = false; // so no save question comes first

    // The greeting is expected before the command that shows it.
    dialogs().expectMessage(QStringLiteral("Uložte si osobné údaje."), Button::Ok);
    w().MenuItem20Click();

    EXPECT_EQ(dialogs().messages().constLast().title, QStringLiteral("Durnel - informácia"));
    for (QLineEdit *edit : {w().edDodavatel, w().edUlicaDod, w().edPscDod, w().edMestoDod, w().edTelDod,
                            w().edIcoDod, w().edMobilDod, w().edDicDod, w().edFaxDod, w().edMailDod,
                            w().edBankaDod, w().edUcetDod, w().edKodDod, w().edIcdphDod, w().edWebDod})
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    EXPECT_TRUE(w().sgPoznamky->cells(0, 0).isEmpty());
    EXPECT_TRUE(w().sgPoznamky->cells(0, 1).isEmpty());
    // IBAN, BIC and chbNeDph keep their values, while the other supplier fields and both note
    // cells are emptied.
    EXPECT_EQ(w().edIbanDod->text(), QStringLiteral("SK00 1234"));
    EXPECT_EQ(w().edSwiftDod->text(), QStringLiteral("BIC1"));
    EXPECT_TRUE(w().chbNeDph->isChecked());
    EXPECT_FALSE(gZmena);
}

TEST_F(NewInvoiceTest, BadPresetRateStopsBeforeTheStateIsReset)
{
    fillInvoice();
    fNastavene->cbMena->setCurrentIndex(2);
    // Currency 2 reads row 3, emptied here, so its preset rate cannot be converted.
    fNastavene->sgKurzy->setCells(1, 3, QString());
    fNastavene->seDph20->setValue(20);

    EXPECT_THROW(w().MenuItem20Click(), ConversionError);

    // Part of the reset ran before the error: title and gVystavena are reset, while gStavFaktury,
    // gVDatabaze, the currency index and seDph20 keep their values.
    EXPECT_EQ(w().windowTitle(), QStringLiteral("D U R N E L - Nová faktúra"));
    EXPECT_EQ(gVystavena, 0) << "the start-up steps ran";
    EXPECT_EQ(gStavFaktury, 3);
    EXPECT_TRUE(gVDatabaze);
    EXPECT_EQ(w().cbMena->currentIndex(), 0);
    EXPECT_EQ(w().seDph20->value(), 23);
}

TEST_F(NewInvoiceTest, UnreadableSupplierFileKeepsTheLastUsedNumber)
{
    const QString lastNumberFile = dataDir() + QStringLiteral("oldcislo.ini");
    textfile::writeLines(lastNumberFile, {QStringLiteral("0041")});
    // Larger than a supplier file may be: reading it fails.
    textfile::writeLines(dataDir() + QStringLiteral("dodavatel.ini"), {QString(70 * 1024, QLatin1Char('x'))});

    // Ok answers the error box of the failed read.
    dialogs().answer(Button::Ok);
    QTest::mouseClick(w().btNova, Qt::LeftButton);
    EXPECT_EQ(dialogs().messages().constLast().icon, Icon::Error);

    // The failed read leaves lnaposledy at 0041, so the next number is still 42.
    EXPECT_EQ(w().lnaposledy->text(), QStringLiteral("0041"));
    QTest::mouseClick(w().btPoradove, Qt::LeftButton);
    EXPECT_EQ(w().edFaktura->text(), QStringLiteral("42"));
    // The program's end rewrites the file with what it shows.
    gZmena = false;
    // btPoradove changed only edFaktura, so close writes the 0041 that lnaposledy still shows.
    EXPECT_TRUE(w().close());
    EXPECT_EQ(textfile::readLines(lastNumberFile, 10), QStringList{QStringLiteral("0041")});
}
