/*
 * Keeps one QIcon per standard pixmap in a cache object owned by the application; the cache is
 * created on the first request.
 */
#include "platform/standardicons.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

namespace standardicons {

namespace {

// Lives as long as the application, so that no icon outlives it.
class IconCache final : public QObject
{
public:
    explicit IconCache(QObject *application) : QObject(application) {}

    QIcon icon(QStyle::StandardPixmap which)
    {
        auto found = m_icons.constFind(which);
        // The style is asked only when the icon is missing, so later changes of style do not
        // replace an icon that is already cached.
        if (found == m_icons.constEnd())
            found = m_icons.insert(which, QApplication::style()->standardIcon(which));
        return *found;
    }

private:
    QHash<int, QIcon> m_icons;
};

IconCache &cache()
{
    // QPointer becomes null once the application deletes the cache, and the next call then builds
    // a new one.
    static QPointer<IconCache> instance;
    if (!instance)
        instance = new IconCache(QCoreApplication::instance());
    return *instance;
}

} // namespace

QIcon icon(QStyle::StandardPixmap which)
{
    return cache().icon(which);
}

} // namespace standardicons
