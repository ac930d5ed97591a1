#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSqlRecord>
#include <QStringList>
#include <QWidget>

#include <functional>

class QSqlTableModel;
class QTableView;
class QToolButton;

// The row of buttons that moves through a table's rows and edits them:
// first, prior, next, last, insert, delete, edit, post, cancel, refresh.
// Each window chooses its buttons. Every press tells beforeAction() first
// (which may veto), asks its own confirmation before a delete, then acts.
//
// A navigator given a grid (setView) acts on the grid's model itself and
// guards its rows: leaving a row posts it, a new row left unchanged is
// dropped, and a post the model refuses keeps the user on that row with
// the edit still pending (the model says why through its own signal), so
// the grid never passes for stored what the file does not hold. When the
// model reads its rows again (a store may), the grid goes on to the row the
// user clicked, else stays on the row it was on, found by its key; failing
// both, it goes to the first row.
// Without a grid the window performs the actions on action().
class DataNavigator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataNavigator)

public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int kButtonCount = 10;

    explicit DataNavigator(QWidget *parent = nullptr);

    // The grid and its model; nullptrs let go of them.
    void setView(QTableView *view, QSqlTableModel *model);

    // Shows exactly these buttons, in the navigator's fixed order.
    void setVisibleButtons(const QList<Button> &buttons);
    bool isButtonVisible(Button button) const;
    QToolButton *button(Button button) const;
    // Hints of the ten buttons in their order.
    void setHints(const QStringList &hints);
    // Ask "Vymazať záznam?" before a delete (on by default).
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }
    // The column a new row's cell editor opens in, by the model's column
    // number; without one (or while it is hidden) the column the user is
    // in.
    void setNewRowColumn(int column) { m_newRowColumn = column; }

    // The key of the row the model stored last as a new one, taken once
    // (null when there is none), for a model that writes new rows its own
    // way: after the rows are read again the grid stays on that row.
    void setInsertedKey(std::function<QVariant()> insertedKey);

    // Presses a button as the user does.
    void press(Button button);

    // Stores what the grid holds unstored (an open cell editor's text too);
    // a new row left unchanged is dropped. False when the model refused.
    bool post();

signals:
    // Before the action; set cancel to true to stop it.
    void beforeAction(DataNavigator::Button button, bool &cancel);
    // After the navigator's own action on its grid; without a grid the
    // window performs it.
    void action(DataNavigator::Button button);

private:
    void act(Button button);
    // Goes to the row, in the column given or else the current one.
    void moveTo(int row, int column = -1);
    int currentRow() const;
    int firstShownColumn() const;
    // The window's column for a new row, or -1.
    int newRowColumn() const;
    bool isEditing() const;
    void editCurrentCell();
    void insert();
    void remove();
    void cancel();
    void refresh();
    void commitEditor();
    QList<QWidget *> openEditors() const;
    // Called before the current row changes away from row to target; false
    // keeps the user on it.
    bool leaveRow(int row, const QModelIndex &target);
    // The primary key values of a stored row; empty for a row not yet
    // stored or a table without a key.
    QSqlRecord keyOf(int row) const;
    // The row holding the key, reading further rows as needed; -1 when
    // none does.
    int rowWithKey(const QSqlRecord &key) const;
    void noteRowToKeep();
    void goToKeptRow();
    bool isNewRow(int row) const;
    bool isUntouched(int row) const;
    void dropNewRow();

    QList<QToolButton *> m_buttons;
    QList<Button> m_visible;
    bool m_confirmDelete = true;
    int m_newRowColumn = -1;
    QPointer<QTableView> m_view;
    QPointer<QSqlTableModel> m_model;
    // True while the navigator itself removes or reverts rows.
    bool m_changingRows = false;
    // The row Insert added until it is stored or dropped.
    QPersistentModelIndex m_newRow;
    std::function<QVariant()> m_insertedKey;
    // While a row is left: the key and column of the row the user goes to.
    QSqlRecord m_targetKey;
    int m_targetColumn = -1;
    // Across a reading of the rows: the keys of the rows to go to, best
    // first, and the target's column.
    QList<QSqlRecord> m_keptKeys;
    int m_keptColumn = -1;
};
