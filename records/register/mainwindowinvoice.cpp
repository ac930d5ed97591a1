/*
 * Moves the main window's invoice between its controls and the register: read collects an
 * InvoiceInput for a store, and apply writes a loaded invoice back. Both walk
 * registercolumns::header() in order, find each control by object name through Controls, and pick
 * the widget type and accessor from the column's kind. Item rows carry their row kinds through
 * gRowFlag, which read copies and apply sets. The issue state has no control of its own: read
 * takes it from gVystavena, while apply returns it and ticks the cancel box.
 */
#include "records/register/mainwindowinvoice.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/comboindex.h"
#include "platform/dateedit.h"
#include "platform/stringgrid.h"

#include <QHash>

namespace mainwindowinvoice {

namespace {

using registercolumns::Column;
using registercolumns::Kind;

// The main window's own controls by name (windows it owns have controls of
// the same names).
class Controls
{
public:
    // Only widgets whose top-level window is this one are kept. If two of them share a name, the
    // one found later replaces the earlier.
    explicit Controls(const TfUdaje &window)
    {
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            if (widget->window() == &window)
                m_byName.insert(widget->objectName(), widget);
        }
    }

    template <typename T>
    T *get(const Column &column) const
    {
        // A name that is missing, or that names another widget type, yields null; the assert stops
        // only debug builds.
        T *widget = qobject_cast<T *>(m_byName.value(QLatin1String(column.control)));
        Q_ASSERT_X(widget, "mainwindowinvoice", column.control);
        return widget;
    }

private:
    QHash<QString, QWidget *> m_byName;
};

// The value types follow InvoiceInput's contract. NoteLine reads row 0 of the grid column
// column.cell.
QVariant readValue(const Controls &controls, const Column &column)
{
    switch (column.kind) {
    case Kind::Text:
    case Kind::WholeText:
        return controls.get<QLineEdit>(column)->text();
    case Kind::Check:
        return controls.get<QCheckBox>(column)->checkState() == Qt::Checked;
    case Kind::Date:
        return controls.get<DateEdit>(column)->text();
    case Kind::ItemIndex:
        return typedItemIndex(*controls.get<QComboBox>(column));
    case Kind::Rate:
        return controls.get<QDoubleSpinBox>(column)->value();
    case Kind::SpinValue:
        return controls.get<QSpinBox>(column)->value();
    case Kind::NoteLine:
        return controls.get<StringGrid>(column)->cells(0, column.cell);
    case Kind::IssueState:
        return int(gVystavena);
    }
    return {};
}

// Date shows empty text for an invalid date. ItemIndex leaves the combo as it is for indices
// outside -1..count-1, and -1 clears the selection. IssueState is handled by apply.
void applyValue(const Controls &controls, const Column &column, const QVariant &value)
{
    switch (column.kind) {
    case Kind::Text:
    case Kind::WholeText:
        controls.get<QLineEdit>(column)->setText(value.toString());
        break;
    case Kind::Check:
        controls.get<QCheckBox>(column)->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
        break;
    case Kind::Date:
        controls.get<DateEdit>(column)->setText(value.toDate().isValid() ? formatShortDate(value.toDate()) : QString());
        break;
    case Kind::ItemIndex: {
        auto *combo = controls.get<QComboBox>(column);
        const int index = value.toInt();
        if (index >= -1 && index < combo->count())
            combo->setCurrentIndex(index);
        break;
    }
    case Kind::Rate:
        controls.get<QDoubleSpinBox>(column)->setValue(value.toDouble());
        break;
    case Kind::SpinValue:
        controls.get<QSpinBox>(column)->setValue(value.toInt());
        break;
    case Kind::NoteLine:
        controls.get<StringGrid>(column)->setCells(0, column.cell, value.toString());
        break;
    case Kind::IssueState:
        break;
    }
}

} // namespace

invoiceregister::InvoiceInput read(const TfUdaje &window)
{
    const Controls controls(window);
    invoiceregister::InvoiceInput input;
    for (const Column &column : registercolumns::header())
        input.header << readValue(controls, column);
    // Every row from 1 to kMaxItemRows is read, empty or not, together with its gRowFlag kind.
    for (int row = 1; row <= registercolumns::kMaxItemRows; ++row) {
        invoiceregister::GridRow gridRow;
        for (int col = 0; col < registercolumns::kItemColumnCount; ++col)
            gridRow.cells[col] = window.sgPolozky->cells(col, row);
        gridRow.kind = gRowFlag[row];
        input.rows << gridRow;
    }
    return input;
}

int apply(TfUdaje &window, const invoiceregister::LoadedInvoice &invoice)
{
    const Controls controls(window);
    const auto columns = registercolumns::header();
    int state = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A header shorter than the column table gives invalid variants here, which become empty
        // text, false or 0.
        const QVariant value = invoice.header.value(qsizetype(i));
        if (columns[i].kind == Kind::IssueState) {
            state = value.toInt();
            // Only state 2 ticks the cancel box; every other state clears it.
            window.chbStornoFaktura->setCheckState(state == 2 ? Qt::Checked : Qt::Unchecked);
        } else {
            applyValue(controls, columns[i], value);
        }
    }
    // Items fill rows from 1 in order; rows past them stay as the caller cleared them.
    int row = 1;
    for (const invoiceregister::LoadedItem &item : invoice.items) {
        for (int col = 0; col < registercolumns::kItemColumnCount; ++col)
            window.sgPolozky->setCells(col, row, item.cells[col]);
        gRowFlag[row] = std::uint8_t(item.kind);
        ++row;
    }
    // An invoice without items shows the number columns of row 1 as 0.
    if (invoice.items.isEmpty()) {
        for (int col : {2, 4, 5, 6, 7})
            window.sgPolozky->setCells(col, 1, QStringLiteral("0"));
    }
    return state;
}

} // namespace mainwindowinvoice
