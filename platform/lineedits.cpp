#include "platform/lineedits.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace lineedits {

namespace {

// Puts the cursor of a line edit to its start whenever the program writes
// the edit's text, unless the user is working in the edit.
class BeginningShown final : public QObject
{
public:
    explicit BeginningShown(QLineEdit &edit) : QObject(&edit), m_edit(edit)
    {
        edit.installEventFilter(this);
        connect(&edit, &QLineEdit::textChanged, this, [this] {
            if (!writtenByProgram())
                return;
            m_userIn = false;
            m_edit.setCursorPosition(0);
        });
        // The same text written again changes no text but puts the cursor
        // behind it.
        connect(&edit, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
            if (position != 0 && position == m_edit.text().size() && !m_edit.hasSelectedText() && !m_userIn
                && !m_edit.hasFocus() && writtenByProgram())
                m_edit.setCursorPosition(0);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            m_userIn = true;
            break;
        case QEvent::FocusOut:
            m_userIn = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Writing a text empties the edit's undo history; typing fills it.
    bool writtenByProgram() const { return !m_edit.isUndoAvailable() && !m_edit.isRedoAvailable(); }

    QLineEdit &m_edit;
    // Keys or the mouse reached the edit since it was last left.
    bool m_userIn = false;
};

} // namespace

void holdWholeTexts(QLineEdit &edit)
{
    edit.setMaxLength(kCapacity);
}

void holdWholeTexts(QWidget &widget)
{
    for (QLineEdit *edit : widget.findChildren<QLineEdit *>()) {
        if (edit->maxLength() == kQtDefaultLimit)
            holdWholeTexts(*edit);
    }
}

void showBeginnings(QWidget &widget)
{
    for (QLineEdit *edit : widget.findChildren<QLineEdit *>()) {
        QWidget *owner = edit->parentWidget();
        if (!qobject_cast<QAbstractSpinBox *>(owner) && !qobject_cast<QComboBox *>(owner))
            new BeginningShown(*edit);
    }
}

} // namespace lineedits
