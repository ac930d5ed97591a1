#include "page/pagepictures.h"

#include "platform/errors.h"
#include "platform/pageimage.h"

#include <QFileInfo>
#include <QImageReader>

namespace page {

QImage loadPagePicture(bool switchOn, const QString &path, PageImage *holder)
{
    if (!switchOn || path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImage picture;
    if (holder) {
        if (holder->loadPicture(path))
            picture = holder->image();
    } else {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(false);
        picture = reader.read();
    }
    if (picture.isNull())
        throw IoError(QStringLiteral("Obrázok \"%1\" sa nedá načítať.").arg(path));
    return picture;
}

} // namespace page
