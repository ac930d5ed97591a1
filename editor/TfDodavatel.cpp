#include "editor/TfDodavatel.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "editor/supplierwriter.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/lineedits.h"
#include "platform/textfile.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

QString gDodavatelIni;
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
    if (image.isNull())
        throw IoError(QStringLiteral("Obrázok „%1“ sa nedá načítať: %2").arg(path, reader.errorString()));
    picture.setPixmap(QPixmap::fromImage(image));
}

// As loadPicture for a file that exists; problems were already reported when
// the name was set, so nothing is shown here.
void reloadQuietly(QLabel &picture, const QString &path)
{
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
    FormCreate();
}

void TfDodavatel::setupDesign()
{
    lineedits::holdWholeTexts(*this);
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
    for (QLineEdit *edit : lineEdits())
        connect(edit, &QLineEdit::textChanged, this, &TfDodavatel::Zmena);
    connect(edIbanDod, &QLineEdit::textChanged, this, &TfDodavatel::Zmena);
    connect(edSwiftDod, &QLineEdit::textChanged, this, &TfDodavatel::Zmena);
    connect(sgPoznamky, &StringGrid::editingDone, this, &TfDodavatel::Zmena);
    connect(sgPoznamky, &QTableWidget::cellDoubleClicked, this, &TfDodavatel::sgPoznamkyDblClick);
    connect(fnedLogo, &FileNameEdit::changed, this, &TfDodavatel::fnedLogoChange);
    connect(fnedPodpis, &FileNameEdit::changed, this, &TfDodavatel::fnedPodpisChange);
    connect(fnedLogo, &FileNameEdit::acceptFileName, this, &TfDodavatel::fnedLogoAcceptFileName);
    connect(fnedPodpis, &FileNameEdit::acceptFileName, this, &TfDodavatel::fnedPodpisAcceptFileName);
    connect(btUlozit, &QPushButton::clicked, this, &TfDodavatel::btUlozitClick);
    connect(btOK, &QPushButton::clicked, this, &TfDodavatel::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &TfDodavatel::btCancelClick);
}

std::array<QLineEdit *, 15> TfDodavatel::lineEdits() const
{
    return {edDodavatel, edUlicaDod, edPscDod, edMestoDod, edTelDod, edIcoDod, edMobilDod,
            edDicDod, edFaxDod, edMailDod, edBankaDod, edUcetDod, edKodDod, edIcdphDod, edWebDod};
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
            gZmenaDodavatela = false;
            return;
        }
        using L = SupplierIdentity;
        const auto edits = lineEdits();
        for (int i = 0; i < int(edits.size()); ++i)
            edits[i]->setText(supplier.lines[i]);
        sgPoznamky->setCells(0, 0, supplier.line(L::Note1));
        sgPoznamky->setCells(0, 1, supplier.line(L::Note2));
        chbNeDph->setChecked(supplier.vatNonPayer());
        edIbanDod->setText(supplier.line(L::Iban));
        edSwiftDod->setText(supplier.line(L::Bic));
        fnedLogo->setFileName(supplier.line(L::LogoFile));
        fnedPodpis->setFileName(supplier.line(L::SignatureFile));
    }
    reloadQuietly(*imgLogo, fnedLogo->fileName());
    reloadQuietly(*imgPodpis, fnedPodpis->fileName());
    gZmenaDodavatela = false;
}

void TfDodavatel::Zmena()
{
    gZmenaDodavatela = true;
}

SupplierIdentity TfDodavatel::identity() const
{
    using L = SupplierIdentity;
    SupplierIdentity supplier;
    const auto edits = lineEdits();
    for (int i = 0; i < int(edits.size()); ++i)
        supplier.lines[i] = edits[i]->text();
    supplier.lines[L::Note1 - 1] = sgPoznamky->cells(0, 0);
    supplier.lines[L::Note2 - 1] = sgPoznamky->cells(0, 1);
    supplier.lines[L::VatStatus - 1] = chbNeDph->isChecked() ? kSupplierNonPayer : kSupplierPayer;
    supplier.lines[L::Iban - 1] = edIbanDod->text();
    supplier.lines[L::Bic - 1] = edSwiftDod->text();
    supplier.lines[L::LogoFile - 1] = fnedLogo->fileName();
    supplier.lines[L::SignatureFile - 1] = fnedPodpis->fileName();
    return supplier;
}

void TfDodavatel::UlozUdaje()
{
    writeSupplierFile(gDodavatelIni, identity());
    gZmenaDodavatela = false;
}

void TfDodavatel::btUlozitClick()
{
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
    askToSave();
    const auto mine = lineEdits();
    const std::array<QLineEdit *, 15> theirs = {
        fUdaje->edDodavatel, fUdaje->edUlicaDod, fUdaje->edPscDod, fUdaje->edMestoDod,
        fUdaje->edTelDod, fUdaje->edIcoDod, fUdaje->edMobilDod, fUdaje->edDicDod,
        fUdaje->edFaxDod, fUdaje->edMailDod, fUdaje->edBankaDod, fUdaje->edUcetDod,
        fUdaje->edKodDod, fUdaje->edIcdphDod, fUdaje->edWebDod};
    for (int i = 0; i < int(mine.size()); ++i)
        theirs[i]->setText(mine[i]->text());
    fUdaje->sgPoznamky->setCells(0, 0, sgPoznamky->cells(0, 0));
    fUdaje->sgPoznamky->setCells(0, 1, sgPoznamky->cells(0, 1));
    fUdaje->chbNeDph->setChecked(chbNeDph->isChecked());
    fUdaje->edIbanDod->setText(edIbanDod->text());
    fUdaje->edSwiftDod->setText(edSwiftDod->text());
    gLogoFile = fnedLogo->fileName();
    gPodpisFile = fnedPodpis->fileName();
    accept();
}

void TfDodavatel::btCancelClick()
{
    askToSave();
    reject();
}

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
