/*
 * The supplier dialog reads the supplier file from the data folder into its edits, note grid and
 * two picture areas. It records any later edit, note or picture change in gZmenaDodavatela, and
 * writes the file back when the user confirms. The constructor runs FormCreate after
 * connectControls. OK and Cancel both commit open edits and offer to save a pending change. OK
 * then copies the shown fields into the main window fUdaje and passes the two picture paths on
 * through gLogoFile and gPodpisFile.
 */
#include "editor/TfDodavatel.h"

#include "editor/TfUdaje.h"
#include "editor/supplierfields.h"
#include "editor/invoicestate.h"
#include "editor/supplierwriter.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/lineedits.h"
#include "platform/openedits.h"
#include "platform/pictureerror.h"
#include "platform/stringgrid.h"
#include "platform/textfile.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

// The supplier file's path, set by FormCreate from gDataDir; UlozUdaje writes to it, so FormCreate
// must have run first.
QString gDodavatelIni;
// True from any edit, note or picture change until the next load or save; askToSave asks only
// while it is set.
bool gZmenaDodavatela = false;
TfDodavatel *fDodavatel = nullptr;

namespace {

const QString kTitle = QStringLiteral("Dodávateľ");
const QString kPictureFilter = QStringLiteral(
    "Obrázky (*.bmp;*.xpm;*.png;*.pbm;*.pgm;*.ppm;*.ico;*.icns;*.cur;*.jpg;*.jpeg;*.jpe;*.jfif;"
    "*.tif;*.tiff;*.gif)|*.bmp;*.xpm;*.png;*.pbm;*.pgm;*.ppm;*.ico;*.icns;*.cur;*.jpg;*.jpeg;"
    "*.jpe;*.jfif;*.tif;*.tiff;*.gif");

// Loads a picture file into a picture area, shown at its own size. Throws
// IoError when the file is not a picture the loader knows.
void loadPicture(QLabel &picture, const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    // read() returns a null image on failure, and the reader's error() then supplies the reason
    // put into the message.
    if (image.isNull())
        throw IoError(QStringLiteral("Obrázok „%1“ sa nedá načítať: %2").arg(path, pictureErrorText(reader.error())));
    picture.setPixmap(QPixmap::fromImage(image));
}

// As loadPicture for a file that exists; problems were already reported when
// the name was set, so nothing is shown here.
void reloadQuietly(QLabel &picture, const QString &path)
{
    // A name that is not a file is skipped without a message, and any AppError from loading is
    // dropped.
    if (!textfile::isFile(path))
        return;
    try {
        loadPicture(picture, path);
    } catch (const AppError &) {
    }
}

} // namespace

TfDodavatel::TfDodavatel(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setupUi(this);
    setupDesign();
    connectControls();
    // Runs last, after the edits are connected, so its own filling of them fires Zmena and must be
    // undone at its end.
    FormCreate();
}

void TfDodavatel::setupDesign()
{
    lineedits::holdWholeTexts(*this);
    lineedits::showBeginnings(*this);
    // The caption under each picture area shows while it holds no picture.
    imgLogo->raise();
    imgPodpis->raise();
    fnedLogo->setDialogTitle(QStringLiteral("Obrázok - logo firmy"));
    fnedLogo->setInitialFolder(QDir::cleanPath(QDir::currentPath() + QStringLiteral("/..")));
    fnedLogo->setFilter(kPictureFilter);
    fnedPodpis->setDialogTitle(QStringLiteral("Obrázok - podpis"));
    fnedPodpis->setFilter(kPictureFilter);
}

void TfDodavatel::connectControls()
{
    for (const SupplierEdit &field : supplierEdits(*this))
        connect(field.edit, &QLineEdit::textChanged, this, &TfDodavatel::Zmena);
    connect(sgPoznamky, &StringGrid::editingDone, this, &TfDodavatel::Zmena);
    connect(sgPoznamky, &QTableWidget::cellDoubleClicked, this, &TfDodavatel::sgPoznamkyDblClick);
    connect(fnedLogo, &FileNameEdit::changed, this, &TfDodavatel::fnedLogoChange);
    connect(fnedPodpis, &FileNameEdit::changed, this, &TfDodavatel::fnedPodpisChange);
    connect(fnedLogo, &FileNameEdit::acceptFileName, this, &TfDodavatel::fnedLogoAcceptFileName);
    connect(fnedPodpis, &FileNameEdit::acceptFileName, this, &TfDodavatel::fnedPodpisAcceptFileName);
    guardedConnect(btUlozit, &QPushButton::clicked, this, &TfDodavatel::btUlozitClick);
    guardedConnect(btOK, &QPushButton::clicked, this, &TfDodavatel::btOKClick);
    guardedConnect(btCancel, &QPushButton::clicked, this, &TfDodavatel::btCancelClick);
}

void TfDodavatel::FormCreate()
{
    gDodavatelIni = gDataDir + kSupplierFileName;
    if (textfile::isFile(gDodavatelIni)) {
        SupplierIdentity supplier;
        try {
            supplier = readSupplierFile(gDodavatelIni);
        } catch (const AppError &error) {
            // The window still opens, empty, as without a file.
            reportError(error);
            // Returns before the pictures are reloaded, so both picture areas stay as the form
            // left them.
            gZmenaDodavatela = false;
            return;
        }
        showSupplier(*this, supplier);
        fnedLogo->setFileName(supplier.line(SupplierIdentity::LogoFile));
        fnedPodpis->setFileName(supplier.line(SupplierIdentity::SignatureFile));
    }
    reloadQuietly(*imgLogo, fnedLogo->fileName());
    reloadQuietly(*imgPodpis, fnedPodpis->fileName());
    // Showing the file's data fires textChanged on every edit; clearing the flag here keeps
    // loading from counting as a change.
    gZmenaDodavatela = false;
}

void TfDodavatel::Zmena()
{
    gZmenaDodavatela = true;
}

SupplierIdentity TfDodavatel::identity() const
{
    SupplierIdentity supplier = shownSupplier(*this);
    supplier.setLine(SupplierIdentity::LogoFile, fnedLogo->fileName());
    supplier.setLine(SupplierIdentity::SignatureFile, fnedPodpis->fileName());
    return supplier;
}

void TfDodavatel::UlozUdaje()
{
    // The identity includes the two picture names as well as the fields, and the flag clears only
    // after the write returns.
    writeSupplierFile(gDodavatelIni, identity());
    gZmenaDodavatela = false;
}

void TfDodavatel::btUlozitClick()
{
    // Done before the question so that text still open in an editor is part of what gets saved.
    commitOpenEdits(*this);
    if (dialogs::confirm(kTitle, QStringLiteral("Skutočne chcete zmeny uložiť?")))
        UlozUdaje();
}

void TfDodavatel::askToSave()
{
    if (!gZmenaDodavatela)
        return;
    if (dialogs::confirm(kTitle, QStringLiteral("Osobné údaje boli zmenené! Chcete zmeny uložiť?")))
        UlozUdaje();
}

void TfDodavatel::btOKClick()
{
    commitOpenEdits(*this);
    // Saving is optional: declining still lets the shown data reach the main window below.
    askToSave();
    // The note lines have no change tracking of their own in the main
    // window: a copy that changes them changes the invoice. The edits tell
    // their changes themselves.
    const QStringList notesBefore{fUdaje->sgPoznamky->cells(0, 0), fUdaje->sgPoznamky->cells(0, 1)};
    showSupplier(*fUdaje, shownSupplier(*this));
    if (QStringList{fUdaje->sgPoznamky->cells(0, 0), fUdaje->sgPoznamky->cells(0, 1)} != notesBefore)
        gZmena = true;
    // The main window takes the shown picture names even when the user declined to save them to
    // the file.
    gLogoFile = fnedLogo->fileName();
    gPodpisFile = fnedPodpis->fileName();
    accept();
}

void TfDodavatel::btCancelClick()
{
    commitOpenEdits(*this);
    // Any pending change is offered for saving here as well; the dialog then closes as rejected.
    askToSave();
    reject();
}

// A name that is not a file gives an error box naming the picture, e.g. "loga", and still sets the
// flag. Only an existing file that fails to load leaves the flag as it was.
void TfDodavatel::pictureChanged(const FileNameEdit &edit, QLabel &picture, const QString &which)
{
    const QString path = edit.fileName();
    if (textfile::isFile(path)) {
        try {
            loadPicture(picture, path);
        } catch (const AppError &error) {
            // The picture keeps what it showed; the change does not count.
            reportError(error);
            return;
        }
    } else {
        dialogs::message(kTitle, QStringLiteral("Neplatná cesta k obrázku \"%1\"!").arg(which),
                         dialogs::Icon::Error, int(dialogs::Button::Ok));
    }
    gZmenaDodavatela = true;
}

void TfDodavatel::fnedLogoChange()
{
    pictureChanged(*fnedLogo, *imgLogo, QStringLiteral("loga"));
}

void TfDodavatel::fnedPodpisChange()
{
    pictureChanged(*fnedPodpis, *imgPodpis, QStringLiteral("podpisu"));
}

void TfDodavatel::fnedLogoAcceptFileName()
{
    // Accepting a name reloads the picture without any message and leaves the change flag
    // untouched.
    reloadQuietly(*imgLogo, fnedLogo->fileName());
}

void TfDodavatel::fnedPodpisAcceptFileName()
{
    reloadQuietly(*imgPodpis, fnedPodpis->fileName());
}

void TfDodavatel::sgPoznamkyDblClick()
{
    sgPoznamky->editCurrentCell();
}
