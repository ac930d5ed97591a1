#pragma once

#include "editor/optionsfile.h"
#include "ui_TfNastavene.h"

#include <QDialog>

// The options: exchange rates, picture switches, the other currency and the
// VAT presets. Its controls are the one live copy of these presets; other
// windows read them directly. Created once at start-up, after the main window.
class TfNastavene final : public QDialog, public Ui::TfNastavene
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfNastavene)

public:
    // Runs FormCreate: the main window must exist.
    explicit TfNastavene(QWidget *parent = nullptr);

    // Reads the options file and pushes the presets into the main window.
    void FormCreate();
    // "  Zatvoriť a Uložiť": checks the rates, writes the file, pushes, closes.
    void btExitClick();
    void chbInaMenaChange();

    // The item cbMena's text stands for; -1 once other text was typed.
    int menaIndex() const;

    static QString optionsPath();

private:
    void setupDesign();
    void connectControls();
    void applyOptions(const optionsfile::Options &options);
    // Pushes the presets into the main window; the currency and its rate only
    // when mena names one of the currencies.
    void pushToMain(int mena);
};

extern TfNastavene *fNastavene;
