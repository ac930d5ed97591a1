/*
 * Pairs a read-only line edit with a narrow calendar button. The text changes only through
 * setText, setDate or a date picked in the popup calendar, and each change is re-emitted as
 * textChanged. The popup frame and calendar are created by buildCalendar on the first
 * showCalendar, so both pointers stay null until then. The event filter on the line lets Alt+Down
 * or a bare F4 open the calendar from the keyboard.
 */
#include "platform/dateedit.h"

#include "platform/lineedits.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

DateEdit::DateEdit(QWidget *parent)
    : QWidget(parent),
      m_line(new QLineEdit(this)),
      m_button(new QToolButton(this))
{
    // Read-only, so the text stays exactly as given until the program or the calendar replaces it.
    m_line->setReadOnly(true);
    lineedits::holdWholeTexts(*m_line);
    m_button->setText(QStringLiteral("…"));
    // Tab skips the button, so the keyboard reaches the calendar only through the line's event
    // filter.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::PointingHandCursor);
    // Narrow, so that the field keeps room for the whole date.
    m_button->setFixedWidth(m_button->fontMetrics().horizontalAdvance(m_button->text()) + 10);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Stretch 1 gives the line all spare width while the button keeps its fixed width.
    row->addWidget(m_line, 1);
    row->addWidget(m_button);
    // Focus given to the field lands in the line, where the event filter sees the keys.
    setFocusProxy(m_line);

    m_line->installEventFilter(this);
    connect(m_line, &QLineEdit::textChanged, this, &DateEdit::textChanged);
    connect(m_button, &QToolButton::clicked, this, &DateEdit::showCalendar);
}

// A calendar is costly to build and most fields are never opened, so each
// field builds its own on first use.
void DateEdit::buildCalendar()
{
    // A popup child of the field: Qt closes it on a click outside, and it is deleted with the
    // field.
    m_popup = new QFrame(this, Qt::Popup);
    m_calendar = new QCalendarWidget(m_popup);
    m_popup->setFrameShape(QFrame::Box);
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(m_calendar);
    m_calendar->setLocale(QLocale(QLocale::Slovak, QLocale::Slovakia));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setGridVisible(true);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // clicked covers the mouse and activated covers Enter or a double click; both hide the popup
    // and write the date.
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::dateChosen);
    connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::dateChosen);
}

QString DateEdit::text() const
{
    return m_line->text();
}

void DateEdit::setText(const QString &text)
{
    m_line->setText(text);
    // Shows the start of a text longer than the field.
    m_line->setCursorPosition(0);
}

void DateEdit::showCalendar()
{
    if (!m_calendar)
        buildCalendar();
    const QDate current = date();
    // An empty or unparsable text gives an invalid date, so the calendar then opens on today.
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    m_popup->adjustSize();
    // The popup is a top-level window, so its position is global: just below the field, left edges
    // aligned.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus();
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The keys of a combo box's list: the button itself takes no focus.
    if (watched == m_line && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool altDown = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
        if (altDown || (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier)) {
            showCalendar();
            // Consumed, so the line edit never handles the key itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DateEdit::dateChosen(const QDate &date)
{
    m_popup->hide();
    setDate(date);
}
