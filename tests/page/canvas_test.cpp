#include "page/canvas.h"
#include "tests/support/atonce.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

using namespace page;

namespace {

const PageFont kRowFont{QStringLiteral("Liberation Sans Narrow"), 8, false};
constexpr qsizetype kMiB = 1024 * 1024;

QImage blankPage()
{
    QImage image(760, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Draws through the page's backend.
template <typename Draw>
QImage drawnByBackend(Draw draw)
{
    QImage image = blankPage();
    QPainter painter(&image);
    PainterBackend backend(painter);
    backend.setFont(kRowFont);
    draw(backend);
    return image;
}

// The same primitives with QPainter alone, nothing cut: what the page must
// look like.
QFont rowFont()
{
    QFont font(kRowFont.family);
    font.setPixelSize(qRound(kRowFont.size * 96 / 72.0));
    return font;
}

QImage textAtByHand(QPoint point, const QString &text)
{
    QImage image = blankPage();
    QPainter painter(&image);
    painter.setFont(rowFont());
    const QFontMetrics metrics(painter.font());
    painter.fillRect(QRect(point, QSize(metrics.horizontalAdvance(text), metrics.height())), Qt::white);
    painter.drawText(point.x(), point.y() + metrics.ascent(), text);
    return image;
}

QImage textInBoxByHand(const QRect &box, int top, const QString &text)
{
    QImage image = blankPage();
    QPainter painter(&image);
    painter.setFont(rowFont());
    const QFontMetrics metrics(painter.font());
    painter.setClipRect(box);
    painter.drawText(box.x() + box.width() - metrics.horizontalAdvance(text), top + metrics.ascent(), text);
    return image;
}

// Loads the font before a timing, so that only the drawing is timed.
void loadRowFont()
{
    drawnByBackend([](CanvasBackend &b) { b.textAt(QPoint(125, 355), QStringLiteral("Tovar a\u0301 \u200B")); });
}

QString repeated(const QString &piece, qsizetype size)
{
    QString text;
    text.reserve(size);
    while (text.size() < size)
        text += piece;
    return text.left(size);
}

TEST(PainterBackend, TextsThatFitAreDrawnWhole)
{
    const QStringList texts{QStringLiteral("Položka"), QStringLiteral("Čerstvé ovocie a zelenina, 5 kg"),
                            repeated(QStringLiteral("Šťavnatý "), 150), QStringLiteral("a\u0301\u0301b")};
    for (const QString &text : texts) {
        EXPECT_EQ(drawnByBackend([&](CanvasBackend &b) { b.textAt(QPoint(125, 355), text); }),
                  textAtByHand(QPoint(125, 355), text))
            << text.size();
    }
    const QRect box(420, 355, 45, 15);
    for (const QString &text : {QStringLiteral("2,5 ks"), QStringLiteral("12 345 678,90 €")}) {
        EXPECT_EQ(drawnByBackend([&](CanvasBackend &b) { b.textInBox(box, 355, text); }),
                  textInBoxByHand(box, 355, text))
            << text.toStdString();
    }
}

TEST(PainterBackend, LongTextsShowWhatAWholeDrawingShowsAtOnce)
{
    // A value of a mebibyte looks as its first (or, right-aligned, last)
    // few thousand characters do, and takes no longer than a short one.
    const QString name = repeated(QStringLiteral("Tovar číslo 12, "), kMiB);
    const QString amount = repeated(QStringLiteral("9"), kMiB) + QStringLiteral(",50 €");
    const QRect box(575, 355, 60, 15);

    loadRowFont();
    QElapsedTimer timer;
    timer.start();
    const QImage atPoint = drawnByBackend([&](CanvasBackend &b) { b.textAt(QPoint(125, 355), name); });
    const QImage inBox = drawnByBackend([&](CanvasBackend &b) { b.textInBox(box, 355, amount); });
    EXPECT_LT(timer.elapsed(), kAtOnceMs);

    EXPECT_EQ(atPoint, textAtByHand(QPoint(125, 355), name.left(2000)));
    // Right-aligned, the end starts at another fraction of a pixel than in
    // the whole text, so its pixels are not compared; it is what the box
    // holds, cut past the box's room.
    EXPECT_NE(inBox, blankPage());
    EXPECT_EQ(inBox.copy(0, 0, 575, 1100), blankPage().copy(0, 0, 575, 1100));
}

TEST(PainterBackend, CutsFallPastTheRoomAndNeverInsideACharacter)
{
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const QString pairs = QStringLiteral("\U0001F600a").repeated(300000);
    struct Case { const char *what; QString text; int room; };
    const Case cases[] = {
        {"fits", QStringLiteral("Tovar"), 60},
        {"exactly the room", QStringLiteral("Tovar"), metrics.horizontalAdvance(QStringLiteral("Tovar"))},
        {"no room", QStringLiteral("Tovar"), 0},
        {"long", repeated(QStringLiteral("Tovar "), kMiB), 635},
        {"surrogate pairs", pairs, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString start = visibleStart(metrics, c.text, c.room);
        const QString end = visibleEnd(metrics, c.text, c.room);
        EXPECT_TRUE(c.text.startsWith(start));
        EXPECT_TRUE(c.text.endsWith(end));
        if (metrics.horizontalAdvance(c.text) <= c.room) {
            EXPECT_EQ(start, c.text);
            EXPECT_EQ(end, c.text);
            continue;
        }
        for (const QString &piece : {start, end}) {
            EXPECT_GT(metrics.horizontalAdvance(piece), c.room);
            EXPECT_LE(piece.size(), 2 * c.room + 128);
            EXPECT_FALSE(piece.front().isLowSurrogate());
            EXPECT_FALSE(piece.back().isHighSurrogate());
        }
    }
}

TEST(PainterBackend, CharactersWithoutWidthAreBoundedToo)
{
    const QString marks = QStringLiteral("a") + QString(kMiB, QChar(0x0301));
    const QString joiners = QString(kMiB, QChar(0x200B)) + QStringLiteral("1,00 €");
    loadRowFont();
    QElapsedTimer timer;
    timer.start();
    const QImage atPoint = drawnByBackend([&](CanvasBackend &b) { b.textAt(QPoint(125, 355), marks); });
    const QImage inBox = drawnByBackend([&](CanvasBackend &b) { b.textInBox(QRect(575, 355, 60, 15), 355, joiners); });
    EXPECT_LT(timer.elapsed(), kAtOnceMs);
    EXPECT_NE(atPoint, blankPage());
    EXPECT_EQ(inBox, textInBoxByHand(QRect(575, 355, 60, 15), 355, QStringLiteral("1,00 €")));
}

} // namespace
