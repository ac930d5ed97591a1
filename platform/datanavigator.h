#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QSqlTableModel;
class QTableView;

// The row of buttons that browses and edits the rows of a table view:
// first, previous, next, last, insert, delete, edit, post, cancel, refresh.
// Posting goes through the model's submit(); a refused post is reported
// through the dialog layer. Delete asks first.
class DataNavigator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataNavigator)

public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, ButtonCount };

    explicit DataNavigator(QWidget *parent = nullptr);

    // The view it drives, with its QSqlTableModel.
    void setView(QTableView *view, QSqlTableModel *model);
    // Tool tips of the buttons in their order.
    void setHints(const QStringList &hints);
    QAbstractButton *button(Button which) const { return m_buttons.value(which); }

    void press(Button which);

private:
    void moveTo(int row);
    int currentRow() const;
    void post();
    void remove();

    QList<QAbstractButton *> m_buttons;
    QTableView *m_view = nullptr;
    QSqlTableModel *m_model = nullptr;
};
