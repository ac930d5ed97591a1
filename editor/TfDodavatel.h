#pragma once

#include "editor/supplierfile.h"
#include "ui_TfDodavatel.h"

#include <QDialog>

class QLabel;

// The supplier's identity: edited here, kept in the supplier identity file and
// copied into the main window's supplier block on request. A new window is
// made at each opening and reads the file afresh.
class TfDodavatel final : public QDialog, public Ui::TfDodavatel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfDodavatel)

public:
    // Runs FormCreate.
    explicit TfDodavatel(QWidget *parent = nullptr);

    void FormCreate();
    void Zmena();
    // Writes the supplier identity file from the controls.
    void UlozUdaje();
    void btUlozitClick();
    void btOKClick();
    void btCancelClick();
    void fnedLogoChange();
    void fnedPodpisChange();
    void fnedLogoAcceptFileName();
    void fnedPodpisAcceptFileName();
    void sgPoznamkyDblClick();

    SupplierIdentity identity() const;

private:
    void setupDesign();
    void connectControls();
    void askToSave();
    void pictureChanged(const FileNameEdit &edit, QLabel &picture, const QString &which);
};

// Full path of the supplier identity file, set by each window's creation.
extern QString gDodavatelIni;
// The supplier window's data changed since they were read or saved.
extern bool gZmenaDodavatela;
// The supplier window opened last.
extern TfDodavatel *fDodavatel;
