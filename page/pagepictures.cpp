#include "page/pagepictures.h"

#include "platform/errors.h"
#include "platform/pageimage.h"

#include <QFileInfo>

namespace page {

QImage loadPagePicture(bool switchOn, const QString &path, PageImage &holder)
{
    if (!switchOn || path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    if (!holder.loadPicture(path))
        throw IoError(QStringLiteral("Obrázok \"%1\" sa nedá načítať.").arg(path));
    return holder.image();
}

} // namespace page
