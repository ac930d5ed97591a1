/*
 * Tests that qrsymbol::paint draws a QR symbol into a box of an image. Helpers treat pixels with a
 * grey level below 128 as dark, take the bounding box of the dark pixels, and count colour runs
 * along diagonals from the symbol's corners to find the finder patterns. A text that cannot be
 * encoded must make paint return false and leave the image unchanged. Two different texts must
 * give different pictures.
 */
#include "page/qrsymbol.h"

#include <gtest/gtest.h>

namespace {

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool isDark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Bounding box of the dark pixels; null when there are none.
QRect darkBounds(const QImage &image)
{
    // A default QRect is null, and united() with a null rect returns the other rect, so the first
    // dark pixel found becomes the starting box.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(image, x, y))
                bounds = bounds.united(QRect(x, y, 1, 1));
    return bounds;
}

// Lengths of the first count runs of equal colour along a diagonal.
QList<int> diagonalRuns(const QImage &image, int x, int y, int dx, int dy, int count)
{
    QList<int> runs;
    // The walk starts in the colour of the corner pixel, so the first run is never zero long.
    bool colour = isDark(image, x, y);
    int length = 0;
    for (; image.rect().contains(x, y) && runs.size() < count; x += dx, y += dy) {
        if (isDark(image, x, y) == colour) {
            ++length;
            continue;
        }
        // A run is stored only when the colour changes, so a run still open when the walk leaves
        // the image is dropped and fewer than count runs can come back. Example: dark, dark,
        // light, light, light, dark gives [2, 3] with the last run still open.
        runs.append(length);
        colour = !colour;
        length = 1;
    }
    return runs;
}

const QString kText = QStringLiteral("444487512716; 487546477464 variabilný symbol a iné veci");

} // namespace

TEST(QrSymbol, PaintsASquareSymbolWithFinderPatternsInsideTheBoxOnly)
{
    QImage image = whiteImage(300, 200);
    const QRect box(120, 40, 100, 100);
    ASSERT_TRUE(qrsymbol::paint(image, box, kText));

    const QRect dark = darkBounds(image);
    ASSERT_FALSE(dark.isNull());
    EXPECT_TRUE(box.contains(dark)) << dark.x() << "," << dark.y() << " " << dark.width() << "x" << dark.height();
    // The symbol is square and the quiet zone keeps its edges light.
    EXPECT_EQ(dark.width(), dark.height());
    // Strictly greater: the quiet zone means not even the box's first column or row may be dark.
    EXPECT_GT(dark.left(), box.left());
    EXPECT_GT(dark.top(), box.top());
    // A finder pattern in three corners: walking diagonally inwards from the
    // corner crosses dark, light, dark, light, dark in the ratio 1:1:3:1:1.
    const int right = dark.right();
    const int bottom = dark.bottom();
    const struct { const char *corner; int x, y, dx, dy; } corners[] = {
        {"top left", dark.left(), dark.top(), 1, 1},
        {"top right", right, dark.top(), -1, 1},
        {"bottom left", dark.left(), bottom, 1, -1},
    };
    for (const auto &c : corners) {
        const QList<int> runs = diagonalRuns(image, c.x, c.y, c.dx, c.dy, 5);
        ASSERT_EQ(runs.size(), 5) << c.corner;
        // The outer dark ring is one module wide and sets the pixel scale. The tolerance of 1, and
        // 2 for the three-module centre, allows for modules that do not map to whole pixels.
        const int module = runs[0];
        EXPECT_GE(module, 1) << c.corner;
        for (int i : {1, 3, 4})
            EXPECT_NEAR(runs[i], module, 1) << c.corner << " run " << i;
        EXPECT_NEAR(runs[2], 3 * module, 2) << c.corner;
    }
}

TEST(QrSymbol, TextsThatCannotBeEncodedLeaveTheImageUntouched)
{
    const QImage blank = whiteImage(100, 100);
    // Both an empty text and one of 3000 characters are expected to fail. Each round starts from a
    // fresh copy of blank, so a stray change in the first round cannot hide one in the second.
    for (const QString &text : {QString(), QString(3000, QLatin1Char('x'))}) {
        QImage image = blank;
        EXPECT_FALSE(qrsymbol::paint(image, image.rect(), text)) << text.size();
        EXPECT_EQ(image, blank) << text.size();
    }
}

TEST(QrSymbol, DifferentTextsGiveDifferentSymbols)
{
    QImage first = whiteImage(100, 100);
    QImage second = whiteImage(100, 100);
    ASSERT_TRUE(qrsymbol::paint(first, first.rect(), kText));
    // Appending " 2" keeps the length close, so the symbols would probably be the same size and
    // only their modules differ.
    ASSERT_TRUE(qrsymbol::paint(second, second.rect(), kText + QStringLiteral(" 2")));
    EXPECT_NE(first, second);
}
