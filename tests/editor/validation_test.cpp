/*
 * Exercises kontrola, the data check of the invoice window, through the real window and scripted
 * message boxes. Helper functions build the expected warning texts, and the fixture fills grid
 * rows with a valid priced item and collects the text of every box shown. A missing invoice number
 * gives one OK-only box and ends the check. Item, symbol and amount findings are warnings with OK
 * and Cancel: OK goes on to the next finding, Cancel ends the check, and any finding makes
 * kontrola return false. The cases cover number formats, the order of findings, which rows are
 * walked, empty cells set to zero, and amounts too large for the page.
 */
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "page/itemgrid.h"
#include "tests/support/apptest.h"
#include "tests/support/windows.h"

#include <optional>

using dialogs::Button;
using dialogs::Icon;

namespace {

// Button values are bit flags, and the check's warnings offer both.
constexpr int kOkCancel = int(Button::Ok) | int(Button::Cancel);
const QString kCheckTitle = QStringLiteral("Durnel - kontrola údajov");

// Each message names the item between asterisks; an item with no name leaves the pair empty.
QString priceMessage(const QString &name)
{
    return QStringLiteral("V stĺpci \"Cena za M.J.\" položky *%1* nieje číslo. Zadaj číselný údaj!!!").arg(name);
}
QString vatMessage(const QString &name)
{
    return QStringLiteral("V stĺpci \"DPH\" položky *%1* nieje celé číslo. Zadaj číselný údaj!!!").arg(name);
}
QString rateMessage(const QString &name)
{
    return QStringLiteral("V položke *%1* je uvedená neplatná sadzba DPH.\nPlatné sadzby sú 0%,19%, 5% alebo 23%!").arg(name);
}
QString discountMessage(const QString &name)
{
    return QStringLiteral("V stĺpci \"Zľava\" položky *%1* nieje celé číslo. Zadaj číselný údaj!!!").arg(name);
}
QString advanceMessage(const QString &name)
{
    return QStringLiteral("V stĺpci \"Záloha\" položky *%1* nieje číslo. Zadaj číselný údaj!!!").arg(name);
}
QString quantityMessage(const QString &name)
{
    return QStringLiteral("V stĺpci \"Počet\" položky *%1* nieje číslo. Zadaj číselný údaj!!!").arg(name);
}
const QString kVariableMessage = QStringLiteral("Variabilný symbol obsahuje nepovolený znak! Zadaj celé číslo.");
const QString kConstantMessage = QStringLiteral("Konštantný symbol obsahuje nepovolený znak! Zadajte celé číslo.");

using namespace itemgrid;

} // namespace

// The real main window with an invoice number, rates 23, 19 and 5 and an
// empty grid.
class ValidationTest : public WindowsTest
{
protected:
    ValidationTest() : WindowsTest({QStringLiteral("Dodávateľ")}) {}

    // gZmena is cleared after the number is set, so a test can see whether the check itself marks
    // a change.
    void SetUp() override
    {
        WindowsTest::SetUp();
        w().edFaktura->setText(QStringLiteral("2026001"));
        gZmena = false;
    }

    // Fills the first eight columns with a valid item (code K plus the row, quantity 2, price 10,5
    // with a decimal comma, rate 23, the last two cells zero), overwriting what an earlier case
    // set.
    void priced(int row, const QString &name)
    {
        const QStringList cells = {QStringLiteral("K%1").arg(row), name, QStringLiteral("2"), QStringLiteral("ks"),
                                   QStringLiteral("10,5"), QStringLiteral("23"), QStringLiteral("0"), QStringLiteral("0")};
        for (int col = 0; col < cells.size(); ++col)
            w().sgPolozky->setCells(col, row, cells[col]);
    }

    // Texts of all boxes since the fixture started, in order; tests slice the list with mid to see
    // only the new ones.
    QStringList texts()
    {
        QStringList shown;
        for (const dialogs::Message &m : dialogs().messages())
            shown << m.text;
        return shown;
    }
};

TEST_F(ValidationTest, EmptyInvoiceNumberIsTheOnlyFinding)
{
    // Several faults are set, yet only the missing number is reported, because it ends the check
    // before the symbols or items are looked at.
    w().edFaktura->clear();
    w().edVariab->setText(QStringLiteral("12A"));
    priced(1, QStringLiteral("Skrutka"));
    w().sgPolozky->setCells(Price, 1, QStringLiteral("x"));

    dialogs().answer(Button::Ok);
    EXPECT_FALSE(w().kontrola());

    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_EQ(dialogs().messages().constFirst(),
              (dialogs::Message{QStringLiteral("Durnel"), QStringLiteral("Nie je zadané číslo faktúry!"),
                                Icon::Warning, int(Button::Ok)}));
}

TEST_F(ValidationTest, NumberRulesOfSymbolsAndItemCells)
{
    struct Case
    {
        const char *what; // "variab", "konst" or a grid column
        int col;
        QString text;
        QString message; // empty: the invoice passes
    };
    const QString name = QStringLiteral("Skrutka");
    // The price takes a decimal comma but not a point, letters or a thousands space, and negatives
    // pass. VAT must be a whole number, and a whole number outside the valid rates gets the rate
    // message. Discount passes 255 but fails 256, -1 and fractions. The variable symbol passes
    // 9223372036854775807, the largest signed 64-bit value, and fails one above it; the constant
    // symbol does the same at 2147483647, the largest signed 32-bit value. The unit column is not
    // checked.
    const Case cases[] = {
        {"price", Price, "12,50", ""},
        {"price", Price, "12.50", priceMessage(name)},
        {"price", Price, "12A", priceMessage(name)},
        {"price", Price, "1 000", priceMessage(name)},
        {"price", Price, "-3", ""},
        {"price", Price, "3,4E-38", ""},
        {"price", Price, "1E39", priceMessage(name)},
        {"price", Price, "", ""},
        {"vat", Vat, "19", ""},
        {"vat", Vat, "0", ""},
        {"vat", Vat, "", ""},
        {"vat", Vat, "300", vatMessage(name)},
        {"vat", Vat, "12,5", vatMessage(name)},
        {"vat", Vat, "7", rateMessage(name)},
        {"discount", Discount, "255", ""},
        {"discount", Discount, "256", discountMessage(name)},
        {"discount", Discount, "-1", discountMessage(name)},
        {"discount", Discount, "12,5", discountMessage(name)},
        {"advance", Advance, "12,5", ""},
        {"advance", Advance, "12.5", advanceMessage(name)},
        {"quantity", Quantity, "-1,5", ""},
        {"quantity", Quantity, "abc", quantityMessage(name)},
        {"unit", Unit, "12.5", ""},
        {"variab", -1, "9223372036854775807", ""},
        {"variab", -1, "9223372036854775808", kVariableMessage},
        {"variab", -1, "12A", kVariableMessage},
        {"variab", -1, "2025/017", kVariableMessage},
        {"konst", -1, "2147483647", ""},
        {"konst", -1, "2147483648", kConstantMessage},
        {"konst", -1, "03,0", kConstantMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " '" + c.text.toStdString() + "'");
        // Each case starts from a valid row and empty symbols, so only the field under test can
        // fail.
        priced(1, name);
        w().edVariab->clear();
        w().edKonst->clear();
        if (QByteArray(c.what) == "variab")
            w().edVariab->setText(c.text);
        else if (QByteArray(c.what) == "konst")
            w().edKonst->setText(c.text);
        else
            w().sgPolozky->setCells(c.col, 1, c.text);
        // The boxes are counted before the call, so only this case's boxes are compared.
        const qsizetype shown = dialogs().messages().size();
        // An OK is queued only when a box is expected.
        if (!c.message.isEmpty())
            dialogs().answer(Button::Ok);

        EXPECT_EQ(w().kontrola(), c.message.isEmpty());

        const QStringList found = texts().mid(shown);
        EXPECT_EQ(found, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            const dialogs::Message box = dialogs().messages().constLast();
            EXPECT_EQ(box.title, kCheckTitle);
            EXPECT_EQ(box.icon, Icon::Warning);
            EXPECT_EQ(box.buttons, kOkCancel);
        }
    }
}

TEST_F(ValidationTest, FindingsComeInOrderAndCancelEndsTheCheck)
{
    const QString name = QStringLiteral("Skrutka");
    // Findings come in this order: both symbols, then each faulty column of row 1, then row 2.
    const QStringList all = {kVariableMessage,     kConstantMessage,        priceMessage(name), rateMessage(name),
                             discountMessage(name), advanceMessage(name),    quantityMessage(name),
                             priceMessage(QStringLiteral("Matica"))};
    // Answers OK to the first `cancelAt` boxes and Cancel to the next one.
    for (qsizetype cancelAt = 0; cancelAt <= all.size(); ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        // Every round sets all the faults again, so the rounds do not depend on each other.
        w().edVariab->setText(QStringLiteral("12A"));
        w().edKonst->setText(QStringLiteral("X1"));
        priced(1, name);
        w().sgPolozky->setCells(Price, 1, QStringLiteral("cena"));
        w().sgPolozky->setCells(Vat, 1, QStringLiteral("7"));
        w().sgPolozky->setCells(Discount, 1, QStringLiteral("300"));
        w().sgPolozky->setCells(Advance, 1, QStringLiteral("1.5"));
        w().sgPolozky->setCells(Quantity, 1, QStringLiteral("dva"));
        priced(2, QStringLiteral("Matica"));
        w().sgPolozky->setCells(Price, 2, QStringLiteral("1.5"));

        const qsizetype shown = dialogs().messages().size();
        for (qsizetype i = 0; i < cancelAt && i < all.size(); ++i)
            dialogs().answer(Button::Ok);
        if (cancelAt < all.size())
            dialogs().answer(Button::Cancel);

        EXPECT_FALSE(w().kontrola());
        // Cancel at box n shows boxes 0 to n and no more; for example, cancelAt 2 shows the two
        // symbol messages and the first price message. cancelAt 8 answers every box with OK, and
        // the check still fails.
        EXPECT_EQ(texts().mid(shown), all.mid(0, qMin(cancelAt + 1, all.size())));
    }
}

TEST_F(ValidationTest, EmptyNumericCellsOfPricedRowsBecomeZeroWithoutMarkingAChange)
{
    for (int col : {Code, Name})
        w().sgPolozky->setCells(col, 1, col == Code ? QStringLiteral("A1") : QStringLiteral("Skrutka"));
    // Row 2 fails; row 3 is still reached and filled.
    priced(2, QStringLiteral("Matica"));
    w().sgPolozky->setCells(Price, 2, QStringLiteral("x"));
    w().sgPolozky->setCells(Code, 3, QStringLiteral("C3"));
    w().sgPolozky->setCells(Name, 3, QStringLiteral("Podložka"));
    // A text line keeps its empty cells.
    w().sgPolozky->setCells(Name, 4, QStringLiteral("pokračovanie"));

    // One OK answers the price finding in row 2, and the check goes on to row 3.
    dialogs().answer(Button::Ok);
    EXPECT_FALSE(w().kontrola());

    // The numeric cells of rows with a code and a name become "0", the unit stays empty, and
    // gZmena stays false, so the filling does not count as an edit.
    for (int row : {1, 3}) {
        for (int col : {Quantity, Price, Vat, Advance, Discount})
            EXPECT_EQ(w().sgPolozky->cells(col, row), QStringLiteral("0")) << row << "," << col;
        EXPECT_TRUE(w().sgPolozky->cells(Unit, row).isEmpty());
    }
    EXPECT_TRUE(w().sgPolozky->cells(Price, 4).isEmpty());
    EXPECT_FALSE(gZmena);
}

TEST_F(ValidationTest, WalksRowOneAndThenOnlyRowsWithAName)
{
    // Row 1: a code and no name; row 2 a text line with bad cells; row 3
    // priced and bad; row 4 no name; row 5 a code after the list.
    w().sgPolozky->setCells(Code, 1, QStringLiteral("A1"));
    w().sgPolozky->setCells(Quantity, 1, QStringLiteral("x"));
    w().sgPolozky->setCells(Name, 2, QStringLiteral("pokračovanie"));
    w().sgPolozky->setCells(Price, 2, QStringLiteral("x"));
    priced(3, QStringLiteral("Matica"));
    w().sgPolozky->setCells(Vat, 3, QStringLiteral("300"));
    priced(5, QStringLiteral("Za koncom"));
    w().sgPolozky->setCells(Price, 5, QStringLiteral("x"));
    w().sgPolozky->setCells(Advance, 5, QString());

    // Two OKs answer row 1's quantity, under an empty name, and row 3's VAT. Row 2's bad price is
    // passed over as a text line, and row 5 is never reached because row 4 has no name.
    dialogs().answer(Button::Ok);
    dialogs().answer(Button::Ok);
    EXPECT_FALSE(w().kontrola());
    EXPECT_EQ(texts(), (QStringList{quantityMessage(QString()), vatMessage(QStringLiteral("Matica"))}));
    EXPECT_TRUE(w().sgPolozky->cells(Advance, 5).isEmpty()) << "a row after the list is not reached";
}

TEST_F(ValidationTest, ThirtyPricedRowsAreAllChecked)
{
    for (int row = 1; row <= itemgrid::kRows; ++row) {
        priced(row, QStringLiteral("P%1").arg(row));
        // Every row gets an empty VAT, so the pass below shows that each row was filled with 0.
        w().sgPolozky->setCells(Vat, row, QString());
    }
    EXPECT_TRUE(w().kontrola());
    for (int row = 1; row <= itemgrid::kRows; ++row)
        EXPECT_EQ(w().sgPolozky->cells(Vat, row), QStringLiteral("0")) << row;

    // The last row is still checked.
    w().sgPolozky->setCells(Discount, 30, QStringLiteral("256"));
    dialogs().answer(Button::Ok);
    EXPECT_FALSE(w().kontrola());
    EXPECT_EQ(texts(), QStringList{discountMessage(QStringLiteral("P30"))});
}

TEST_F(ValidationTest, AmountsUpToTheLargestThePageShowsPassAndOneCentMoreIsRefused)
{
    // Row findings name the column, the item and the row; total findings name only the total.
    const auto rowMessage = [](const QString &column, const QString &name, int row) {
        return QStringLiteral("V stĺpci \"%1\" položky *%2* (riadok %3) vychádza suma, ktorá sa na faktúre "
                              "nezobrazí celá (najviac ±99 999 999,99). Zadaj menší počet alebo cenu!")
            .arg(column, name)
            .arg(row);
    };
    const auto totalMessage = [](const QString &total) {
        return QStringLiteral("Suma \"%1\" sa na faktúre nezobrazí celá (najviac ±99 999 999,99). "
                              "Rozdeľ položky do viacerých faktúr!")
            .arg(total);
    };
    struct Row
    {
        QString quantity;
        QString price;
        QString rate;
    };
    // The limit is ±99 999 999,99. Ten at 9999999,999 gives exactly 99 999 999,99 and passes,
    // while ten at 10000000 gives 100 000 000,00, one cent over, and fails on the row and both
    // totals. At rate 23 the same net passes, but its gross of about 122 999 999,99 fails. Two
    // rows of 50 000 000,00 and 49 999 999,99 total exactly the limit; two rows of 50 000 000,00
    // go one cent over, and only the totals fail.
    const struct
    {
        const char *what;
        QList<Row> rows;
        QStringList messages;
    } cases[] = {
        {"a row at the largest amount", {{"10", "9999999,999", "0"}}, {}},
        {"a row one cent above",
         {{"10", "10000000", "0"}},
         {rowMessage("K úhrade", "Tovar 1", 1), totalMessage("Celkom k úhrade"), totalMessage("Uhradiť")}},
        {"a credit row at the largest amount", {{"-10", "9999999,999", "0"}}, {}},
        {"a credit row one cent above",
         {{"-10", "10000000", "0"}},
         {rowMessage("K úhrade", "Tovar 1", 1), totalMessage("Celkom k úhrade"), totalMessage("Uhradiť")}},
        {"a net at the largest amount whose VAT takes the gross beyond",
         {{"10", "9999999,999", "23"}},
         {rowMessage("K úhrade", "Tovar 1", 1), totalMessage("Celkom k úhrade"), totalMessage("Uhradiť")}},
        {"a total at the largest amount", {{"10", "5000000", "0"}, {"10", "4999999,999", "0"}}, {}},
        {"a total one cent above",
         {{"10", "5000000", "0"}, {"10", "5000000", "0"}},
         {totalMessage("Celkom k úhrade"), totalMessage("Uhradiť")}},
        {"the amounts no page shows",
         {{"999999999999999", "999999999", "0"}},
         {rowMessage("Cena za M.J.", "Tovar 1", 1), rowMessage("K úhrade", "Tovar 1", 1),
          totalMessage("Celkom k úhrade"), totalMessage("Uhradiť")}},
    };
    for (const auto &c : cases) {
        // Rows 1 and 2 are cleared in every column, so the one-row cases do not see the previous
        // case's second row.
        for (int row = 1; row <= 2; ++row)
            for (int col = 0; col < kColumns; ++col)
                w().sgPolozky->setCells(col, row, QString());
        const qsizetype before = dialogs().messages().size();
        for (int i = 0; i < c.rows.size(); ++i) {
            priced(i + 1, QStringLiteral("Tovar %1").arg(i + 1));
            w().sgPolozky->setCells(Quantity, i + 1, c.rows[i].quantity);
            w().sgPolozky->setCells(Price, i + 1, c.rows[i].price);
            w().sgPolozky->setCells(Vat, i + 1, c.rows[i].rate);
        }
        // One OK is queued per expected box, so every finding is shown.
        for (int i = 0; i < c.messages.size(); ++i)
            dialogs().answer(Button::Ok);
        EXPECT_EQ(w().kontrola(), c.messages.isEmpty()) << c.what;
        const QList<dialogs::Message> shown = dialogs().messages().mid(before);
        QStringList shownTexts;
        for (const dialogs::Message &m : shown)
            shownTexts << m.text;
        EXPECT_EQ(shownTexts, c.messages) << c.what;
        for (const dialogs::Message &m : shown) {
            EXPECT_EQ(m.title, kCheckTitle) << c.what;
            EXPECT_EQ(m.icon, Icon::Warning) << c.what;
            EXPECT_EQ(m.buttons, kOkCancel) << c.what;
        }
    }
}

TEST_F(ValidationTest, CancelAtAnAmountEndsTheCheck)
{
    // 99 999 999 × 45 = 4 499 999 955, far over the limit. Cancel at the first box, for the Bez
    // DPH column, ends the check before the gross and the totals.
    priced(1, QStringLiteral("Tovar"));
    w().sgPolozky->setCells(Quantity, 1, QStringLiteral("99999999"));
    w().sgPolozky->setCells(Price, 1, QStringLiteral("45"));
    dialogs().answer(Button::Cancel);
    EXPECT_FALSE(w().kontrola());
    ASSERT_EQ(dialogs().messages().size(), 1);
    EXPECT_TRUE(dialogs().messages().constFirst().text.startsWith(
        QStringLiteral("V stĺpci \"Bez DPH\" položky *Tovar* (riadok 1)")));
}

TEST_F(ValidationTest, ATotalInAnotherCurrencyMustShowWholeWithItsCode)
{
    // chbInaMena shows the totals in the chosen currency with its code.
    w().cbMena->setCurrentIndex(3); // HUF
    w().chbInaMena->setChecked(true);
    priced(1, QStringLiteral("Tovar"));
    w().sgPolozky->setCells(Vat, 1, QStringLiteral("0"));
    w().sgPolozky->setCells(Quantity, 1, QStringLiteral("10"));

    w().sgPolozky->setCells(Price, 1, QStringLiteral("999999,999"));
    EXPECT_TRUE(w().kontrola()) << "9 999 999,99 HUF shows whole";

    // 99 999 999,99 would show whole in euro, but not with the code.
    w().sgPolozky->setCells(Price, 1, QStringLiteral("9999999,999"));
    dialogs().answer(Button::Ok);
    dialogs().answer(Button::Ok);
    EXPECT_FALSE(w().kontrola());
    EXPECT_EQ(texts(),
              (QStringList{
                  QStringLiteral("Suma \"Celkom k úhrade\" sa na faktúre nezobrazí celá (najviac ±99 999 999,99). "
                                 "Rozdeľ položky do viacerých faktúr!"),
                  QStringLiteral("Suma \"Uhradiť\" sa na faktúre nezobrazí celá (najviac ±99 999 999,99). "
                                 "Rozdeľ položky do viacerých faktúr!")}));
}

TEST_F(ValidationTest, AnAmountThatTheExportedOrPrintedPageWouldCutIsRefused)
{
    // "-1 111 111,11 PLN" just fits the recapitulation's box on the screen;
    // the PDF's larger font would push its minus sign out of the box.
    w().cbMena->setCurrentIndex(2); // PLN
    w().chbInaMena->setChecked(true);
    // Quantity -1 makes a credit of -1 111 111,11 at rate 5. The 5% base and the base total fail,
    // and nothing else does.
    priced(1, QStringLiteral("Dobropis"));
    w().sgPolozky->setCells(Quantity, 1, QStringLiteral("-1"));
    w().sgPolozky->setCells(Price, 1, QStringLiteral("1111111,11"));
    w().sgPolozky->setCells(Vat, 1, QStringLiteral("5"));
    dialogs().answer(Button::Ok);
    dialogs().answer(Button::Ok);
    EXPECT_FALSE(w().kontrola());
    EXPECT_EQ(texts(),
              (QStringList{
                  QStringLiteral("Suma \"Základ DPH 5%\" sa na faktúre nezobrazí celá (najviac ±99 999 999,99). "
                                 "Rozdeľ položky do viacerých faktúr!"),
                  QStringLiteral("Suma \"Základ DPH CELKOM\" sa na faktúre nezobrazí celá (najviac ±99 999 999,99). "
                                 "Rozdeľ položky do viacerých faktúr!")}));

    // A total whose minus sign a printed page would lose: "-9 999 999,99 RON"
    // fills the totals box on the screen exactly.
    w().cbMena->setCurrentIndex(5); // RON
    // Row 1 stays a credit: -9 999 999,99 at rate 0 fails both totals, and mid(2) skips the two
    // boxes of the PLN part.
    w().sgPolozky->setCells(Price, 1, QStringLiteral("9999999,99"));
    w().sgPolozky->setCells(Vat, 1, QStringLiteral("0"));
    dialogs().answer(Button::Ok);
    dialogs().answer(Button::Ok);
    EXPECT_FALSE(w().kontrola());
    EXPECT_EQ(texts().mid(2),
              (QStringList{
                  QStringLiteral("Suma \"Celkom k úhrade\" sa na faktúre nezobrazí celá (najviac ±99 999 999,99). "
                                 "Rozdeľ položky do viacerých faktúr!"),
                  QStringLiteral("Suma \"Uhradiť\" sa na faktúre nezobrazí celá (najviac ±99 999 999,99). "
                                 "Rozdeľ položky do viacerých faktúr!")}));
}
