#include "editor/TfUdaje.h"

#include "editor/invoicestate.h"
#include "editor/lastnumber.h"
#include "editor/supplierfields.h"
#include "page/itemgrid.h"
#include "platform/application.h"
#include "platform/bottomanchors.h"
#include "platform/datafolder.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/openedits.h"
#include "platform/productname.h"
#include "platform/screenfit.h"
#include "platform/standardicons.h"
#include "platform/stringgrid.h"
#include "platform/textfile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QHeaderView>
#include <QMenuBar>
#include <QPrinter>
#include <QScrollArea>
#include <QStyle>

TfUdaje *fUdaje = nullptr;

namespace {

constexpr int kWidth = 1015;
constexpr int kMinHeight = 510;
constexpr int kMaxHeight = 1000;
constexpr int kDesignHeight = 814;
// Height of the form below the toolbar in the form file.
constexpr int kDesignFormHeight = 740;
// Space kept below the supplier panel when the content scrolls.
constexpr int kPanelMargin = 4;

const QString kWelcomeText = QStringLiteral(
    "Uložte si osobné údaje. Zrýchli to Vašu prácu. Formulár nájdete v menu: "
    "Dodávateľ - Osobné údaje. Prajem Vám veľa úspechov vo vašom podnikaní.  Tím Durnel");

} // namespace

TfUdaje::TfUdaje(QWidget *parent) : QMainWindow(parent)
{
    setupUi(this);
    setupDesign();
    connectStartup();
    connectEditing();
    connectFiles();
    connectSettings();
    connectPreview();
    connectPrinter();
    connectOutput();
    // Every area's connects come before the creation handler, whose writes
    // into the controls must reach the change handlers.

    try {
        fUdajeCreate();
    } catch (const std::exception &error) {
        // The window exists even when its preparation failed half-way.
        reportError(error);
    }
}

TfUdaje::~TfUdaje()
{
    // Children still signal while the base classes delete them (an open
    // cell editor, a field losing the focus); this part is gone by then.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    if (fUdaje == this)
        fUdaje = nullptr;
}

void TfUdaje::setupDesign()
{
    setWindowTitle(product::caption());
    btExit->setToolTip(QStringLiteral("Ukončí program %1.").arg(product::name()));
    setFixedWidth(kWidth);
    setMinimumHeight(kMinHeight);
    setMaximumHeight(kMaxHeight);

    const struct
    {
        QToolButton *button;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {btNova, QStyle::SP_FileIcon},
        {btOtvor, QStyle::SP_DialogOpenButton},
        {btPdf, QStyle::SP_DriveFDIcon},
        {btDatabaza, QStyle::SP_FileDialogDetailedView},
        {btUlozFakDB, QStyle::SP_DialogSaveButton},
        {btOdberatelia, QStyle::SP_DirHomeIcon},
        {btUlozOdb, QStyle::SP_DialogApplyButton},
        {btPolozky, QStyle::SP_DirIcon},
        {btVymaz, QStyle::SP_DialogDiscardButton},
        {btVymazVse, QStyle::SP_TrashIcon},
        {dtVytvor, QStyle::SP_FileDialogContentsView},
        {btTlac, QStyle::SP_ComputerIcon},
        {btExit, QStyle::SP_DialogCloseButton},
    };
    for (const auto &entry : icons)
        entry.button->setIcon(standardicons::icon(entry.icon));

    setupItemGrid();

    m_anchors = new BottomAnchors(pFormular, kDesignFormHeight);
    m_anchors->stretch(sgPolozky);
    m_anchors->pin(lblPoznamka);
    m_anchors->pin(edPoznamka);

    setupScrolling();
    // A keyboard user starts at the invoice number, not in the toolbar.
    edFaktura->setFocus();
    resize(kWidth, fittingHeight(*this, kDesignHeight));
    fitContent();
    fitOnScreen(*this, QSize(width(), kDesignHeight));
}

void TfUdaje::setupScrolling()
{
    // Only the form scrolls; the toolbar above it stays in view.
    m_scroller = new QScrollArea(centralwidget);
    m_scroller->setObjectName(QStringLiteral("contentScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    delete centralLayout->replaceWidget(pFormular, m_scroller);
    m_scroller->setWidget(pFormular);
}

void TfUdaje::fitContent()
{
    // The item grid and the note row follow the height; the left column
    // does not, so the supplier panel sets how short the form may be.
    const bool panelShown = chbZobrazDod->isChecked();
    const int needed = panelShown ? pDodavatel->geometry().bottom() + 1 + kPanelMargin : 0;
    pFormular->setMinimumHeight(needed);
    const QMargins margins = centralLayout->contentsMargins();
    const int room = height() - menuBar()->sizeHint().height() - margins.top() - toolbarRow->minimumHeight()
        - qMax(0, centralLayout->spacing()) - margins.bottom();
    const int scrollBar = needed > room ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    if (width() != kWidth + scrollBar)
        setFixedWidth(kWidth + scrollBar);
}

void TfUdaje::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fitContent();
}

void TfUdaje::setupItemGrid()
{
    QHeaderView *header = sgPolozky->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int col = 0; col < itemgrid::kColumns; ++col) {
        const itemgrid::ColumnShape &shape = itemgrid::kColumnShapes[col];
        sgPolozky->setColumnWidth(col, shape.width);
        sgPolozky->setColumnAlignment(col, shape.alignment);
        if (QTableWidgetItem *title = sgPolozky->horizontalHeaderItem(col))
            title->setTextAlignment(shape.alignment | Qt::AlignVCenter);
    }
    header->setStretchLastSection(false);
    sgPolozky->setPickList(itemgrid::Vat, itemgrid::vatPickList());
    // A title wider than its column at the user's font widens the column, and
    // so does the rate's box, which must show the rate typed beside its
    // arrow; the name column gives up that room, so the grid's width still
    // holds every column.
    int gained = 0;
    for (int col = 0; col < itemgrid::kColumns; ++col) {
        const int designWidth = itemgrid::kColumnShapes[col].width;
        int width = qMax(designWidth, header->sectionSizeHint(col));
        if (!sgPolozky->pickList(col).isEmpty())
            width = qMax(width, sgPolozky->pickBoxWidth());
        gained += width - designWidth;
        sgPolozky->setColumnWidth(col, width);
    }
    sgPolozky->setColumnWidth(itemgrid::Name, sgPolozky->columnWidth(itemgrid::Name) - gained);
}

void TfUdaje::connectStartup()
{
    guardedConnect(btExit, &QToolButton::clicked, this, &TfUdaje::MenuItem8Click);
    guardedConnect(MenuItem8, &QAction::triggered, this, &TfUdaje::MenuItem8Click);
}

void TfUdaje::fUdajeCreate()
{
    // Numbers go through the program's number unit, never the locale, so
    // there is no decimal separator to set here.
    if (QCoreApplication *app = QCoreApplication::instance())
        installSlovakTranslation(*app);
    gDataDir = datafolder::ensure();
    gPrePDF = false;
    gMeny = {QStringLiteral("SKK"), QStringLiteral("CZK"), QStringLiteral("PLN"),
             QStringLiteral("HUF"), QStringLiteral("USD"), QStringLiteral("RON")};
    const QString supplierPath = gDataDir + kSupplierFileName;
    lnaposledy->setText(QString());
    gOldCisloPath = gDataDir + kLastNumberFileName;
    // The last number comes first: the program's end writes back what the
    // label shows, so a supplier file that cannot be read must not leave it
    // empty.
    m_lastNumberInFile.clear();
    if (textfile::isFile(gOldCisloPath))
        lnaposledy->setText(lastnumber::read(gOldCisloPath));
    m_lastNumberInFile = lnaposledy->text();

    if (textfile::isFile(supplierPath)) {
        const SupplierIdentity supplier = readSupplierFile(supplierPath);
        showSupplier(*this, supplier);
        gLogoFile = supplier.line(SupplierIdentity::LogoFile);
        gPodpisFile = supplier.line(SupplierIdentity::SignatureFile);
    } else {
        dialogs::message(product::title(QStringLiteral("informácia")), kWelcomeText,
                         dialogs::Icon::Information, int(dialogs::Button::Ok));
    }

    gFakAssigned = false;
    gZmena = false;
    gVystavena = 0;

    const QDate today = QDate::currentDate();
    edDatVyst->setDate(today);
    edDatSplat->setDate(today);
    edDatPlnenie->setDate(today);
}

void TfUdaje::MenuItem8Click()
{
    if (dialogs::confirm(product::name(), QStringLiteral("Chcete ukončiť program %1?").arg(product::name())))
        close();
}

void TfUdaje::rememberSavedNumber()
{
    const QString number = edFaktura->text();
    // The number is in use once the invoice is stored; the label counts on
    // from it even when the file cannot be written (the program's end
    // tries again).
    lnaposledy->setText(number);
    lastnumber::write(gOldCisloPath, number);
    m_lastNumberInFile = number;
    gZmena = false;
}

bool TfUdaje::lastNumberFileChangedElsewhere() const
{
    // A copy only ever writes a number: a file that is gone or cannot be
    // read is this copy's to write again.
    if (!textfile::isFile(gOldCisloPath))
        return false;
    try {
        return lastnumber::read(gOldCisloPath) != m_lastNumberInFile;
    } catch (const IoError &) {
        return false;
    }
}

void TfUdaje::closeEvent(QCloseEvent *event)
{
    // Stay open unless the handler runs to its end: an error in the
    // save-before-discard step must not lose the invoice.
    event->ignore();
    CloseAction action = CloseAction::Free;
    fUdajeClose(action);
    if (action != CloseAction::None)
        event->accept();
}

void TfUdaje::fUdajeClose(CloseAction &action)
{
    commitOpenEdits(*this);
    if (gZmena && !ZapisFakturu()) {
        action = CloseAction::None;
        return;
    }
    gFakAssigned = false;

    // A failed write must not keep the program from closing. A number another
    // copy stored since this one last read or wrote the file is newer than
    // what this copy shows: it stays.
    try {
        if (!lastNumberFileChangedElsewhere())
            lastnumber::write(gOldCisloPath, lnaposledy->text());
    } catch (const IoError &error) {
        reportError(error);
    }
    QCoreApplication::quit();
}
