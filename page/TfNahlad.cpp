/*
 * The preview window keeps its zoom, scroll ranges and drag start in globals that the header
 * shares. The scroll bars move the page bitmap Platno inside pNahlad, and dragging and the wheel
 * only change the scroll values. The zoom buttons resize Platno, ask the owner's redraw callback
 * to repaint at the new scale and then recompute the scroll ranges; fit repaints at a scale taken
 * from pNahlad's size. Printing and redrawing are callbacks set from outside and do nothing until
 * set.
 */
#include "page/TfNahlad.h"

#include "page/canvas.h"
#include "platform/errors.h"
#include "platform/screenfit.h"

#include <QMouseEvent>
#include <QShortcut>
#include <QWheelEvent>

#include <cmath>

TfNahlad *fNahlad = nullptr;
double gZoom = 1.0;
qint32 gRozsahV = 0;
qint32 gRozsahH = 0;
qint32 gMysX = 0;
qint32 gMysY = 0;

namespace {

// Grey margin around the page at scroll position 0.
constexpr int kPageMargin = 10;
constexpr double kMinZoom = 0.5;
constexpr double kMaxZoom = 2.0;
constexpr double kZoomStep = 0.25;

} // namespace

TfNahlad::TfNahlad(QWidget *parent)
    : QWidget(parent)
{
    // Everything below uses the widgets setupUi creates, so it must come first.
    setupUi(this);
    // Closing the preview only hides it; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    QFont zoomFont = edZoom->font();
    zoomFont.setPixelSize(16);
    edZoom->setFont(zoomFont);
    QPalette grey = pNahlad->palette();
    grey.setColor(QPalette::Window, QColor(0xA0, 0xA0, 0xA4));
    pNahlad->setPalette(grey);
    iLogo->setStretch(false);
    iPodpis->setStretch(false);
    setWindowIcon(QIcon::fromTheme(QStringLiteral("document-print-preview")));
    tbtnZvacsi->setIcon(QIcon::fromTheme(QStringLiteral("zoom-in")));
    tbtnZmensi->setIcon(QIcon::fromTheme(QStringLiteral("zoom-out")));
    tbtnCale->setIcon(QIcon::fromTheme(QStringLiteral("zoom-fit-best")));
    tbtnTlac->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    tbtnZavri->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));
    // Lets eventFilter place the close button each time the toolbar is resized.
    Panel1->installEventFilter(this);
    fitOnScreen(*this, size());
    connectSignals();
    FormCreate();
}

void TfNahlad::connectSignals()
{
    connect(scbHor, &QScrollBar::valueChanged, this, &TfNahlad::scbHorChange);
    connect(scbVertic, &QScrollBar::valueChanged, this, &TfNahlad::scbVerticChange);
    connect(Platno, &PageImage::mousePressed, this, &TfNahlad::PlatnoMouseDown);
    connect(Platno, &PageImage::mouseMoved, this, &TfNahlad::PlatnoMouseMove);
    connect(Platno, &PageImage::mouseReleased, this, &TfNahlad::PlatnoMouseUp);
    connect(Platno, &PageImage::wheelTurned, this, &TfNahlad::PlatnoMouseWheel);
    guardedConnect(tbtnZvacsi, &QToolButton::clicked, this, &TfNahlad::tbtnZvacsiClick);
    guardedConnect(tbtnZmensi, &QToolButton::clicked, this, &TfNahlad::tbtnZmensiClick);
    guardedConnect(tbtnCale, &QToolButton::clicked, this, &TfNahlad::tbtnCaleClick);
    guardedConnect(tbtnTlac, &QToolButton::clicked, this, &TfNahlad::tbtnTlacClick);
    guardedConnect(tbtnZavri, &QToolButton::clicked, this, &TfNahlad::tbtnZavriClick);
    // Escape closes the preview like its Exit button.
    auto *escape = new QShortcut(QKeySequence::Cancel, this);
    guardedConnect(escape, &QShortcut::activated, this, &TfNahlad::tbtnZavriClick);
}

void TfNahlad::FormCreate()
{
    // Each preview starts at 100 %, the zoom the step buttons count from.
    gZoom = 1.0;
}

void TfNahlad::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

bool TfNahlad::eventFilter(QObject *watched, QEvent *event)
{
    // The close button keeps its distance from the toolbar's right edge. The
    // toolbar takes the window's width only when it is shown, which may be
    // long after the window's own resize (the register shows the window
    // without it).
    if (watched == Panel1 && event->type() == QEvent::Resize)
        tbtnZavri->move(Panel1->width() - tbtnZavri->width() - 1, 0);
    return QWidget::eventFilter(watched, event);
}

void TfNahlad::FormResize()
{
    // The range is how far the page plus 50 pixels of slack reaches past the panel, e.g. Platno
    // 760 wide in a 700-wide pNahlad gives 760 + 50 - 700 = 110.
    gRozsahH = Platno->width() + 50 - pNahlad->width();
    gRozsahV = Platno->height() + 50 - pNahlad->height();
    if (gRozsahV >= 0) {
        scbVertic->setMaximum(gRozsahV);
        scbVertic->setPageStep(pNahlad->height() - 50);
    } else {
        // A negative range means the page fits, so the bar is pinned at 0; its page step is left
        // as it was.
        scbVertic->setMaximum(0);
    }
    if (gRozsahH >= 0) {
        scbHor->setMaximum(gRozsahH);
        scbHor->setPageStep(pNahlad->width() - 50);
    } else {
        scbHor->setMaximum(0);
    }
}

void TfNahlad::paintSampleQr()
{
    QRcode->setText(QString::fromUtf16(kSampleQrText));
    // The symbol goes into a 100 by 100 box of QRobraz's bitmap, and update makes it show.
    QRcode->paintOn(QRobraz->canvas(), QRect(0, 0, 100, 100));
    QRobraz->update();
}

void TfNahlad::showOnTop()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

QImage &TfNahlad::freshPage(float sx, float sy)
{
    // The page is 760 by 1100 design pixels, each product rounded half to even; at sx 0.5 the
    // width is 380.
    Platno->resize(page::PageCanvas::scaled(760, sx), page::PageCanvas::scaled(1100, sy));
    Platno->clearPicture();
    QImage &canvas = Platno->canvas();
    canvas.fill(Qt::white);
    return canvas;
}

void TfNahlad::showWithoutToolbar()
{
    Panel1->hide();
    showOnTop();
}

// At zoom 0.75 Platno is 825 high, which gives 825 * 100 / 1100 = 75 %.
QString TfNahlad::zoomText() const
{
    // Sizes are whole pixels, so the percentage never falls on a half.
    return QString::number(qRound(Platno->height() * 100.0 / 1100.0)) + QLatin1Char('%');
}

void TfNahlad::scbHorChange(int position)
{
    // Position 0 puts the page kPageMargin pixels from the panel's edge; position 30 places it at
    // -20.
    Platno->move(kPageMargin - position, Platno->y());
}

void TfNahlad::scbVerticChange(int position)
{
    Platno->move(Platno->x(), kPageMargin - position);
}

void TfNahlad::PlatnoMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Platno->setCursor(Qt::PointingHandCursor);
    // The press point is kept for PlatnoMouseMove, which measures drags from it.
    const QPoint point = event->position().toPoint();
    gMysX = point.x();
    gMysY = point.y();
}

void TfNahlad::PlatnoMouseMove(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // The point is in Platno's coordinates, and Platno moves with the scroll, so after each step
    // the page point under the cursor is again the pressed one and the page follows the cursor;
    // gMysX and gMysY need no update. Past a range's end the scroll bar keeps its limit and the
    // page stops following.
    scbVertic->setValue(scbVertic->value() + gMysY - point.y());
    scbHor->setValue(scbHor->value() + gMysX - point.x());
}

void TfNahlad::PlatnoMouseUp(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Platno->unsetCursor();
}

void TfNahlad::PlatnoMouseWheel(QWheelEvent *event)
{
    // A positive delta, the wheel turned away from the user, lowers the value and moves the page
    // down towards its top.
    scbVertic->setValue(scbVertic->value() - event->angleDelta().y());
}

void TfNahlad::zoomTo(double zoom)
{
    gZoom = zoom;
    // At zoom 1.25 Platno becomes 950 by 1375.
    Platno->resize(static_cast<int>(std::lround(760 * gZoom)), static_cast<int>(std::lround(1100 * gZoom)));
    redraw(static_cast<float>(gZoom));
    pNahlad->update();
    edZoom->setText(zoomText());
    // Comes after the resize so that the ranges match the new size.
    FormResize();
}

void TfNahlad::tbtnZvacsiClick()
{
    // The test comes before the step: from 1.75 a click reaches 2.0 and leaves the button enabled,
    // and only the next click disables it without zooming.
    if (gZoom < kMaxZoom)
        zoomTo(gZoom + kZoomStep);
    else
        tbtnZvacsi->setEnabled(false);
    // Any click on zoom-in makes zoom-out usable again.
    tbtnZmensi->setEnabled(true);
}

void TfNahlad::tbtnZmensiClick()
{
    // Mirrors zoom-in: at 0.5 the click disables the button instead of zooming.
    if (gZoom > kMinZoom)
        zoomTo(gZoom - kZoomStep);
    else
        tbtnZmensi->setEnabled(false);
    tbtnZvacsi->setEnabled(true);
}

void TfNahlad::tbtnCaleClick()
{
    // The smaller of the two ratios, after a 20-pixel margin, is used; with pNahlad 800 by 700, h
    // = 680 / 1100 ≈ 0.618 and w = 780 / 760 ≈ 1.026, so 0.618 wins.
    const double h = (pNahlad->height() - 20) / 1100.0;
    const double w = (pNahlad->width() - 20) / 760.0;
    const float scale = static_cast<float>(w < h ? w : h);
    // Back at the origin, the fitted page starts at its top left corner.
    scbHor->setValue(0);
    scbVertic->setValue(0);
    redraw(scale);
    edZoom->setText(zoomText());
    tbtnZvacsi->setEnabled(true);
    tbtnZmensi->setEnabled(true);
    FormResize();
    // The zoom buttons step from 100 % again after a fit.
    gZoom = 1.0;
}

void TfNahlad::tbtnTlacClick()
{
    // Does nothing until setPrint has been called.
    if (m_print)
        m_print();
}

void TfNahlad::tbtnZavriClick()
{
    close();
}

void TfNahlad::redraw(float scale)
{
    // Does nothing until setRedraw has been called, so zooming then only resizes Platno.
    if (m_redraw)
        m_redraw(scale);
}
