/*
 * Sizes and centres top-level windows inside the available area of their screen, allowing room for
 * the window manager's frame. The screen is the window's own or else the primary one. Both public
 * functions fall back to the plain design size when no area is known. The frame comes from the
 * native window once Qt knows it, and from the assumed border and title bar before that.
 */
#include "platform/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QMargins frameOf(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    const QMargins known = handle ? handle->frameMargins() : QMargins();
    // A window that has not been shown reports null margins, so the assumed frame is used instead.
    if (!known.isNull())
        return known;
    return {kAssumedBorder, kAssumedTitleBar, kAssumedBorder, kAssumedBorder};
}

QRect availableArea(const QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // An empty rectangle here makes both callers skip fitting.
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

int fittingHeight(const QWidget &window, int wanted)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return wanted;
    const QMargins frame = frameOf(window);
    const int room = area.height() - frame.top() - frame.bottom();
    // With an area 1000 high and the assumed frame of 34 and 4, a wanted height of 1200 gives 962.
    // That value is then held between the window's minimum and maximum heights.
    return qBound(window.minimumHeight(), qMin(wanted, room), window.maximumHeight());
}

void fitOnScreen(QWidget &window, const QSize &designSize)
{
    const QRect area = availableArea(window);
    if (area.isEmpty()) {
        window.resize(designSize);
        return;
    }
    const QMargins frame = frameOf(window);
    const int roomWidth = area.width() - frame.left() - frame.right();
    const int width = qBound(window.minimumWidth(), qMin(designSize.width(), roomWidth), window.maximumWidth());
    window.resize(width, fittingHeight(window, designSize.height()));

    // move() places the frame's top-left corner.
    const QSize outer = window.size().grownBy(frame);
    // qMax keeps the frame's left and top edges inside the area when the framed window is still
    // larger than the area.
    const int x = area.left() + qMax(0, (area.width() - outer.width()) / 2);
    const int y = area.top() + qMax(0, (area.height() - outer.height()) / 2);
    window.move(x, y);
}
