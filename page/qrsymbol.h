#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace qrsymbol {

// Paints the QR symbol of text (UTF-8, byte mode) into box of image, black
// modules on white with the standard four-module quiet zone, as large as
// the square fitting the box allows. Returns false and leaves the image
// untouched when the text cannot be encoded (empty or too long).
bool paint(QImage &image, const QRect &box, const QString &text);

} // namespace qrsymbol
