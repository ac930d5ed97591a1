// The check of the invoice before anything is made of it.

#include "editor/TfUdaje.h"

#include "editor/amountlimits.h"
#include "editor/editorpagevalues.h"
#include "editor/invoicestate.h"
#include "page/itemgrid.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/productname.h"

namespace {

using namespace itemgrid;

// Shows one finding. Every finding makes the invoice fail; OK lets the
// check go on to report further findings, anything else ends it.
class Findings
{
public:
    // Marks the check failed before asking, so a finding counts even when the user goes on;
    // returns true only when OK is pressed, and every caller ends the check on false.
    bool report(const QString &text)
    {
        m_passed = false;
        return dialogs::message(product::title(QStringLiteral("kontrola údajov")), text, dialogs::Icon::Warning,
                                int(dialogs::Button::Ok) | int(dialogs::Button::Cancel))
            == dialogs::Button::Ok;
    }
    bool passed() const { return m_passed; }

private:
    // Stays true until the first report; kontrola returns it as the verdict.
    bool m_passed = true;
};

// Accepts only whole numbers from 0 to 255, as used for VAT rates and discounts; the parsed number
// is written to value.
bool isByte(const QString &text, qint64 &value)
{
    return numbers::tryToIntInRange(text, 0, 255, value);
}

// Only whether the text parses matters; the parsed number is dropped.
bool isDecimal(const QString &text)
{
    double value = 0;
    return numbers::tryToSingle(text, value);
}

QString notNumber(const QString &column, const QString &name)
{
    return QStringLiteral("V stĺpci \"%1\" položky *%2* nieje číslo. Zadaj číselný údaj!!!").arg(column, name);
}

QString notWhole(const QString &column, const QString &name)
{
    return QStringLiteral("V stĺpci \"%1\" položky *%2* nieje celé číslo. Zadaj číselný údaj!!!").arg(column, name);
}

// Checks one coded row in the order price, VAT, discount, advance, quantity, naming the item in
// each finding; returns false only when the user cancels a finding, not merely because a finding
// was made.
bool checkItemRow(TfUdaje &w, int row, Findings &findings)
{
    // Written straight into the cells: no edit of the user, so no change.
    for (const int col : {Quantity, Price, Vat, Advance, Discount}) {
        // Empty numeric cells become 0 first, so an empty cell never fails the checks below.
        if (w.sgPolozky->cells(col, row).isEmpty())
            w.sgPolozky->setCells(col, row, QStringLiteral("0"));
    }
    const QString name = w.sgPolozky->cells(Name, row);

    if (!isDecimal(w.sgPolozky->cells(Price, row)) && !findings.report(notNumber(QStringLiteral("Cena za M.J."), name)))
        return false;

    qint64 rate = 0;
    // A parsed rate must still be 0 or one of the three spin box rates: with those at 20, 10 and
    // 5, a cell of 15 passes the range check but is reported as invalid.
    if (!isByte(w.sgPolozky->cells(Vat, row), rate)) {
        if (!findings.report(notWhole(QStringLiteral("DPH"), name)))
            return false;
    } else if (rate != 0 && rate != w.seDph10->value() && rate != w.seDph20->value() && rate != w.seDph5->value()) {
        const QString text = QStringLiteral("V položke *") + name
            + QStringLiteral("* je uvedená neplatná sadzba DPH.\nPlatné sadzby sú 0%,") + QString::number(w.seDph10->value())
            + QStringLiteral("%, ") + QString::number(w.seDph5->value()) + QStringLiteral("% alebo ")
            + QString::number(w.seDph20->value()) + QStringLiteral("%!");
        if (!findings.report(text))
            return false;
    }

    qint64 discount = 0;
    if (!isByte(w.sgPolozky->cells(Discount, row), discount) && !findings.report(notWhole(QStringLiteral("Zľava"), name)))
        return false;
    if (!isDecimal(w.sgPolozky->cells(Advance, row)) && !findings.report(notNumber(QStringLiteral("Záloha"), name)))
        return false;
    if (!isDecimal(w.sgPolozky->cells(Quantity, row)) && !findings.report(notNumber(QStringLiteral("Počet"), name)))
        return false;
    return true;
}

// row is the grid's row, counted from 1 as in the item loop.
QString rowAmountBeyond(const QString &column, const QString &name, int row)
{
    return QStringLiteral("V stĺpci \"%1\" položky *%2* (riadok %3) vychádza suma, ktorá sa na faktúre nezobrazí "
                          "celá (najviac ±99 999 999,99). Zadaj menší počet alebo cenu!")
        .arg(column, name, QString::number(row));
}

QString totalBeyond(const QString &total)
{
    return QStringLiteral("Suma \"%1\" sa na faktúre nezobrazí celá (najviac ±99 999 999,99). "
                          "Rozdeľ položky do viacerých faktúr!")
        .arg(total);
}

// The amounts the page would show, computed as the page computes them: each
// must show whole in its box and fit the register.
bool checkAmounts(TfUdaje &w, Findings &findings)
{
    // No picture setup is passed, since only the amounts are read and nothing is drawn.
    page::EditorPageValues values(w, {});
    const bool nonPayer = values.isChecked(page::PageSwitch::chbNeDph);
    page::InvoiceAmounts amounts(page::Precision::Double, values.vatRates());
    const int count = values.itemCount();
    // Rows are added in order, so the totals held in amounts cover every priced row before they
    // are checked below.
    for (int row = 1; row <= count; ++row) {
        const page::ItemRow item = values.item(row);
        // Rows that are not priced are neither checked nor added to the totals.
        if (!item.priced())
            continue;
        const page::RowAmounts rowAmounts = amounts.addRow(values.pricedItem(item, nonPayer));
        for (const QString &column : amountlimits::rowColumnsBeyond(rowAmounts)) {
            if (!findings.report(rowAmountBeyond(column, item.name, row)))
                return false;
        }
    }
    for (const QString &total : amountlimits::totalsBeyond(amounts, values.currency(), !nonPayer)) {
        if (!findings.report(totalBeyond(total)))
            return false;
    }
    return true;
}

} // namespace

// An empty invoice number ends the check at once with a single OK message; later findings are
// reported one by one and the user may cancel after any of them.
bool TfUdaje::kontrola()
{
    if (edFaktura->text().isEmpty()) {
        dialogs::message(product::name(), QStringLiteral("Nie je zadané číslo faktúry!"),
                         dialogs::Icon::Warning, int(dialogs::Button::Ok));
        return false;
    }

    Findings findings;
    // A non-empty variable symbol must parse as a 64-bit whole number and the constant symbol
    // below as a 32-bit one; empty symbols pass.
    qint64 wide = 0;
    if (!edVariab->text().isEmpty() && !numbers::tryToInt64(edVariab->text(), wide)
        && !findings.report(QStringLiteral("Variabilný symbol obsahuje nepovolený znak! Zadaj celé číslo.")))
        return false;
    qint32 narrow = 0;
    if (!edKonst->text().isEmpty() && !numbers::tryToInt32(edKonst->text(), narrow)
        && !findings.report(QStringLiteral("Konštantný symbol obsahuje nepovolený znak! Zadajte celé číslo.")))
        return false;

    // A row with a name but no code is a text line and is passed over.
    const int rows = itemListLength();
    for (int row = 1; row <= rows; ++row) {
        if (!sgPolozky->cells(Code, row).isEmpty() && !checkItemRow(*this, row, findings))
            return false;
    }
    // The amounts need every number of the rows.
    if (findings.passed() && !checkAmounts(*this, findings))
        return false;
    return findings.passed();
}

// Counts item rows from row 1 until the next row's name is empty or kRows is reached; row 1 counts
// even when empty, so the result is at least 1. With names in rows 1, 2 and 4 it gives 2.
int TfUdaje::itemListLength() const
{
    int length = 1;
    while (length < kRows && !sgPolozky->cells(Name, length + 1).isEmpty())
        ++length;
    return length;
}
