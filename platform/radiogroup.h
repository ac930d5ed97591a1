#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

// A framed group of radio buttons with one value: the index of the chosen
// item (-1 for none). The value is the group's user property, so a
// QDataWidgetMapper can bind it to a column.
class RadioGroup final : public QGroupBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RadioGroup)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged USER true)

public:
    explicit RadioGroup(QWidget *parent = nullptr);

    // Replaces the items, laid out in the given number of columns.
    void setItems(const QStringList &items, int columns = 1);
    QStringList items() const { return m_items; }
    int itemIndex() const;
    // An index outside the items chooses none.
    void setItemIndex(int index);
    // Shown, but the user cannot choose.
    void setReadOnly(bool readOnly);

signals:
    // Also when the program sets the index.
    void itemIndexChanged(int index);
    // Only when the user chooses an item.
    void itemChosen(int index);

private:
    QStringList m_items;
    QButtonGroup *m_group;
    QGridLayout *m_layout;
    bool m_readOnly = false;
};
