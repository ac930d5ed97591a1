#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

// A QR-code control: holds a text and shows its symbol; the symbol can also be
// painted onto another bitmap.
class QrCodeView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QrCodeView)

public:
    explicit QrCodeView(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // Paints the symbol of the current text into box of image.
    bool paintOn(QImage &image, const QRect &box) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text = QStringLiteral("QR");
};
