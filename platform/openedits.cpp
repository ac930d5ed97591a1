#include "platform/openedits.h"

#include "platform/stringgrid.h"

#include <QAbstractSpinBox>
#include <QWidget>

void commitOpenEdits(QWidget &window)
{
    commitOpenCellEditors(window);
    // A toolbar button or a menu item takes no focus: the field would stay
    // in its edit, and what was typed would not count as entered.
    QWidget *focus = window.focusWidget();
    if (!focus || !focus->hasFocus())
        return;
    auto *number = qobject_cast<QAbstractSpinBox *>(focus);
    if (!number)
        number = qobject_cast<QAbstractSpinBox *>(focus->parentWidget());
    if (number && number->window() == &window)
        number->clearFocus();
}
