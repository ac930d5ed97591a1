#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <variant>

class QPainter;

namespace page {

// A font as the page sets it: family, size in points (already scaled) and
// bold or regular. The page uses no other style. pixelLimit, when set, is the
// most pixels the size may take on the device (see PageCanvas).
struct PageFont
{
    QString family;
    int size = 0;
    bool bold = false;
    int pixelLimit = 0;
    bool operator==(const PageFont &) const = default;
};

// Receives the page's primitives in device pixels. Rectangles and boxes use
// the page's corner form: (x1, y1) inclusive, (x2, y2) exclusive.
class CanvasBackend
{
public:
    virtual ~CanvasBackend() = default;
    virtual void setFont(const PageFont &font) = 0;
    virtual void setPenWidth(int width) = 0;
    // Text with its top left corner at point, on an opaque white background.
    virtual void textAt(QPoint point, const QString &text) = 0;
    // Text ending at box's right edge with its top at top, clipped to box,
    // without a background.
    virtual void textInBox(const QRect &box, int top, const QString &text) = 0;
    // Outline in the pen's width, inside filled white.
    virtual void rectangle(QPoint topLeft, QPoint bottomRight) = 0;
    virtual void line(QPoint from, QPoint to) = 0;
    // The picture stretched to fill the box.
    virtual void picture(QPoint topLeft, QPoint bottomRight, const QImage &image) = 0;
};

// The resolution of the screen the page was laid out for; an image of the
// page stands for a bitmap of that screen.
inline constexpr double kScreenDotsPerInch = 96.0;

// The pixel height of a font of that many points on a device of that
// resolution, at least one pixel: round(points * dotsPerInch / 72).
int fontPixelSize(int points, double dotsPerInch);
// The pixel height of a page font on a device of that resolution: its size
// in points there, but no more than its limit.
int fontPixelSize(const PageFont &font, double dotsPerInch);

// Draws on a QPainter. Font sizes are points on a device of the given
// resolution (fontPixelSize): an image stands for a 96-dpi screen bitmap, so
// a 10-point font is round(10 * 96 / 72) = 13 pixels high, as on the screen
// the page was laid out for; a printer passes its own resolution. Each text
// is cut to what its box or the device can show before it is measured, so a
// page draws in bounded time whatever a value holds; a text that fits is
// drawn whole.
class PainterBackend final : public CanvasBackend
{
public:
    explicit PainterBackend(QPainter &painter, double dotsPerInch = kScreenDotsPerInch);
    void setFont(const PageFont &font) override;
    void setPenWidth(int width) override;
    void textAt(QPoint point, const QString &text) override;
    void textInBox(const QRect &box, int top, const QString &text) override;
    void rectangle(QPoint topLeft, QPoint bottomRight) override;
    void line(QPoint from, QPoint to) override;
    void picture(QPoint topLeft, QPoint bottomRight, const QImage &image) override;

private:
    // The part of the device the painter reaches, in its coordinates.
    QRect visibleArea() const;

    QPainter &m_painter;
    double m_dotsPerInch;
    // The metrics of the font set last, and the layout each text is shaped
    // in once.
    QFontMetrics m_metrics;
    QTextLayout m_layout;
    int m_penWidth = 1;
};

// One primitive as the recording backend saw it.
struct TextAtCall
{
    QPoint point;
    QString text;
    PageFont font;
};
struct TextInBoxCall
{
    QRect box;  // x1, y1 inclusive; right() + 1 and bottom() + 1 are x2, y2
    int top = 0;
    QString text;
    PageFont font;
};
struct RectangleCall
{
    QPoint topLeft;
    QPoint bottomRight;
    int penWidth = 0;
};
struct LineCall
{
    QPoint from;
    QPoint to;
    int penWidth = 0;
};
struct PictureCall
{
    QPoint topLeft;
    QPoint bottomRight;
    QSize imageSize;
    QImage image;
};
using CanvasCall = std::variant<TextAtCall, TextInBoxCall, RectangleCall, LineCall, PictureCall>;

// Lists every primitive with the font or pen in force, for tests and
// benchmarks.
class RecordingBackend final : public CanvasBackend
{
public:
    void setFont(const PageFont &font) override { m_font = font; }
    void setPenWidth(int width) override { m_penWidth = width; }
    void textAt(QPoint point, const QString &text) override;
    void textInBox(const QRect &box, int top, const QString &text) override;
    void rectangle(QPoint topLeft, QPoint bottomRight) override;
    void line(QPoint from, QPoint to) override;
    void picture(QPoint topLeft, QPoint bottomRight, const QImage &image) override;

    const QList<CanvasCall> &calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    QList<CanvasCall> m_calls;
    PageFont m_font;
    int m_penWidth = 1;
};

// The start of text that shows in room pixels from its left edge, and the
// end of a right-aligned one: a text that fits comes back whole, a longer one
// cut a little past the room, never splitting a character.
QString visibleStart(const QFontMetrics &metrics, const QString &text, int room);
QString visibleEnd(const QFontMetrics &metrics, const QString &text, int room);

// Sends recorded primitives to another backend, each text in its font and
// each outline in its pen width.
void replay(const QList<CanvasCall> &calls, CanvasBackend &backend);

// Scale factors of one drawing: x, y and font sizes.
struct PageScale
{
    float sx = 1.0f;
    float sy = 1.0f;
    float sf = 1.0f;
};

// The page's drawing primitives in design units. Maps a design x to
// round(x * sx) and y to round(y * sy), the product formed in single
// precision and rounded half to even; font sizes become round(p * sf) and pen
// widths round(w * sy). Callers add a relative y to its base before passing
// it, so the sum is scaled as a whole.
//
// The page was laid out on a 96-dpi screen at scale 1: the gap between a
// label and its value holds there. Font sizes rounded to whole points (the
// PDF's 9 points become 11, not 10,6) or kept at their points on a printer
// whose page is narrower than the screen's would make a text wider against
// its coordinates and close that gap. So a font never takes more pixels than
// the screen page's font at the page's horizontal scale, rounded down.
class PageCanvas
{
public:
    PageCanvas(CanvasBackend &backend, PageScale scale);

    // A design value (coordinate, font size or pen width) at a scale factor:
    // round(value * factor), the product formed in single precision and
    // rounded half to even.
    static int scaled(int value, float factor);
    // A font of that many design points as the canvas sets it at a scale.
    static PageFont fontAt(const QString &family, int points, bool bold, PageScale scale);

    int x(int designX) const;
    int y(int designY) const;

    void setFontFamily(const QString &family);
    void setFontSize(int points);
    void setBold(bool bold);
    void setFont(const QString &family, int points, bool bold);
    void setPenWidth(int width);

    // Empty texts draw nothing.
    void textAt(int x, int y, const QString &text);
    // Right-aligned in the box x1..x2 x y1..y2 with the text's top at top.
    void textInBox(int x1, int y1, int x2, int y2, int top, const QString &text);
    void rectangle(int x1, int y1, int x2, int y2);
    void line(int x1, int y1, int x2, int y2);
    void picture(int x1, int y1, int x2, int y2, const QImage &image);

private:
    void applyFont();

    CanvasBackend &m_backend;
    PageScale m_scale;
    PageFont m_font;
    bool m_fontSent = false;
};

} // namespace page
