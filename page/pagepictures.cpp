/*
 * Reads a logo or signature file into an image. There is no picture without a switch and a file; a
 * file that does not decode is an error, not a blank.
 */
#include "page/pagepictures.h"

#include "platform/errors.h"

#include <QFileInfo>
#include <QImageReader>

namespace page {

QImage loadPagePicture(bool switchOn, const QString &path)
{
    if (!switchOn || path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    // The extension picks the reader, so a file whose content differs from its extension fails to
    // read and throws.
    reader.setDecideFormatFromContent(false);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw IoError(QStringLiteral("Obrázok \"%1\" sa nedá načítať.").arg(path));
    return picture;
}

} // namespace page
