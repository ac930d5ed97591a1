#pragma once

#include <QWidget>

class QAbstractItemView;
class QSqlTableModel;
class QToolButton;

// A row of ten buttons that browse, insert, delete, edit, store, cancel and
// refresh the rows of a table model shown in a view. Deleting asks first.
class DataNavigator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataNavigator)

public:
    enum Action { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, ActionCount };

    explicit DataNavigator(QWidget *parent = nullptr);

    void setView(QAbstractItemView *view, QSqlTableModel *model);
    // The tooltips of the ten buttons, in the order of Action.
    void setHints(const QStringList &hints);
    // The title of the question before a row is deleted.
    void setDeleteTitle(const QString &title) { m_deleteTitle = title; }
    QToolButton *button(Action action) const { return m_buttons[action]; }

    // Runs one action as its button does.
    void run(Action action);

signals:
    // After an action changed rows in the file (post, delete).
    void written();

private:
    void moveTo(int row);
    int currentRow() const;

    QToolButton *m_buttons[ActionCount] = {};
    QAbstractItemView *m_view = nullptr;
    QSqlTableModel *m_model = nullptr;
    QString m_deleteTitle;
};
