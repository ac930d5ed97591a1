#pragma once

#include "platform/shortdate.h"

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;


// A date field that cannot be typed into. It keeps its text exactly as it
// was given (a line of an invoice file, a value of a database) and shows it
// unchanged; its calendar button writes the chosen date as formatShortDate.
// From the keyboard, Alt+Down or F4 opens the calendar.
class DateEdit final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateEdit)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit DateEdit(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    // The text read leniently; invalid when it is no date.
    QDate date() const { return parseDateLenient(text()); }
    void setDate(const QDate &date) { setText(formatShortDate(date)); }

    // Opens the calendar on the field's date (today when it holds none).
    // The calendar is built when it is first opened.
    void showCalendar();
    // Null until the calendar has been opened once.
    QCalendarWidget *calendar() const { return m_calendar; }
    QToolButton *calendarButton() const { return m_button; }

signals:
    // Also when the program writes the field.
    void textChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dateChosen(const QDate &date);
    void buildCalendar();

    QLineEdit *m_line;
    QToolButton *m_button;
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
};
