#pragma once

#include "ui_TfNahlad.h"

#include <QWidget>

#include <functional>

class QMouseEvent;
class QWheelEvent;

// The text the preview's hidden QR control is set to before its symbol is
// painted on QRobraz.
inline constexpr char16_t kSampleQrText[] =
    u"444487512716; 487546477464 variabilný symbol a iné veci variabilný symbol a iné veci 464649 679 "
    u"variabilný symbol a iné veci";

// Zoom factor of the toolbar's zoom buttons, 0.5 to 2.0 in steps of 0.25.
extern double gZoom;
// Scroll ranges last computed by the resize rule; negative when the page fits.
extern qint32 gRozsahV;
extern qint32 gRozsahH;
// Where the left button last went down on the page, in the page's coordinates.
extern qint32 gMysX;
extern qint32 gMysY;

// The preview window: shows the page bitmap Platno on a grey panel, with zoom,
// fit, scrolling and dragging. Created hidden at start-up; closing hides it.
class TfNahlad final : public QWidget, public Ui::TfNahlad
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfNahlad)

public:
    explicit TfNahlad(QWidget *parent = nullptr);

    // Recomputes the scroll ranges from the sizes of Platno and pNahlad.
    void FormResize();

    // Sets the hidden QR control to the sample text and paints its symbol on
    // QRobraz; nothing of it reaches the page.
    void paintSampleQr();
    // Restores the window when minimised, shows it and brings it to the front.
    void showOnTop();
    // The zoom field's text for Platno's current height.
    QString zoomText() const;
    // Draws the invoice shown into Platno at a scale; set by whoever owns
    // that invoice (the main window), so the preview needs no editor.
    using Redraw = std::function<void(float scale)>;
    void setRedraw(Redraw redraw) { m_redraw = std::move(redraw); }
    // What "  Tlačiť  faktúru" runs: the main window's print command.
    void setPrint(std::function<void()> print) { m_print = std::move(print); }

    // Platno sized to the page at this scale with a fresh white bitmap, for
    // a drawing to begin on; nothing of an earlier drawing survives.
    QImage &freshPage(float sx, float sy);
    // The register's way of showing a page: on top, without the toolbar,
    // whose commands work on the invoice being edited.
    void showWithoutToolbar();

    void scbHorChange(int position);
    void scbVerticChange(int position);
    void PlatnoMouseDown(QMouseEvent *event);
    void PlatnoMouseMove(QMouseEvent *event);
    void PlatnoMouseUp(QMouseEvent *event);
    void PlatnoMouseWheel(QWheelEvent *event);
    void tbtnZvacsiClick();
    void tbtnZmensiClick();
    void tbtnCaleClick();
    void tbtnTlacClick();
    void tbtnZavriClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectSignals();
    void FormCreate();
    // Zoom step shared by both zoom buttons.
    void zoomTo(double zoom);
    void redraw(float scale);

    Redraw m_redraw;
    std::function<void()> m_print;
};

extern TfNahlad *fNahlad;
