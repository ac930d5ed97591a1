#pragma once

#include "ui_TfInfo.h"

#include <QDialog>

// The about box: the program's name, version and a picture. A new box is
// made at each showing; closing only hides it.
class TfInfo final : public QDialog, public Ui::TfInfo
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfInfo)

public:
    explicit TfInfo(QWidget *parent = nullptr);

    void btExitClick();

private:
    void connectControls();
};

extern TfInfo *fInfo;
