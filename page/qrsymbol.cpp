/*
 * Encodes the text with libqrencode at error-correction level M. Paints its dark modules as black
 * squares on a white square whose side is the box's shorter edge, so the symbol and its quiet zone
 * fill that square.
 */
#include "page/qrsymbol.h"

#include <QPainter>

#include <memory>
#include <qrencode.h>

namespace qrsymbol {

namespace {

constexpr int kQuietZone = 4;

struct QrCodeDeleter
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};

} // namespace

bool paint(QImage &image, const QRect &box, const QString &text)
{
    // Only the part of the box inside the image is painted. A box wholly outside the image returns
    // false, as empty text does.
    const QRect target = box.intersected(image.rect());
    if (text.isEmpty() || target.isEmpty())
        return false;
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, QrCodeDeleter> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M));
    if (!code)
        return false;

    // For example, a 21-module symbol gives 29 modules with its quiet zones. With side 100, column
    // 0 spans edge(4)=13 to edge(5)=17, so modules come out 3 or 4 pixels wide.
    const int modules = code->width + 2 * kQuietZone;
    const int side = qMin(box.width(), box.height());
    // Integer edges so that neighbouring modules tile without gaps.
    const auto edge = [&](int index) { return index * side / modules; };

    QPainter painter(&image);
    painter.setClipRect(target);
    painter.fillRect(QRect(box.topLeft(), QSize(side, side)), Qt::white);
    for (int row = 0; row < code->width; ++row) {
        for (int col = 0; col < code->width; ++col) {
            // Bit 0 of each byte is the module's colour: 1 dark.
            if ((code->data[row * code->width + col] & 1) == 0)
                continue;
            const int x0 = edge(col + kQuietZone);
            const int y0 = edge(row + kQuietZone);
            painter.fillRect(QRect(box.left() + x0, box.top() + y0,
                                   edge(col + kQuietZone + 1) - x0,
                                   edge(row + kQuietZone + 1) - y0),
                             Qt::black);
        }
    }
    return true;
}

} // namespace qrsymbol
