/*
 * Builds the data folder's path from SystemDrive or the home folder; ensure creates the folder
 * when it is needed.
 */
#include "platform/datafolder.h"

#include "platform/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace datafolder {

QString path()
{
    QString base = qEnvironmentVariable("SystemDrive");
    if (base.isEmpty())
        base = QDir::homePath();
    // Trailing slashes are cut so that the suffix adds the separator, but a one-character base is
    // kept as it is.
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/Users/Public/Documents/Durnel/");
}

QString ensure()
{
    const QString folder = path();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw IoError(QStringLiteral("Priečinok %1 sa nepodarilo vytvoriť.").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

QString file(const QString &name)
{
    return path() + name;
}

} // namespace datafolder
