#pragma once

#include "ui_TfManual.h"

#include <QWidget>

// The user guide: a fixed text in a read-only area. Created once at start-up;
// closing only hides it, so the next showing keeps the scrolled place.
class TfManual final : public QWidget, public Ui::TfManual
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfManual)

public:
    explicit TfManual(QWidget *parent = nullptr);

    // Shows the window without making it modal: restored when minimised and
    // brought to the front; never a second copy.
    void showManual();

    void btExitClick();

    // The guide's text.
    static QString manualText();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void connectControls();

    bool m_placed = false;
};

extern TfManual *fManual;
