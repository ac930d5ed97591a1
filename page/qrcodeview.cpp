/*
 * Setting the text schedules a repaint. Each paint draws the symbol onto a fresh white bitmap the
 * size of the widget, then copies that bitmap onto the widget.
 */
#include "page/qrcodeview.h"

#include "page/qrsymbol.h"

#include <QPainter>

QrCodeView::QrCodeView(QWidget *parent)
    : QWidget(parent)
{
}

void QrCodeView::setText(const QString &text)
{
    m_text = text;
    update();
}

bool QrCodeView::paintOn(QImage &image, const QRect &box) const
{
    return qrsymbol::paint(image, box, m_text);
}

void QrCodeView::paintEvent(QPaintEvent *)
{
    QImage symbol(size(), QImage::Format_RGB32);
    symbol.fill(Qt::white);
    paintOn(symbol, symbol.rect());
    QPainter(this).drawImage(QPoint(0, 0), symbol);
}
