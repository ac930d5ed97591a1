/*
 * Checks that PainterBackend draws page texts as QPainter would draw them whole, while laying out
 * only what can show. drawnByBackend draws through the backend on a white 760 x 1100 image.
 * textAtByHand and textInBoxByHand draw the expected picture with QPainter alone in an 11 pixel
 * font. charactersDrawn sends the same calls to TextCountingPage to count the characters that
 * reach text layout. visibleStart and visibleEnd are tested directly for where long texts are cut.
 * A whole PageRenderer page, recorded once and replayed into PainterBackend and into
 * MeasureThenDraw, must give identical images at two scales.
 */
#include "page/canvas.h"
#include "page/pageprofile.h"
#include "page/pagerenderer.h"
#include "tests/page/fakepagevalues.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <gtest/gtest.h>

using namespace page;

namespace {

const PageFont kRowFont{QStringLiteral("Liberation Sans Narrow"), 8, false};
// Texts of this many UTF-16 units, far more than a page row can show.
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
    // kRowFont's size times 96 / 72: 8 gives qRound(10.67) = 11 pixels.
    font.setPixelSize(qRound(kRowFont.size * 96 / 72.0));
    return font;
}

QImage textAtByHand(QPoint point, const QString &text)
{
    QImage image = blankPage();
    QPainter painter(&image);
    painter.setFont(rowFont());
    const QFontMetrics metrics(painter.font());
    // Text at a point first clears its own box, as wide as its advance and as high as a line, then
    // draws on the baseline.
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
    // Text in a box is right-aligned to the box's right edge and clipped to the box, so a wider
    // text loses its left part.
    painter.setClipRect(box);
    painter.drawText(box.x() + box.width() - metrics.horizontalAdvance(text), top + metrics.ascent(), text);
    return image;
}

// A page-sized device that draws nothing and counts the characters QPainter
// hands it to draw: what reaches text layout.
class TextCountingEngine final : public QPaintEngine
{
public:
    // Declares every feature, so QPainter calls this engine's own methods; all of them except text
    // drawing do nothing.
    TextCountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    // Adds the length of each text item in UTF-16 units.
    void drawTextItem(const QPointF &, const QTextItem &item) override { characters += item.text().size(); }
    Type type() const override { return QPaintEngine::User; }

    qsizetype characters = 0;
};

class TextCountingPage final : public QPaintDevice
{
public:
    // paintEngine is const yet must hand out a working engine, which is why the member is mutable.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    qsizetype characters() const { return m_engine.characters; }

protected:
    // Same size and resolution as blankPage, so font sizes and positions match the drawn tests.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 760;
        case PdmHeight: return 1100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    mutable TextCountingEngine m_engine;
};

// How many characters of text the backend lays out and draws.
template <typename Draw>
qsizetype charactersDrawn(Draw draw)
{
    TextCountingPage page;
    QPainter painter(&page);
    PainterBackend backend(painter);
    backend.setFont(kRowFont);
    draw(backend);
    painter.end();
    return page.characters();
}

// Appends whole pieces until the size is reached, then cuts to exactly size units, possibly in the
// middle of a piece.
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
    // Short names, accented letters, a 150 unit line and a letter with two combining marks must
    // come out pixel for pixel as drawn by hand.
    const QStringList texts{QStringLiteral("Položka"), QStringLiteral("Čerstvé ovocie a zelenina, 5 kg"),
                            repeated(QStringLiteral("Šťavnatý "), 150), QStringLiteral("a\u0301\u0301b")};
    for (const QString &text : texts) {
        EXPECT_EQ(drawnByBackend([&](CanvasBackend &b) { b.textAt(QPoint(125, 355), text); }),
                  textAtByHand(QPoint(125, 355), text))
            << text.size();
    }
    // A 45 pixel box: the small amount fits, and the long one is clipped on the left alike in both
    // drawings.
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
    // few hundred characters do, and only those are laid out: at most one
    // character per pixel of room and a first piece.
    const QString name = repeated(QStringLiteral("Tovar číslo 12, "), kMiB);
    const QString amount = repeated(QStringLiteral("9"), kMiB) + QStringLiteral(",50 €");
    const QRect box(575, 355, 60, 15);

    const QImage atPoint = drawnByBackend([&](CanvasBackend &b) { b.textAt(QPoint(125, 355), name); });
    const QImage inBox = drawnByBackend([&](CanvasBackend &b) { b.textInBox(box, 355, amount); });
    const qsizetype atPointLaidOut = charactersDrawn([&](CanvasBackend &b) { b.textAt(QPoint(125, 355), name); });
    // The laid-out characters stay within the room right of the point, 760 - 125 = 635, plus 64;
    // in the box they stay within its 60 pixel width plus 64.
    EXPECT_GT(atPointLaidOut, 0);
    EXPECT_LE(atPointLaidOut, (760 - 125) + 64);
    const qsizetype inBoxLaidOut = charactersDrawn([&](CanvasBackend &b) { b.textInBox(box, 355, amount); });
    EXPECT_GT(inBoxLaidOut, 0);
    EXPECT_LE(inBoxLaidOut, 60 + 64);

    // Drawing only the first 2000 units by hand gives the same image.
    EXPECT_EQ(atPoint, textAtByHand(QPoint(125, 355), name.left(2000)));
    // Right-aligned, the end starts at another fraction of a pixel than in
    // the whole text, so its pixels are not compared; it is what the box
    // holds, cut past the box's room.
    EXPECT_NE(inBox, blankPage());
    // Everything left of the box stays white.
    EXPECT_EQ(inBox.copy(0, 0, 575, 1100), blankPage().copy(0, 0, 575, 1100));
}

TEST(PainterBackend, CutsFallPastTheRoomAndNeverInsideACharacter)
{
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    // An emoji, which is a surrogate pair, and a letter, 900000 units in all, so a careless cut
    // could land inside a pair.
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
        // A text that fits comes back whole from both sides.
        if (metrics.horizontalAdvance(c.text) <= c.room) {
            EXPECT_EQ(start, c.text);
            EXPECT_EQ(end, c.text);
            continue;
        }
        // Otherwise each piece must overshoot the room, so what shows is complete. It must stay
        // within 2 x room + 128 units, and it must neither start with a low surrogate nor end with
        // a high one.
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
    // A letter followed by a mebibyte of combining accents, and a mebibyte of zero width spaces
    // before an amount: characters without width must not all be laid out either.
    const QString marks = QStringLiteral("a") + QString(kMiB, QChar(0x0301));
    const QString joiners = QString(kMiB, QChar(0x200B)) + QStringLiteral("1,00 €");
    const QImage atPoint = drawnByBackend([&](CanvasBackend &b) { b.textAt(QPoint(125, 355), marks); });
    const QImage inBox = drawnByBackend([&](CanvasBackend &b) { b.textInBox(QRect(575, 355, 60, 15), 355, joiners); });
    EXPECT_LE(charactersDrawn([&](CanvasBackend &b) { b.textAt(QPoint(125, 355), marks); }), (760 - 125) + 64);
    EXPECT_LE(charactersDrawn([&](CanvasBackend &b) { b.textInBox(QRect(575, 355, 60, 15), 355, joiners); }),
              60 + 64);
    EXPECT_NE(atPoint, blankPage());
    // The zero width prefix adds nothing visible, so the box shows just the amount, as if it were
    // drawn alone.
    EXPECT_EQ(inBox, textInBoxByHand(QRect(575, 355, 60, 15), 355, QStringLiteral("1,00 €")));
}

// Texts drawn the plain way, each laid out twice: measured with
// QFontMetrics, then drawn with QPainter::drawText; shapes through the
// page's backend.
class MeasureThenDraw final : public CanvasBackend
{
public:
    // Shapes and font go to a PainterBackend on the same painter; the texts use whatever font that
    // backend leaves set on the painter.
    explicit MeasureThenDraw(QPainter &painter) : m_painter(painter), m_shapes(painter) {}
    void setFont(const PageFont &font) override { m_shapes.setFont(font); }
    void setPenWidth(int width) override { m_shapes.setPenWidth(width); }
    void textAt(QPoint point, const QString &text) override
    {
        const QFontMetrics metrics(m_painter.font());
        m_painter.fillRect(QRect(point, QSize(metrics.horizontalAdvance(text), metrics.height())), Qt::white);
        m_painter.drawText(point.x(), point.y() + metrics.ascent(), text);
    }
    void textInBox(const QRect &box, int top, const QString &text) override
    {
        const QFontMetrics metrics(m_painter.font());
        // save and restore keep the clip from reaching later calls.
        m_painter.save();
        m_painter.setClipRect(box);
        m_painter.drawText(box.x() + box.width() - metrics.horizontalAdvance(text), top + metrics.ascent(), text);
        m_painter.restore();
    }
    void rectangle(QPoint topLeft, QPoint bottomRight) override { m_shapes.rectangle(topLeft, bottomRight); }
    void line(QPoint from, QPoint to) override { m_shapes.line(from, to); }
    void picture(QPoint topLeft, QPoint bottomRight, const QImage &image) override
    {
        m_shapes.picture(topLeft, bottomRight, image);
    }

private:
    QPainter &m_painter;
    PainterBackend m_shapes;
};

// A full page: every head text (captions with blanks, letters with marks,
// a tab, a right-to-left name), 30 priced rows, both currencies.
FakePageValues fullPage()
{
    FakePageValues values;
    // Every named text gets its own name plus accented letters and a trailing blank.
    for (const auto &[field, name] : kPageTextNames)
        values.texts[field] = QStringLiteral("%1 Žťáčk ").arg(QLatin1String(name));
    // A tab and a combining mark go in one name and right-to-left script in another.
    values.texts[page::PageText::edMenoOdb] = QStringLiteral("Ján Kováč\tml. a\u0301");
    values.texts[page::PageText::edUlicaOdb] = QStringLiteral("שלום 12");
    values.currencyView.dual = true;
    values.rows.clear();
    // Rows 1 to 30: rate 23 except every third row at 5, a discount of 10 on every fourth row, and
    // price r x 7 followed by ,35.
    for (int r = 1; r <= 30; ++r)
        values.rows << FakePageValues::priced(QStringLiteral("K%1").arg(r), QStringLiteral("Položka %1 s názvom").arg(r),
                                              QString::number(r), QStringLiteral("ks"),
                                              QStringLiteral("%1,35").arg(r * 7), r % 3 ? QStringLiteral("23") : QStringLiteral("5"),
                                              QString(), r % 4 ? QString() : QStringLiteral("10"));
    return values;
}

TEST(PainterBackend, WholePageLooksAsWhenEachTextWasMeasuredAndDrawnApart)
{
    // At 1.178 the page is qRound(895.28) x qRound(1295.8) = 895 x 1296.
    for (const float scale : {1.0f, 1.178f}) {
        SCOPED_TRACE(scale);
        FakePageValues values = fullPage();
        // The renderer draws once into a recording. Replaying the same calls into both backends
        // leaves only their text drawing free to differ.
        RecordingBackend recording;
        PageCanvas recorder(recording, {scale, scale, scale});
        PageRenderer(recorder, values, editorPageProfile()).draw();

        const QSize size(qRound(760 * scale), qRound(1100 * scale));
        QImage page(size, QImage::Format_RGB32);
        page.fill(Qt::white);
        QImage plain = page;
        {
            QPainter painter(&page);
            PainterBackend backend(painter);
            replay(recording.calls(), backend);
        }
        {
            QPainter painter(&plain);
            MeasureThenDraw backend(painter);
            replay(recording.calls(), backend);
        }
        // The page must show something, and the two drawings must match pixel for pixel.
        EXPECT_NE(page, blankPage().scaled(size));
        EXPECT_EQ(page, plain);
    }
}

} // namespace
