/*
 * Builds a row of ten glyph buttons whose clicks go through press, which checks that the button is
 * shown and enabled, lets a beforeAction handler veto, asks for confirmation before a delete, and
 * only then emits action. press consults the list kept by setVisibleButtons, not the widgets' own
 * visibility.
 */
#include "platform/commandnavigator.h"

#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

// Glyphs in place of pictures: they need no resource files and read well.
const char *const kGlyphs[] = {"|◀", "◀", "▶", "▶|", "+", "−", "✎", "✔", "✖", "↻"};

} // namespace

CommandNavigator::CommandNavigator(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Button(i) relies on the enum order matching kGlyphs and the hints, index for index.
    for (int i = 0; i < kButtonCount; ++i) {
        auto *tool = new QToolButton(this);
        tool->setText(QString::fromUtf8(kGlyphs[i]));
        tool->setAutoRaise(true);
        tool->setCursor(Qt::PointingHandCursor);
        tool->setMinimumSize(28, 28);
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

void CommandNavigator::setVisibleButtons(const QList<Button> &buttons)
{
    m_visible = buttons;
    for (int i = 0; i < kButtonCount; ++i)
        m_buttons[i]->setVisible(buttons.contains(Button(i)));
}

bool CommandNavigator::isButtonVisible(Button button) const
{
    return m_visible.contains(button);
}

QToolButton *CommandNavigator::button(Button button) const
{
    // value returns nullptr for an index outside the list.
    return m_buttons.value(int(button));
}

void CommandNavigator::setHints(const QStringList &hints)
{
    // With fewer hints than buttons, the remaining buttons get no tooltip; extra hints are
    // ignored.
    for (int i = 0; i < kButtonCount && i < hints.size(); ++i)
        m_buttons[i]->setToolTip(hints[i]);
}

void CommandNavigator::press(Button button)
{
    if (!isButtonVisible(button) || !m_buttons[int(button)]->isEnabled())
        return;
    // cancel starts false and is passed by reference, so a handler that sets it stops the press
    // before any confirmation.
    bool cancel = false;
    emit beforeAction(button, cancel);
    if (cancel)
        return;
    if (button == Button::Delete && m_confirmDelete
        && !dialogs::confirm(QStringLiteral("Potvrdenie"), QStringLiteral("Vymazať záznam?")))
        return;
    emit action(button);
}
