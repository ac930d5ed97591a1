/*
 * Returns the current index only while the shown text still matches that item.
 */
#include "platform/comboindex.h"

#include <QComboBox>

int typedItemIndex(const QComboBox &combo)
{
    const int index = combo.currentIndex();
    if (index < 0 || combo.itemText(index) != combo.currentText())
        return -1;
    return index;
}
