/*
 * Shows a list of texts as an exclusive group of radio buttons in a grid, where each button's id
 * in the QButtonGroup is its position in the list. That makes the group's checked id the item
 * index. setItems rebuilds every button and gives the new ones the current read-only state. A
 * toggle to checked, whether from a click or from setItemIndex, emits itemIndexChanged. The
 * group's click signal is passed on as itemChosen, so itemChosen reports only what the user chose.
 */
#include "platform/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_group(new QButtonGroup(this))
    , m_layout(new QGridLayout(this))
{
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Each change of choice toggles two buttons; only the newly checked one is reported, so
        // one change emits one signal.
        if (checked)
            emit itemIndexChanged(id);
    });
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::itemChosen);
}

void RadioGroup::setItems(const QStringList &items, int columns)
{
    for (QAbstractButton *button : m_group->buttons()) {
        m_group->removeButton(button);
        delete button;
    }
    m_items = items;
    columns = qMax(1, columns);
    // Rows are rounded up so that every item has a cell: 5 items in 2 columns give 3 rows, with
    // items 0 to 2 in column 0 and items 3 and 4 in column 1.
    const int rows = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], this);
        radio->setAttribute(Qt::WA_TransparentForMouseEvents, m_readOnly);
        radio->setFocusPolicy(m_readOnly ? Qt::NoFocus : Qt::StrongFocus);
        m_group->addButton(radio, i);
        // Filled column by column, as the items are read.
        m_layout->addWidget(radio, i % rows, i / rows);
    }
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // Returning early for the same index keeps a repeated set, such as a mapper writing back its
    // own value, from emitting anything.
    if (index == itemIndex())
        return;
    if (QAbstractButton *button = m_group->button(index)) {
        button->setChecked(true);
        return;
    }
    // None chosen: an exclusive group does not let its last button go.
    if (QAbstractButton *checked = m_group->checkedButton()) {
        // Exclusivity is lifted only while the button is unchecked. The unchecking toggle is
        // ignored by the connected lambda, so -1 is emitted here instead.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
        emit itemIndexChanged(-1);
    }
}

void RadioGroup::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    for (QAbstractButton *button : m_group->buttons()) {
        button->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
        button->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    }
}
