#pragma once

#include <QList>
#include <QWidget>

class QToolButton;

// A row of buttons that moves through a table's rows and edits them: first,
// prior, next, last, insert, delete, edit, post, cancel, refresh. Each window
// chooses its buttons. The window performs the actions: the navigator tells
// it beforeAction() (which may veto), asks its own confirmation before a
// delete, then emits action().
class CommandNavigator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommandNavigator)

public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int kButtonCount = 10;

    explicit CommandNavigator(QWidget *parent = nullptr);

    // Shows exactly these buttons, in the navigator's fixed order.
    void setVisibleButtons(const QList<Button> &buttons);
    bool isButtonVisible(Button button) const;
    QToolButton *button(Button button) const;
    // Hints of the ten buttons in their order.
    void setHints(const QStringList &hints);
    // Ask "Vymazať záznam?" before a delete (on by default).
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }

    // Presses a button as the user does.
    void press(Button button);

signals:
    // Before the action; set cancel to true to stop it.
    void beforeAction(CommandNavigator::Button button, bool &cancel);
    void action(CommandNavigator::Button button);

private:
    QList<QToolButton *> m_buttons;
    QList<Button> m_visible;
    bool m_confirmDelete = true;
};
