/*
 * Checks the preview command. With an invalid invoice, the preview stays exactly as an earlier use
 * left it. With a valid one, the preview is shown at 100 % with its toolbar and QR symbol, and it
 * keeps the old scroll positions. KresliFakturu is also called directly, to check the page size at
 * a given scale and that each drawing starts from a white page.
 */
#include "editor/TfUdaje.h"

#include "page/TfNahlad.h"
#include "tests/support/apptest.h"
#include "tests/support/windows.h"

#include <gtest/gtest.h>

namespace {

class PreviewCommandTest : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        ASSERT_NE(fNahlad, nullptr);
        ASSERT_FALSE(fNahlad->isVisible());
    }

    // The state a register page and some zooming leave behind.
    static void leavePreviewElsewhere()
    {
        // Two zoom-in steps leave 150 %, which gives a 1140 x 1650 page (760 x 1100 times 1.5).
        fNahlad->tbtnZvacsi->click();
        fNahlad->tbtnZvacsi->click();
        fNahlad->scbVertic->setValue(200);
        fNahlad->scbHor->setValue(20);
        fNahlad->tbtnZvacsi->setEnabled(false);
        fNahlad->tbtnZmensi->setEnabled(false);
        fNahlad->Panel1->hide();
    }

    // Returns true at the first pixel whose gray level is below 128.
    static bool hasDarkPixel(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    }
};

} // namespace

TEST_F(PreviewCommandTest, FailedCheckLeavesThePreviewUntouched)
{
    leavePreviewElsewhere();
    fUdaje->edFaktura->clear();
    dialogs().expectMessage(QStringLiteral("Nie je zadané číslo faktúry!"), dialogs::Button::Ok);

    fUdaje->dtVytvor->click();

    EXPECT_FALSE(fNahlad->isVisible());
    EXPECT_FALSE(fNahlad->Panel1->isVisibleTo(fNahlad));
    EXPECT_EQ(fNahlad->edZoom->text(), "150%");
    EXPECT_EQ(fNahlad->Platno->size(), QSize(1140, 1650));
    EXPECT_DOUBLE_EQ(gZoom, 1.5);
    EXPECT_FALSE(fNahlad->tbtnZvacsi->isEnabled());
    EXPECT_FALSE(fNahlad->QRobraz->hasPicture());
}

TEST_F(PreviewCommandTest, ShowsTheEditedInvoiceAtFullSizeWithTheToolbar)
{
    leavePreviewElsewhere();
    fUdaje->edFaktura->setText(QStringLiteral("2024/015"));

    fUdaje->mnZobraz->trigger();

    EXPECT_EQ(dialogs().messages().size(), 1) << "only the start-up greeting expected";
    EXPECT_TRUE(fNahlad->isVisible());
    EXPECT_TRUE(fNahlad->Panel1->isVisible());
    EXPECT_EQ(fNahlad->edZoom->text(), "100%");
    EXPECT_DOUBLE_EQ(gZoom, 1.0);
    EXPECT_TRUE(fNahlad->tbtnZvacsi->isEnabled());
    EXPECT_TRUE(fNahlad->tbtnZmensi->isEnabled());
    EXPECT_EQ(fNahlad->Platno->size(), QSize(760, 1100));
    EXPECT_EQ(fNahlad->Platno->image().size(), QSize(760, 1100));
    // The hidden QR image gets its symbol.
    ASSERT_TRUE(fNahlad->QRobraz->hasPicture());
    EXPECT_TRUE(hasDarkPixel(fNahlad->QRobraz->image()));
    // Scroll positions keep the values of the last use.
    EXPECT_EQ(fNahlad->scbVertic->value(), 200);
    EXPECT_EQ(fNahlad->scbHor->value(), 20);

    // The toolbar's zoom steps on from 100 %.
    fNahlad->tbtnZmensi->click();
    // One zoom-out step from 100 % gives 75 %.
    EXPECT_EQ(fNahlad->edZoom->text(), "75%");
}

TEST_F(PreviewCommandTest, PageFrameTakesTheScaledSizeAndStartsFromAClearedBitmap)
{
    struct Case
    {
        float scale;
        QSize size;
    };
    // Sizes are 760 x 1100 times the scale, rounded. 1.178 gives 895.28 and 1295.8, so 895 x 1296;
    // 784/1100 gives 541.67 and 784, so 542 x 784.
    const Case cases[] = {
        {1.0f, {760, 1100}},
        {1.178f, {895, 1296}},
        {0.5f, {380, 550}},
        {784.0f / 1100.0f, {542, 784}},
        // 760 x 0.4375 = 332.5: a half goes to the even neighbour.
        {0.4375f, {332, 481}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scale);
        // Painting the canvas red first shows whether the next drawing clears it.
        fNahlad->Platno->canvas().fill(Qt::red);
        fUdaje->KresliFakturu(c.scale, c.scale, c.scale);
        EXPECT_EQ(fNahlad->Platno->size(), c.size);
        const QImage &page = fNahlad->Platno->image();
        EXPECT_EQ(page.size(), c.size);
        // The bottom-right pixel must be white after the page is cleared.
        EXPECT_EQ(page.pixelColor(page.width() - 1, page.height() - 1), QColor(Qt::white));
        bool red = false;
        for (int y = 0; y < page.height() && !red; ++y)
            for (int x = 0; x < page.width() && !red; ++x)
                red = page.pixelColor(x, y) == QColor(Qt::red);
        EXPECT_FALSE(red) << "an earlier drawing survived";
    }
}
