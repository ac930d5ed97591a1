#include "platform/datanavigator.h"

#include "platform/dialogs.h"
#include "platform/readtoend.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolButton>

#include <functional>

namespace {

// Glyphs in place of pictures: they need no resource files and read well.
const char *const kGlyphs[] = {"|◀", "◀", "▶", "▶|", "+", "−", "✎", "✔", "✖", "↻"};

// The grid's current row changes only when the row it leaves could be
// stored (or was a new row left unchanged, which is dropped first). The
// click or key that wanted to leave it selects nothing else then.
class RowGuard final : public QItemSelectionModel
{
public:
    // leave is told the row left and the one the user goes to.
    RowGuard(QSqlTableModel *model, std::function<bool(int row, const QModelIndex &target)> leave)
        : QItemSelectionModel(model, model)
        , m_leave(std::move(leave))
    {
    }

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override
    {
        const QModelIndex current = currentIndex();
        if (m_leaving || !current.isValid() || !index.isValid() || index.row() == current.row()) {
            m_refused = false;
            QItemSelectionModel::setCurrentIndex(index, command);
            return;
        }
        // Dropping a new row above the target moves it up by one.
        const QPersistentModelIndex target(index);
        m_leaving = true;
        const bool left = m_leave(current.row(), index);
        m_leaving = false;
        m_refused = !left;
        // A store that reads the rows again has gone to the target itself.
        if (left && target.isValid())
            QItemSelectionModel::setCurrentIndex(target, command);
    }

    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override
    {
        if (m_refused && !selection.contains(currentIndex()))
            return;
        QItemSelectionModel::select(selection, command);
    }
    using QItemSelectionModel::select;

private:
    std::function<bool(int, const QModelIndex &)> m_leave;
    bool m_leaving = false;
    bool m_refused = false;
};

} // namespace

DataNavigator::DataNavigator(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kButtonCount; ++i) {
        auto *tool = new QToolButton(this);
        tool->setText(QString::fromUtf8(kGlyphs[i]));
        tool->setAutoRaise(true);
        tool->setCursor(Qt::PointingHandCursor);
        tool->setMinimumSize(28, 28);
        tool->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(tool);
        m_buttons << tool;
        connect(tool, &QToolButton::clicked, this, [this, i] { press(Button(i)); });
    }
    setHints({QStringLiteral("Prvý"), QStringLiteral("Pred"), QStringLiteral("Ďalší"), QStringLiteral("Posledný"),
              QStringLiteral("Vložiť"), QStringLiteral("Vymazať"), QStringLiteral("Upraviť"), QStringLiteral("Uložiť"),
              QStringLiteral("Zrušiť"), QStringLiteral("Obnoviť")});
    QList<Button> all;
    for (int i = 0; i < kButtonCount; ++i)
        all << Button(i);
    setVisibleButtons(all);
}

void DataNavigator::setView(QTableView *view, QSqlTableModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_newRow = QPersistentModelIndex();
    m_view = view;
    m_model = model;
    if (!view || !model)
        return;
    QItemSelectionModel *previous = view->selectionModel();
    view->setSelectionModel(
        new RowGuard(model, [navigator = QPointer<DataNavigator>(this)](int row, const QModelIndex &target) {
            return !navigator || navigator->leaveRow(row, target);
        }));
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &DataNavigator::noteRowToKeep);
    connect(model, &QAbstractItemModel::modelReset, this, &DataNavigator::goToKeptRow);
    // The view stores a row on every row change by itself; here leaving a
    // row does, and may keep the user on it.
    QObject::disconnect(view->selectionModel(), SIGNAL(currentRowChanged(QModelIndex,QModelIndex)), model,
                        SLOT(submit()));
    if (previous && previous->parent() == view)
        delete previous;
}

void DataNavigator::setVisibleButtons(const QList<Button> &buttons)
{
    m_visible = buttons;
    for (int i = 0; i < kButtonCount; ++i)
        m_buttons[i]->setVisible(buttons.contains(Button(i)));
}

bool DataNavigator::isButtonVisible(Button button) const
{
    return m_visible.contains(button);
}

QToolButton *DataNavigator::button(Button button) const
{
    return m_buttons.value(int(button));
}

void DataNavigator::setHints(const QStringList &hints)
{
    for (int i = 0; i < kButtonCount && i < hints.size(); ++i)
        m_buttons[i]->setToolTip(hints[i]);
}

void DataNavigator::press(Button button)
{
    if (!isButtonVisible(button) || !m_buttons[int(button)]->isEnabled())
        return;
    const bool drivesGrid = m_view && m_model;
    // Nothing to delete in an empty grid.
    if (button == Button::Delete && drivesGrid && currentRow() < 0)
        return;
    bool cancel = false;
    emit beforeAction(button, cancel);
    if (cancel)
        return;
    if (button == Button::Delete && m_confirmDelete
        && !dialogs::confirm(QStringLiteral("Potvrdenie"), QStringLiteral("Vymazať záznam?")))
        return;
    if (drivesGrid)
        act(button);
    emit action(button);
}

void DataNavigator::act(Button button)
{
    switch (button) {
    case Button::First: moveTo(0); break;
    case Button::Prior: moveTo(currentRow() - 1); break;
    case Button::Next: moveTo(currentRow() + 1); break;
    case Button::Last:
        readToEnd(*m_model);
        moveTo(m_model->rowCount() - 1);
        break;
    case Button::Insert: insert(); break;
    case Button::Delete: remove(); break;
    case Button::Edit:
        if (m_view->currentIndex().isValid())
            m_view->edit(m_view->currentIndex());
        break;
    case Button::Post: post(); break;
    case Button::Cancel: cancel(); break;
    case Button::Refresh: refresh(); break;
    }
}

int DataNavigator::currentRow() const
{
    return m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
}

void DataNavigator::moveTo(int row, int column)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (column < 0 && m_view->currentIndex().isValid())
        column = m_view->currentIndex().column();
    if (column < 0 || m_view->isColumnHidden(column))
        column = firstShownColumn();
    m_view->setCurrentIndex(m_model->index(row, column));
    m_view->scrollTo(m_view->currentIndex());
}

int DataNavigator::firstShownColumn() const
{
    const QHeaderView *header = m_view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!m_view->isColumnHidden(column))
            return column;
    }
    return -1;
}

int DataNavigator::newRowColumn() const
{
    if (m_newRowColumn >= 0 && m_newRowColumn < m_model->columnCount() && !m_view->isColumnHidden(m_newRowColumn))
        return m_newRowColumn;
    return -1;
}

bool DataNavigator::isEditing() const
{
    return !openEditors().isEmpty();
}

void DataNavigator::editCurrentCell()
{
    // The focus goes with the editor, so that the user types at once.
    m_view->setFocus();
    m_view->edit(m_view->currentIndex());
}

void DataNavigator::insert()
{
    // The row being edited is stored first; one new row at a time. A
    // refusal leaves the user in the cell they were typing into.
    const bool editing = isEditing();
    if (!post()) {
        if (editing)
            editCurrentCell();
        return;
    }
    const int row = qMax(0, currentRow());
    if (!m_model->insertRow(row))
        return;
    m_newRow = QPersistentModelIndex(m_model->index(row, 0));
    moveTo(row, newRowColumn());
    if (currentRow() == row && isNewRow(row))
        editCurrentCell();
}

void DataNavigator::remove()
{
    const int row = currentRow();
    if (isNewRow(row)) {
        dropNewRow();
        return;
    }
    commitEditor();
    const QScopedValueRollback changing(m_changingRows, true);
    // The row goes as the file holds it; the model says why when it cannot.
    m_model->revertRow(row);
    if (!m_model->removeRow(row)) {
        m_model->revertRow(row);
        return;
    }
    m_model->select();
    moveTo(qMin(row, m_model->rowCount() - 1));
}

void DataNavigator::cancel()
{
    // An open cell editor is closed without taking its text.
    QAbstractItemDelegate *delegate = m_view->itemDelegateForIndex(m_view->currentIndex());
    for (QWidget *editor : openEditors())
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    const int row = currentRow();
    m_newRow = QPersistentModelIndex();
    const QScopedValueRollback changing(m_changingRows, true);
    m_model->revertAll();
    moveTo(qMin(qMax(row, 0), m_model->rowCount() - 1));
}

void DataNavigator::refresh()
{
    if (!post())
        return;
    const int row = currentRow();
    m_model->select();
    moveTo(qMin(qMax(row, 0), m_model->rowCount() - 1));
}

void DataNavigator::commitEditor()
{
    if (!m_view)
        return;
    QAbstractItemDelegate *delegate = m_view->itemDelegateForIndex(m_view->currentIndex());
    for (QWidget *editor : openEditors()) {
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QList<QWidget *> DataNavigator::openEditors() const
{
    // Cell editors are the viewport's own child widgets.
    QList<QWidget *> open;
    for (QWidget *editor : m_view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (editor->isVisible())
            open << editor;
    }
    return open;
}

bool DataNavigator::post()
{
    if (!m_view || !m_model)
        return true;
    commitEditor();
    if (m_newRow.isValid() && isUntouched(m_newRow.row()))
        dropNewRow();
    if (!m_model->isDirty())
        return true;
    if (!m_model->submitAll())
        return false;
    m_newRow = QPersistentModelIndex();
    return true;
}

bool DataNavigator::leaveRow(int row, const QModelIndex &target)
{
    // The view moves off rows the navigator itself removes.
    if (m_changingRows)
        return true;
    // The view takes an open editor's text only once the row has changed.
    commitEditor();
    if (isNewRow(row) && isUntouched(row)) {
        dropNewRow();
        return true;
    }
    bool dirty = false;
    for (int column = 0; column < m_model->columnCount() && !dirty; ++column)
        dirty = m_model->isDirty(m_model->index(row, column));
    if (!dirty)
        return true;
    // A store that reads the rows again goes to the target by its key.
    const QScopedValueRollback targetKey(m_targetKey, keyOf(target.row()));
    const QScopedValueRollback targetColumn(m_targetColumn, target.column());
    return post();
}

void DataNavigator::setInsertedKey(std::function<QVariant()> insertedKey)
{
    m_insertedKey = std::move(insertedKey);
}

QSqlRecord DataNavigator::keyOf(int row) const
{
    QSqlRecord key = m_model->primaryKey();
    const QSqlRecord values = m_model->record(row);
    for (int field = 0; field < key.count(); ++field) {
        const QVariant value = values.value(key.fieldName(field));
        if (value.isNull())
            return {};
        key.setValue(field, value);
    }
    return key;
}

int DataNavigator::rowWithKey(const QSqlRecord &key) const
{
    if (key.isEmpty())
        return -1;
    for (int row = 0;; ++row) {
        if (row >= m_model->rowCount()) {
            if (!m_model->canFetchMore())
                return -1;
            m_model->fetchMore();
            if (row >= m_model->rowCount())
                return -1;
        }
        const QSqlRecord values = m_model->record(row);
        bool same = true;
        for (int field = 0; field < key.count() && same; ++field)
            same = values.value(key.fieldName(field)) == key.value(field);
        if (same)
            return row;
    }
}

void DataNavigator::noteRowToKeep()
{
    m_keptKeys.clear();
    m_keptColumn = -1;
    if (!m_view)
        return;
    if (!m_targetKey.isEmpty()) {
        m_keptKeys << m_targetKey;
        m_keptColumn = m_targetColumn;
    }
    // A row just stored as new is the one to stay on, else the current one.
    const QVariant inserted = m_insertedKey ? m_insertedKey() : QVariant();
    QSqlRecord insertedKey = m_model->primaryKey();
    if (!inserted.isNull() && insertedKey.count() == 1) {
        insertedKey.setValue(0, inserted);
        m_keptKeys << insertedKey;
    } else if (m_view->currentIndex().isValid()) {
        m_keptKeys << keyOf(m_view->currentIndex().row());
    }
}

void DataNavigator::goToKeptRow()
{
    const QList<QSqlRecord> keys = std::exchange(m_keptKeys, {});
    const int targetColumn = std::exchange(m_keptColumn, -1);
    if (!m_view || m_model->rowCount() == 0)
        return;
    for (int i = 0; i < keys.size(); ++i) {
        if (const int row = rowWithKey(keys[i]); row >= 0) {
            // The row the user went to in the cell clicked; a row kept in
            // its first shown cell.
            const int column = i == 0 && targetColumn >= 0 ? targetColumn : firstShownColumn();
            m_view->setCurrentIndex(m_model->index(row, column));
            return;
        }
    }
    m_view->setCurrentIndex(m_model->index(0, firstShownColumn()));
}

bool DataNavigator::isNewRow(int row) const
{
    return row >= 0 && m_newRow.isValid() && m_newRow.row() == row;
}

bool DataNavigator::isUntouched(int row) const
{
    const QSqlRecord values = m_model->record(row);
    for (int column = 0; column < values.count(); ++column) {
        if (!values.isNull(column) && !values.value(column).toString().trimmed().isEmpty())
            return false;
    }
    return true;
}

void DataNavigator::dropNewRow()
{
    const int row = m_newRow.row();
    m_newRow = QPersistentModelIndex();
    const QScopedValueRollback changing(m_changingRows, true);
    if (row >= 0)
        m_model->revertRow(row);
}
