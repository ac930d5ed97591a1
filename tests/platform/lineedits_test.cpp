#include "platform/lineedits.h"
#include "tests/support/qtprinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("Stavebné a obchodné družstvo Horný Hričov, prevádzka Žilina, Bytčianska cesta");

// A window with a narrow edit and a spin box, active, the focus in the spin
// box.
struct EditWindow
{
    EditWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        name = new QLineEdit(&window);
        number = new QSpinBox(&window);
        layout->addWidget(name);
        layout->addWidget(number);
        window.resize(120, 100);
        lineedits::showBeginnings(window);
        window.show();
        QApplication::setActiveWindow(&window);
        number->setFocus();
    }

    QWidget window;
    QLineEdit *name;
    QSpinBox *number;
};

TEST(LineEdits, ATextTheProgramWritesShowsItsBeginningWhileTypingMovesTheCursor)
{
    EditWindow t;
    ASSERT_GT(t.name->fontMetrics().horizontalAdvance(kLong), t.name->width());

    t.name->setText(kLong);
    EXPECT_EQ(t.name->cursorPosition(), 0) << "written outside the field";

    // A refresh writes the same text again: no text changes, but Qt puts the
    // cursor behind it.
    t.name->setText(kLong);
    EXPECT_EQ(t.name->cursorPosition(), 0) << "the same text again";

    // Typing is the user's: the cursor follows it; a write while the user
    // is in the field replaces the text and shows its beginning.
    t.name->setFocus();
    QTest::keyClick(t.name, Qt::Key_End);
    EXPECT_EQ(t.name->cursorPosition(), kLong.size()) << "the user's own move stays";
    QTest::keyClicks(t.name, QStringLiteral(" 2"));
    EXPECT_EQ(t.name->cursorPosition(), kLong.size() + 2);
    t.name->setText(kLong + QStringLiteral(" 3"));
    EXPECT_EQ(t.name->cursorPosition(), 0) << "written inside the field";
}

} // namespace
