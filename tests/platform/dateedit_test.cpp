/*
 * Tests the date helpers and DateEdit. formatShortDate writes "day. month. year" without leading
 * zeros and gives an empty string for an invalid date. parseDateLenient accepts dots with any
 * spacing and leading zeros, and rejects other separators, a missing year and days or months that
 * do not exist. DateEdit keeps text set in code exactly as given, ignores typing, and takes its
 * date from a calendar popup that is built on first open, reused afterwards and closed on a pick.
 */
#include "platform/dateedit.h"
#include "tests/support/qtprinters.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DateText, ShortFormatHasNoLeadingZeros)
{
    EXPECT_EQ(formatShortDate(QDate(2026, 12, 14)), "14. 12. 2026");
    EXPECT_EQ(formatShortDate(QDate(2025, 2, 4)), "4. 2. 2025");
    EXPECT_EQ(formatShortDate(QDate()), "");
}

TEST(DateText, LenientParse)
{
    const struct
    {
        const char *text;
        // Cases that must fail expect an invalid QDate, so a wrong parse shows as a date where
        // none belongs.
        QDate expected; // invalid: no date
    } cases[] = {
        {"14. 12. 2026", QDate(2026, 12, 14)},
        {"14.12.2026", QDate(2026, 12, 14)},
        {"4.2.2025", QDate(2025, 2, 4)},
        {"04. 02. 2025", QDate(2025, 2, 4)},
        {" 4 .2. 2025 ", QDate(2025, 2, 4)},
        {"", QDate()},
        {"14/12/2026", QDate()},
        {"2026-12-14", QDate()},
        {"14. 12.", QDate()},
        {"31. 2. 2025", QDate()},
        {"1. 13. 2025", QDate()},
        {"a. b. 2025", QDate()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseDateLenient(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(DateEdit, KeepsGivenTextAndRefusesTyping)
{
    DateEdit edit;
    QSignalSpy changed(&edit, &DateEdit::textChanged);
    edit.setText("1.1.2025 ");
    // The text keeps its trailing space, while date() still parses it as 1 January 2025.
    EXPECT_EQ(edit.text(), "1.1.2025 ");
    EXPECT_EQ(edit.findChild<QLineEdit *>()->text(), "1.1.2025 ");
    EXPECT_EQ(edit.date(), QDate(2025, 1, 1));
    EXPECT_EQ(changed.count(), 1);

    auto *line = edit.findChild<QLineEdit *>();
    // Neither a digit nor Backspace may change the text, and no further textChanged is emitted.
    QTest::keyClicks(line, "9");
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1.1.2025 ");
    EXPECT_EQ(changed.count(), 1);
}

TEST(DateEdit, CalendarStartsOnTheFieldsDateAndWritesShortFormat)
{
    DateEdit edit;
    edit.setText("3.04.2024");
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2024, 4, 3));
    EXPECT_TRUE(edit.calendar()->isVisible());

    QSignalSpy changed(&edit, &DateEdit::textChanged);
    // Emitting clicked acts as picking a day. The field takes the short format and the popup
    // hides.
    emit edit.calendar()->clicked(QDate(2026, 12, 14));
    EXPECT_EQ(edit.text(), "14. 12. 2026");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(edit.calendar()->isVisible());
}

TEST(DateEdit, CalendarIsBuiltWhenFirstOpenedAndKept)
{
    DateEdit edit;
    edit.setText("3.04.2024");
    // No calendar exists until the field's button is first pressed.
    EXPECT_EQ(edit.findChild<QCalendarWidget *>(), nullptr);

    QTest::mouseClick(edit.calendarButton(), Qt::LeftButton);
    QCalendarWidget *first = edit.calendar();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(edit.findChild<QCalendarWidget *>(), first);
    // activated writes the date the same way clicked does.
    emit first->activated(QDate(2024, 4, 5));
    EXPECT_EQ(edit.text(), "5. 4. 2024");

    // Opened again: the same calendar, on the date the field now holds.
    QTest::mouseClick(edit.calendarButton(), Qt::LeftButton);
    EXPECT_EQ(edit.calendar(), first);
    EXPECT_EQ(edit.findChildren<QCalendarWidget *>().size(), 1);
    // Reopening selects the date now in the field, not the one the calendar last showed.
    EXPECT_EQ(first->selectedDate(), QDate(2024, 4, 5));
}

TEST(DateEdit, CalendarStartsTodayWhenTheTextIsNoDate)
{
    DateEdit edit;
    edit.setText("zajtra");
    QTest::mouseClick(edit.calendarButton(), Qt::LeftButton);
    // Text that parses to no date opens the calendar on today and stays unchanged.
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate::currentDate());
    EXPECT_EQ(edit.text(), "zajtra");
}

} // namespace
