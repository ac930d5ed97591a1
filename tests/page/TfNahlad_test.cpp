/*
 * Drives the preview window and checks its zoom, fit, scroll ranges, dragging, wheel and error
 * handling. Each test starts from SetUp, which fills the invoice number on fUdaje and calls
 * dtVytvorClick so that fNahlad is shown, then resizes it so the grey panel pNahlad is 782 x 804.
 * Across the tests the scroll ranges follow one rule: range = page side + 50 - panel side, and
 * large step = panel side - 50. The page sits at 10 minus each scroll value. The helpers send
 * synthetic mouse and wheel events straight to Platno or the panel and read the scroll values back
 * through the static fNahlad.
 */
#include "page/TfNahlad.h"

#include "editor/TfUdaje.h"
#include "platform/errors.h"
#include "tests/support/apptest.h"
#include "tests/support/windows.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// The preview as the main window's preview command opens it, at its design size.
class PreviewWindowTest : public WindowsTest
{
protected:
    // The invoice number is set before dtVytvorClick, and the next assertion checks the preview is
    // then visible. The resize to 800 x 862 comes after that and yields the 782 x 804 panel from
    // which every expected range below is computed.
    void SetUp() override
    {
        WindowsTest::SetUp();
        fUdaje->edFaktura->setText(QStringLiteral("1"));
        fUdaje->dtVytvorClick();
        ASSERT_TRUE(fNahlad->isVisible());
        fNahlad->resize(800, 862);
        ASSERT_EQ(fNahlad->pNahlad->size(), QSize(782, 804));
    }

    // Clicks go through the button, so a disabled button ignores them; the zoom table relies on
    // that for the clicks past the limits.
    static void clickZoomIn(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            fNahlad->tbtnZvacsi->click();
    }

    static void clickZoomOut(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            fNahlad->tbtnZmensi->click();
    }

    // Mouse events on the page for a pointer at point of the grey panel.
    static void mouse(QEvent::Type type, QPoint panelPoint, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The panel point becomes a page point by subtracting the page's position, so the same
        // panel point grabs a different page point once the page has moved.
        PageImage *page = fNahlad->Platno;
        const QPointF local = panelPoint - page->pos();
        QMouseEvent event(type, local, page->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(page, &event);
    }

    static void wheel(QWidget *target, int delta)
    {
        // A fixed point inside the target; only the y of the angle delta varies, and a positive
        // delta turns the wheel away from the user.
        const QPointF local(50, 50);
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    // Scroll values as read back; the page lies at 10 minus each of them inside the panel.
    static int vertical() { return fNahlad->scbVertic->value(); }
    static int horizontal() { return fNahlad->scbHor->value(); }

};

} // namespace

// At 100 % the page is 760 x 1100: vertical range 1100 + 50 - 804 = 346 with large step 804 - 50 =
// 754, horizontal 760 + 50 - 782 = 28 with 782 - 50 = 732.
TEST_F(PreviewWindowTest, ScrollRangesFollowThePageSize)
{
    EXPECT_EQ(fNahlad->Platno->size(), QSize(760, 1100));
    EXPECT_EQ(gRozsahV, 346);
    EXPECT_EQ(fNahlad->scbVertic->maximum(), 346);
    EXPECT_EQ(fNahlad->scbVertic->pageStep(), 754);
    EXPECT_EQ(gRozsahH, 28);
    EXPECT_EQ(fNahlad->scbHor->maximum(), 28);
    EXPECT_EQ(fNahlad->scbHor->pageStep(), 732);
    // Design steps stay as they are.
    EXPECT_EQ(fNahlad->scbVertic->singleStep(), 100);
    EXPECT_EQ(fNahlad->scbHor->singleStep(), 50);

    // Four quarter steps reach 200 %: the ranges grow with the page (2200 + 50 - 804 = 1446, 1520
    // + 50 - 782 = 788), while the large steps depend on the panel alone and stay.
    clickZoomIn(4);
    EXPECT_EQ(fNahlad->Platno->size(), QSize(1520, 2200));
    EXPECT_EQ(fNahlad->scbVertic->maximum(), 1446);
    EXPECT_EQ(fNahlad->scbHor->maximum(), 788);
    EXPECT_EQ(fNahlad->scbVertic->pageStep(), 754);
    EXPECT_EQ(fNahlad->scbHor->pageStep(), 732);
}

TEST_F(PreviewWindowTest, ZoomStepsByQuarterBetweenHalfAndDouble)
{
    struct Step
    {
        const char *button;
        QString percent;
        QSize page;
        bool zoomInEnabled;
        bool zoomOutEnabled;
    };
    // Each row is one click followed by the state expected after it. A limit is noticed only on
    // the click past it, which keeps the zoom and disables that button; one step the other way
    // enables it again.
    const Step steps[] = {
        {"in", "125%", {950, 1375}, true, true},
        {"in", "150%", {1140, 1650}, true, true},
        {"in", "175%", {1330, 1925}, true, true},
        {"in", "200%", {1520, 2200}, true, true},
        // The click at the limit changes nothing but disables its button.
        {"in", "200%", {1520, 2200}, false, true},
        {"out", "175%", {1330, 1925}, true, true},
        {"out", "150%", {1140, 1650}, true, true},
        {"out", "125%", {950, 1375}, true, true},
        {"out", "100%", {760, 1100}, true, true},
        {"out", "75%", {570, 825}, true, true},
        {"out", "50%", {380, 550}, true, true},
        {"out", "50%", {380, 550}, true, false},
        {"out", "50%", {380, 550}, true, false},
        {"in", "75%", {570, 825}, true, true},
    };
    for (const Step &step : steps) {
        if (QByteArray(step.button) == "in")
            clickZoomIn();
        else
            clickZoomOut();
        // The expected percentage names each row, so a failing click can be told apart from the
        // others.
        SCOPED_TRACE(step.percent.toStdString());
        EXPECT_EQ(fNahlad->edZoom->text(), step.percent);
        EXPECT_EQ(fNahlad->Platno->size(), step.page);
        EXPECT_EQ(fNahlad->tbtnZvacsi->isEnabled(), step.zoomInEnabled);
        EXPECT_EQ(fNahlad->tbtnZmensi->isEnabled(), step.zoomOutEnabled);
    }
}

TEST_F(PreviewWindowTest, FitShowsTheWholePageAndZoomRestartsFromFullSize)
{
    clickZoomIn(5); // zoom in disabled at 200 %
    fNahlad->scbVertic->setValue(900);
    fNahlad->scbHor->setValue(300);

    // Fit sizes the page to the panel height minus 20, 804 - 20 = 784, and keeps the 760:1100
    // ratio, so 784 x 760 / 1100 = 541.7 rounds to 542 and the label reads 71 % (784 / 1100 =
    // 0.713). The page goes back to (10, 10), which drops the scroll values set above.
    fNahlad->tbtnCale->click();
    EXPECT_EQ(fNahlad->Platno->size(), QSize(542, 784));
    EXPECT_EQ(fNahlad->Platno->pos(), QPoint(10, 10));
    EXPECT_EQ(fNahlad->edZoom->text(), "71%");
    // Vertical range 784 + 50 - 804 = 30. The horizontal 542 + 50 - 782 = -190 is kept in
    // gRozsahH, but the scroll bar's maximum stops at 0.
    EXPECT_EQ(gRozsahV, 30);
    EXPECT_EQ(fNahlad->scbVertic->maximum(), 30);
    EXPECT_EQ(gRozsahH, -190);
    EXPECT_EQ(fNahlad->scbHor->maximum(), 0);
    // A negative range leaves the large change as it was.
    EXPECT_EQ(fNahlad->scbHor->pageStep(), 732);
    EXPECT_TRUE(fNahlad->tbtnZvacsi->isEnabled());
    // Fit puts the zoom factor back to 1.0 and re-enables zoom in, so the next zoom in gives 125
    // %.
    EXPECT_DOUBLE_EQ(gZoom, 1.0);

    clickZoomIn();
    EXPECT_EQ(fNahlad->edZoom->text(), "125%");
}

TEST_F(PreviewWindowTest, EnlargingTheWindowPullsThePageScrolledToItsEndDown)
{
    // A 600 high window leaves a 542 high panel: range 1100 + 50 - 542 = 608, large step 492.
    // Scrolled to 608, the page starts at 10 - 608 = -598 and ends at -598 + 1100 = 502 = 542 -
    // 40.
    fNahlad->resize(800, 600);
    ASSERT_EQ(fNahlad->pNahlad->height(), 542);
    EXPECT_EQ(fNahlad->scbVertic->maximum(), 1100 + 50 - 542);
    EXPECT_EQ(fNahlad->scbVertic->pageStep(), 492);
    fNahlad->scbVertic->setValue(608);
    EXPECT_EQ(fNahlad->Platno->geometry().bottom() + 1, 542 - 40);

    // Growing back cuts the range to 346 and the value follows it, so the page ends at 10 - 346 +
    // 1100 = 764.
    fNahlad->resize(800, 862);
    EXPECT_EQ(fNahlad->scbVertic->maximum(), 346);
    EXPECT_EQ(vertical(), 346);
    // The page's bottom edge lies at the panel's height minus 40.
    EXPECT_EQ(fNahlad->Platno->geometry().bottom() + 1, 804 - 40);
}

TEST_F(PreviewWindowTest, DraggingMovesThePageWithThePointerUntilItsEnd)
{
    // The right button sets no cursor; the left press below is the one that grabs the page.
    mouse(QEvent::MouseButtonPress, {300, 400}, Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(fNahlad->Platno->testAttribute(Qt::WA_SetCursor));
    mouse(QEvent::MouseButtonRelease, {300, 400}, Qt::RightButton, Qt::NoButton);

    // The press at panel (300, 400) grabs page point (290, 390), since the page lies at (10, 10).
    mouse(QEvent::MouseButtonPress, {300, 400}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(fNahlad->Platno->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(gMysX, 290);
    EXPECT_EQ(gMysY, 390);

    // The pointer moves by (-10, -100) and the page follows: the scroll values become 10 and 100,
    // and the page lies at (0, -90).
    mouse(QEvent::MouseMove, {290, 300}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(vertical(), 100);
    EXPECT_EQ(horizontal(), 10);
    // The grabbed point of the page is under the pointer again.
    EXPECT_EQ(fNahlad->Platno->pos() + QPoint(290, 390), QPoint(290, 300));

    // Far past the end the page stops at the limits.
    mouse(QEvent::MouseMove, {-500, -300}, Qt::NoButton, Qt::LeftButton);
    // Both values clamp at their maxima, 346 and 28, so the page stops at (10 - 28, 10 - 346) =
    // (-18, -336).
    EXPECT_EQ(vertical(), 346);
    EXPECT_EQ(horizontal(), 28);
    const QPoint stopped = fNahlad->Platno->pos();
    // Moving back does nothing until the pointer passes the grabbed point.
    mouse(QEvent::MouseMove, {0, 0}, Qt::NoButton, Qt::LeftButton);
    // At (0, 0) the grabbed point would need the page at (-290, -390), still past the limits, so
    // nothing moves.
    EXPECT_EQ(fNahlad->Platno->pos(), stopped);
    // The pointer is now 46 pixels below where the grabbed point lies, so the page follows by 46:
    // 346 - 46 = 300.
    mouse(QEvent::MouseMove, {stopped.x() + 290, stopped.y() + 390 + 46}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(vertical(), 300);

    mouse(QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(fNahlad->Platno->testAttribute(Qt::WA_SetCursor));
    // Without a held button the pointer no longer drags.
    mouse(QEvent::MouseMove, {0, 600}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(vertical(), 300);
}

TEST_F(PreviewWindowTest, WheelOverThePageScrollsVertically)
{
    wheel(fNahlad->Platno, 120); // away from the user at the top
    EXPECT_EQ(vertical(), 0);
    // A delta of -240 scrolls 240 down, and the page moves to 10 - 240; the next -240 would reach
    // 480 and clamps at 346.
    wheel(fNahlad->Platno, -240);
    EXPECT_EQ(vertical(), 240);
    EXPECT_EQ(fNahlad->Platno->y(), 10 - 240);
    wheel(fNahlad->Platno, -240);
    EXPECT_EQ(vertical(), 346);
    // A wheel over the grey panel beside the page leaves both scroll values as they are.
    wheel(fNahlad->pNahlad, 120); // the grey area beside the page
    EXPECT_EQ(vertical(), 346);
    EXPECT_EQ(horizontal(), 0);
}

TEST_F(PreviewWindowTest, DrawingErrorKeepsZoomFieldRangesAndButtons)
{
    // The zoom ends at 150 %, after zoom in was disabled at the limit and re-enabled on the way
    // back. Zoom out is then disabled by hand and the page scrolled, so the test can see which
    // state a failing draw keeps.
    clickZoomIn(4);
    clickZoomIn(); // zoom in disabled at 200 %
    clickZoomOut(2);
    ASSERT_EQ(fNahlad->edZoom->text(), "150%");
    const int verticalMax = fNahlad->scbVertic->maximum();
    fNahlad->tbtnZmensi->setEnabled(false);
    fNahlad->scbVertic->setValue(500);
    // A price typed after the preview was opened: zoom and fit do not validate.
    fUdaje->sgPolozky->setCells(0, 1, QStringLiteral("K"));
    // The text "abc" is no number, so drawing the page throws ConversionError from both commands
    // below.
    fUdaje->sgPolozky->setCells(4, 1, QStringLiteral("abc"));

    // The failing zoom in has already raised the factor to 1.75 and resized the page to 1330 x
    // 1925 before the throw. The label, the scroll range and the buttons keep their earlier state.
    EXPECT_THROW(fNahlad->tbtnZvacsiClick(), ConversionError);
    EXPECT_DOUBLE_EQ(gZoom, 1.75);
    EXPECT_EQ(fNahlad->Platno->size(), QSize(1330, 1925));
    EXPECT_EQ(fNahlad->edZoom->text(), "150%");
    EXPECT_EQ(fNahlad->scbVertic->maximum(), verticalMax);
    EXPECT_FALSE(fNahlad->tbtnZmensi->isEnabled());

    EXPECT_THROW(fNahlad->tbtnCaleClick(), ConversionError);
    EXPECT_EQ(vertical(), 0) << "the scroll bars go to 0 before the page is drawn";
    EXPECT_EQ(fNahlad->edZoom->text(), "150%");
    EXPECT_EQ(fNahlad->scbVertic->maximum(), verticalMax);
    EXPECT_FALSE(fNahlad->tbtnZmensi->isEnabled());
    EXPECT_DOUBLE_EQ(gZoom, 1.75) << "the fit resets the zoom factor only when it succeeds";
}

TEST_F(PreviewWindowTest, ExitHidesTheWindow)
{
    // Closing only hides the window; the fNahlad object is still there afterwards.
    fNahlad->tbtnZavri->click();
    EXPECT_FALSE(fNahlad->isVisible());
    EXPECT_NE(fNahlad, nullptr);
}
