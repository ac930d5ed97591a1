#pragma once

#include <QImage>
#include <QWidget>

// An image control: holds a bitmap and shows it stretched proportionally to
// the control's size. Drawing code paints into image(); the control's size
// and the bitmap's size are set apart, as the page windows need.
class PageImage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageImage)

public:
    explicit PageImage(QWidget *parent = nullptr);

    // The bitmap. After clearPicture() it is null; canvas() then makes a
    // bitmap of the control's current size, as drawing code expects.
    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    void clearPicture();
    bool hasPicture() const { return !m_image.isNull(); }
    // The bitmap to draw on, created in the control's size when empty.
    QImage &canvas();

    // Loads a picture file (format by extension). False when it cannot be read.
    bool loadPicture(const QString &path);

    bool stretch() const { return m_stretch; }
    void setStretch(bool stretch);

signals:
    void mousePressed(QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void mouseReleased(QMouseEvent *event);
    void wheelTurned(QWheelEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QImage m_image;
    bool m_stretch = true;
};
