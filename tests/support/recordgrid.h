#pragma once

#include "platform/datanavigator.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// Presses a navigator's button with the mouse, as the user does.
inline void click(DataNavigator &navigator, DataNavigator::Button button)
{
    QTest::mouseClick(navigator.button(button), Qt::LeftButton);
}

// The editor open in a grid's cell, if any.
inline QLineEdit *cellEditor(QAbstractItemView &view)
{
    for (QLineEdit *edit : view.viewport()->findChildren<QLineEdit *>()) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}
