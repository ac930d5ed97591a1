#pragma once

#include <QIcon>
#include <QStyle>

// The application style's standard icons, each loaded once and shared by
// every button that shows it: a toolbar or a navigator asks here instead of
// asking its style, which loads the icon's pictures anew on every call.
namespace standardicons {

// The icon of the application's style for which. The first call for an icon
// loads it; later calls return the same icon. Needs a QApplication.
QIcon icon(QStyle::StandardPixmap which);

} // namespace standardicons
