/*
 * Holds one QImage and paints it either at its own size from the top-left or scaled to fit while
 * keeping its aspect ratio. setImage, clearPicture and setStretch each schedule a repaint. canvas
 * creates a white RGB32 bitmap on demand, and mouse and wheel events are passed on as signals for
 * the page windows to handle.
 */
#include "platform/pageimage.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

PageImage::PageImage(QWidget *parent)
    : QWidget(parent)
{
}

void PageImage::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PageImage::clearPicture()
{
    m_image = QImage();
    update();
}

QImage &PageImage::canvas()
{
    if (m_image.isNull()) {
        // qMax(1, …) keeps a control of zero size, not yet shown, from producing a null image that
        // each later call would make again.
        m_image = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
        m_image.fill(Qt::white);
    }
    return m_image;
}

bool PageImage::loadPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(false);
    QImage picture = reader.read();
    if (picture.isNull())
        return false;
    setImage(picture);
    return true;
}

void PageImage::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void PageImage::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_stretch) {
        painter.drawImage(QPoint(0, 0), m_image);
        return;
    }
    // A 200x100 image in a 300x300 control is drawn as 300x150 at the top-left, and the rest stays
    // unpainted.
    const QSize scaled = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint(0, 0), scaled), m_image);
}

void PageImage::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event);
}

void PageImage::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event);
}

void PageImage::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event);
}

void PageImage::wheelEvent(QWheelEvent *event)
{
    emit wheelTurned(event);
    // Ignoring the event lets it go on to the parent widget after the signal has been handled.
    event->ignore();
}
