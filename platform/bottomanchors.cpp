/*
 * Ties widgets to their container's bottom edge: each added widget records its gap below at the
 * design height, and apply re-places them on every container resize.
 */
#include "platform/bottomanchors.h"

#include <QEvent>
#include <QWidget>

BottomAnchors::BottomAnchors(QWidget *container, int designHeight)
    : QObject(container), m_container(container), m_designHeight(designHeight)
{
    container->installEventFilter(this);
}

void BottomAnchors::stretch(QWidget *widget)
{
    add(widget, true);
}

void BottomAnchors::pin(QWidget *widget)
{
    add(widget, false);
}

void BottomAnchors::add(QWidget *widget, bool stretch)
{
    // Design height 100, widget rows 10 to 19: gap 100-19-1 = 80; at height 150 its end is 70, so
    // a stretched one grows to 60 rows.
    m_anchors.append({widget, stretch, m_designHeight - widget->geometry().bottom() - 1});
    apply();
}

void BottomAnchors::apply()
{
    const int height = m_container->height();
    for (const Anchor &anchor : std::as_const(m_anchors)) {
        QRect rect = anchor.widget->geometry();
        const int bottom = height - anchor.bottomGap; // one past the last line
        if (anchor.stretch)
            rect.setHeight(qMax(0, bottom - rect.top()));
        else
            rect.moveTop(bottom - rect.height());
        anchor.widget->setGeometry(rect);
    }
}

bool BottomAnchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}
