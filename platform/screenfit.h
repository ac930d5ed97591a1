#pragma once

#include <QSize>

class QWidget;

// Room a window needs on the screen beyond its client area for the title bar
// and borders that the window manager adds. Before a window is shown Qt does
// not know its frame, so a usual title bar is assumed.
inline constexpr int kAssumedTitleBar = 34;
inline constexpr int kAssumedBorder = 4;

// The largest client height up to wanted that fits, with its frame, into the
// available area of the window's screen (never below the window's minimum).
int fittingHeight(const QWidget &window, int wanted);

// Sizes a top-level window to its design client size where that fits into
// the available area of its screen, and shrinks it (down to its minimum
// size) where it does not; then centres it on that area, its title bar never
// above the area's top edge.
void fitOnScreen(QWidget &window, const QSize &designSize);
