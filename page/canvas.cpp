#include "page/canvas.h"

#include "platform/numbers.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace page {

namespace {

QRect boxFromCorners(QPoint topLeft, QPoint bottomRight)
{
    return QRect(topLeft.x(), topLeft.y(), bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y());
}

// A line's last point is not drawn, as on the screen the page was laid out for.
QPoint withoutLastPoint(QPoint from, QPoint to)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    if (dy == 0 && dx != 0)
        to.rx() -= dx > 0 ? 1 : -1;
    else if (dx == 0 && dy != 0)
        to.ry() -= dy > 0 ? 1 : -1;
    return to;
}

// Characters kept per pixel of room, whatever they measure: no visible
// character of the page's fonts is narrower than a pixel, while marks and
// zero-width characters add nothing to a text's width but cost time to draw.
constexpr qsizetype kCharsPerPixel = 1;
// The first piece measured; most texts of the page are shorter.
constexpr qsizetype kFirstPiece = 64;

// Where a text may be cut without splitting a character in two.
qsizetype cutBefore(const QString &text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate() ? at - 1 : at;
}

// One line of text shaped once, for both its width and its drawing: the
// same glyphs at the same positions as QPainter::drawText would lay out.
// The layout is the backend's, set up once and given each text in turn.
class ShapedLine
{
public:
    ShapedLine(QTextLayout &layout, const QString &text)
    {
        layout.setText(text);
        layout.beginLayout();
        m_line = layout.createLine();
        layout.endLayout();
    }

    // The width in whole pixels, rounded as QFontMetrics rounds it.
    int advance() const { return m_line.isValid() ? qRound(m_line.horizontalAdvance()) : 0; }

    // Draws with the baseline at y.
    void draw(QPainter &painter, int x, int baseline) const
    {
        if (m_line.isValid())
            m_line.draw(&painter, QPointF(x, baseline - m_line.ascent()));
    }

private:
    QTextLine m_line;
};

} // namespace

// Pieces of growing length are measured until one runs past the room (by a
// margin for glyphs that overhang their advance), so a long text costs what
// fits, not its length.
QString visibleStart(const QFontMetrics &metrics, const QString &text, int room)
{
    const qsizetype most = kCharsPerPixel * std::max(room, 0) + kFirstPiece;
    const int reach = room + metrics.height();
    for (qsizetype n = kFirstPiece;; n = std::min(2 * n, most)) {
        const qsizetype end = cutBefore(text, std::min(n, text.size()));
        if (end >= text.size())
            return text;
        const QString piece = text.left(end);
        if (n >= most || metrics.horizontalAdvance(piece) > reach)
            return piece;
    }
}

QString visibleEnd(const QFontMetrics &metrics, const QString &text, int room)
{
    const qsizetype most = kCharsPerPixel * std::max(room, 0) + kFirstPiece;
    const int reach = room + metrics.height();
    for (qsizetype n = kFirstPiece;; n = std::min(2 * n, most)) {
        const qsizetype start = cutBefore(text, std::max<qsizetype>(text.size() - n, 0));
        if (start <= 0)
            return text;
        const QString piece = text.mid(start);
        if (n >= most || metrics.horizontalAdvance(piece) > reach)
            return piece;
    }
}

int fontPixelSize(int points, double dotsPerInch)
{
    return qMax(1, qRound(points * dotsPerInch / 72.0));
}

int fontPixelSize(const PageFont &font, double dotsPerInch)
{
    const int pixels = fontPixelSize(font.size, dotsPerInch);
    return font.pixelLimit > 0 ? qMin(pixels, font.pixelLimit) : pixels;
}

PainterBackend::PainterBackend(QPainter &painter, double dotsPerInch)
    : m_painter(painter)
    , m_dotsPerInch(dotsPerInch)
    , m_metrics(painter.font())
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // A caption's blanks widen its background like its letters do.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(painter.layoutDirection());
    m_layout.setTextOption(option);
    // Keeps the shaped glyphs from measuring to drawing.
    m_layout.setCacheEnabled(true);
    m_layout.setFont(painter.font());
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    setPenWidth(1);
}

void PainterBackend::setFont(const PageFont &font)
{
    QFont qfont(font.family);
    qfont.setPixelSize(fontPixelSize(font, m_dotsPerInch));
    qfont.setBold(font.bold);
    m_painter.setFont(qfont);
    m_metrics = QFontMetrics(m_painter.font());
    m_layout.setFont(m_painter.font());
}

void PainterBackend::setPenWidth(int width)
{
    m_penWidth = width;
    m_painter.setPen(QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

QRect PainterBackend::visibleArea() const
{
    QRect area = m_painter.combinedTransform().inverted().mapRect(m_painter.viewport());
    if (m_painter.hasClipping())
        area &= m_painter.clipBoundingRect().toAlignedRect();
    return area;
}

void PainterBackend::textAt(QPoint point, const QString &whole)
{
    if (whole.isEmpty())
        return;
    // A text at a point runs on to the page's edge; what lies past it is
    // neither measured nor drawn.
    const QRect area = visibleArea();
    const QString text = visibleStart(m_metrics, whole, area.x() + area.width() - point.x());
    const ShapedLine shaped(m_layout, text);
    const QRect background(point, QSize(shaped.advance(), m_metrics.height()));
    m_painter.fillRect(background, Qt::white);
    shaped.draw(m_painter, point.x(), point.y() + m_metrics.ascent());
}

void PainterBackend::textInBox(const QRect &box, int top, const QString &whole)
{
    if (whole.isEmpty() || box.isEmpty())
        return;
    // Only the end that reaches into the box shows.
    const QString text = visibleEnd(m_metrics, whole, box.width());
    const ShapedLine shaped(m_layout, text);
    m_painter.save();
    m_painter.setClipRect(box);
    const int left = box.x() + box.width() - shaped.advance();
    shaped.draw(m_painter, left, top + m_metrics.ascent());
    m_painter.restore();
}

void PainterBackend::rectangle(QPoint topLeft, QPoint bottomRight)
{
    // The outline runs on the first and last pixel inside the corners.
    const QRect box = boxFromCorners(topLeft, bottomRight);
    m_painter.drawRect(box.adjusted(0, 0, -1, -1));
}

void PainterBackend::line(QPoint from, QPoint to)
{
    m_painter.drawLine(from, withoutLastPoint(from, to));
}

void PainterBackend::picture(QPoint topLeft, QPoint bottomRight, const QImage &image)
{
    if (image.isNull())
        return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(boxFromCorners(topLeft, bottomRight), image);
    m_painter.restore();
}

void RecordingBackend::textAt(QPoint point, const QString &text)
{
    m_calls.append(TextAtCall{point, text, m_font});
}

void RecordingBackend::textInBox(const QRect &box, int top, const QString &text)
{
    m_calls.append(TextInBoxCall{box, top, text, m_font});
}

void RecordingBackend::rectangle(QPoint topLeft, QPoint bottomRight)
{
    m_calls.append(RectangleCall{topLeft, bottomRight, m_penWidth});
}

void RecordingBackend::line(QPoint from, QPoint to)
{
    m_calls.append(LineCall{from, to, m_penWidth});
}

void RecordingBackend::picture(QPoint topLeft, QPoint bottomRight, const QImage &image)
{
    m_calls.append(PictureCall{topLeft, bottomRight, image.size(), image});
}

namespace {

// Sends the font or pen only when it differs from the last one sent.
class ReplayState
{
public:
    explicit ReplayState(CanvasBackend &backend) : m_backend(backend) {}
    void font(const PageFont &font)
    {
        if (!m_font || *m_font != font) {
            m_backend.setFont(font);
            m_font = font;
        }
    }
    void pen(int width)
    {
        if (m_pen != width) {
            m_backend.setPenWidth(width);
            m_pen = width;
        }
    }

private:
    CanvasBackend &m_backend;
    std::optional<PageFont> m_font;
    std::optional<int> m_pen;
};

} // namespace

void replay(const QList<CanvasCall> &calls, CanvasBackend &backend)
{
    ReplayState state(backend);
    for (const CanvasCall &call : calls) {
        if (const auto *text = std::get_if<TextAtCall>(&call)) {
            state.font(text->font);
            backend.textAt(text->point, text->text);
        } else if (const auto *boxed = std::get_if<TextInBoxCall>(&call)) {
            state.font(boxed->font);
            backend.textInBox(boxed->box, boxed->top, boxed->text);
        } else if (const auto *rect = std::get_if<RectangleCall>(&call)) {
            state.pen(rect->penWidth);
            backend.rectangle(rect->topLeft, rect->bottomRight);
        } else if (const auto *line = std::get_if<LineCall>(&call)) {
            state.pen(line->penWidth);
            backend.line(line->from, line->to);
        } else if (const auto *picture = std::get_if<PictureCall>(&call)) {
            backend.picture(picture->topLeft, picture->bottomRight, picture->image);
        }
    }
}

PageCanvas::PageCanvas(CanvasBackend &backend, PageScale scale)
    : m_backend(backend)
    , m_scale(scale)
{
}

int PageCanvas::scaled(int value, float factor)
{
    const float product = static_cast<float>(value) * factor;
    return static_cast<int>(numbers::roundHalfEven(product));
}

int PageCanvas::x(int designX) const
{
    return scaled(designX, m_scale.sx);
}

int PageCanvas::y(int designY) const
{
    return scaled(designY, m_scale.sy);
}

void PageCanvas::setFontFamily(const QString &family)
{
    if (m_font.family != family) {
        m_font.family = family;
        m_fontSent = false;
    }
}

PageFont PageCanvas::fontAt(const QString &family, int points, bool bold, PageScale scale)
{
    // Rounded down in single precision, as the page's other products are
    // formed; at scale 1 it is the screen's own size.
    const float screenPixels = static_cast<float>(fontPixelSize(points, kScreenDotsPerInch));
    const int limit = std::max(1, static_cast<int>(std::floor(screenPixels * scale.sx)));
    return PageFont{family, scaled(points, scale.sf), bold, limit};
}

void PageCanvas::setFontSize(int points)
{
    const PageFont font = fontAt(m_font.family, points, m_font.bold, m_scale);
    if (m_font.size != font.size || m_font.pixelLimit != font.pixelLimit) {
        m_font.size = font.size;
        m_font.pixelLimit = font.pixelLimit;
        m_fontSent = false;
    }
}

void PageCanvas::setBold(bool bold)
{
    if (m_font.bold != bold) {
        m_font.bold = bold;
        m_fontSent = false;
    }
}

void PageCanvas::setFont(const QString &family, int points, bool bold)
{
    setFontFamily(family);
    setFontSize(points);
    setBold(bold);
}

void PageCanvas::setPenWidth(int width)
{
    m_backend.setPenWidth(scaled(width, m_scale.sy));
}

void PageCanvas::applyFont()
{
    if (!m_fontSent) {
        m_backend.setFont(m_font);
        m_fontSent = true;
    }
}

void PageCanvas::textAt(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    applyFont();
    m_backend.textAt(QPoint(this->x(x), this->y(y)), text);
}

void PageCanvas::textInBox(int x1, int y1, int x2, int y2, int top, const QString &text)
{
    if (text.isEmpty())
        return;
    applyFont();
    const QPoint topLeft(x(x1), y(y1));
    const QPoint bottomRight(x(x2), y(y2));
    m_backend.textInBox(boxFromCorners(topLeft, bottomRight), y(top), text);
}

void PageCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    m_backend.rectangle(QPoint(x(x1), y(y1)), QPoint(x(x2), y(y2)));
}

void PageCanvas::line(int x1, int y1, int x2, int y2)
{
    m_backend.line(QPoint(x(x1), y(y1)), QPoint(x(x2), y(y2)));
}

void PageCanvas::picture(int x1, int y1, int x2, int y2, const QImage &image)
{
    m_backend.picture(QPoint(x(x1), y(y1)), QPoint(x(x2), y(y2)), image);
}

} // namespace page
