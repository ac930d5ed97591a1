#pragma once

#include <QList>
#include <QObject>

class QWidget;

// Keeps widgets tied to the bottom edge of their container: a stretched
// widget keeps its top and its distance to the bottom, a pinned one keeps
// its height and its distance to the bottom.
class BottomAnchors final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BottomAnchors)

public:
    // designHeight: the container's height the widgets' geometries were made for.
    BottomAnchors(QWidget *container, int designHeight);

    void stretch(QWidget *widget);
    void pin(QWidget *widget);
    // Places every widget for the container's current height.
    void apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Anchor
    {
        QWidget *widget;
        bool stretch;
        int bottomGap; // design height minus the widget's bottom edge
    };
    void add(QWidget *widget, bool stretch);

    QWidget *m_container;
    int m_designHeight;
    QList<Anchor> m_anchors;
};
