/*
 * Keeps the program's options: exchange rates in a two-column grid, VAT presets, picture switches
 * and the currency choice. The grid gets a title row plus one row per currency. FormCreate copies
 * the currency names from the main window and, when the options file exists, loads it and pushes
 * the presets into the main window. The exit button checks every rate, writes the file, pushes
 * again and closes. A rate that is not a number stops at a warning, and nothing is written.
 */
#include "editor/TfNastavene.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "page/itemgrid.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/comboindex.h"
#include "platform/numbers.h"
#include "platform/openedits.h"
#include "platform/stringgrid.h"
#include "platform/textfile.h"

#include <QHeaderView>

TfNastavene *fNastavene = nullptr;

namespace {

// Column 0 holds the currency names and this column their rates.
constexpr int kRateColumn = 1;

// Rejects -1, which menaIndex gives for typed text, and any index from the file beyond the
// currency count.
bool validCurrency(int index)
{
    return index >= 0 && index < optionsfile::kCurrencies;
}

} // namespace

TfNastavene::TfNastavene(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setupUi(this);
    setupDesign();
    connectControls();
    FormCreate();
}

void TfNastavene::setupDesign()
{
    sgKurzy->setTitleRow(true);
    // setCells counts the title as row 0, while item counts from the first currency, hence row - 1
    // below.
    sgKurzy->setRows(optionsfile::kCurrencies + 1);
    sgKurzy->setColumnWidth(0, 150);
    sgKurzy->setColumnWidth(kRateColumn, 80);
    sgKurzy->setCells(kRateColumn, 0, QStringLiteral("Kurz k €"));
    for (int row = 1; row <= optionsfile::kCurrencies; ++row) {
        sgKurzy->setCells(0, row, QString());
        sgKurzy->setCells(kRateColumn, row, QStringLiteral("0"));
        // The currency names form the fixed column.
        QTableWidgetItem *name = sgKurzy->item(row - 1, 0);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        name->setBackground(palette().button());
    }
    sgKurzy->setColumnAlignment(kRateColumn, Qt::AlignRight);
    // The cursor starts on the first currency's rate, column 1 of row 1.
    sgKurzy->setCurrentCell(kRateColumn, 1);
}

void TfNastavene::connectControls()
{
    guardedConnect(btExit, &QPushButton::clicked, this, &TfNastavene::btExitClick);
    connect(chbInaMena, &QCheckBox::toggled, this, &TfNastavene::chbInaMenaChange);
}

QString TfNastavene::optionsPath()
{
    return gDataDir + QStringLiteral("predvolby.dat");
}

int TfNastavene::menaIndex() const
{
    return typedItemIndex(*cbMena);
}

void TfNastavene::FormCreate()
{
    sgKurzy->setCells(0, 0, QStringLiteral("Mena"));
    for (int row = 1; row <= optionsfile::kCurrencies; ++row)
        sgKurzy->setCells(0, row, fUdaje->cbMena->itemText(row - 1));

    // Without a file the design values stay, and nothing is pushed.
    if (textfile::isFile(optionsPath())) {
        try {
            const optionsfile::Options options = optionsfile::read(optionsPath());
            applyOptions(options);
            pushToMain(options.currency);
        } catch (const AppError &error) {
            // Start-up goes on with the design values; the main window keeps
            // its own start values.
            reportError(error);
            return;
        }
    }
    // Pushing runs the main window's change handlers; that is no change of
    // the invoice.
    gZmena = false;
}

void TfNastavene::applyOptions(const optionsfile::Options &options)
{
    for (int i = 0; i < optionsfile::kCurrencies; ++i)
        sgKurzy->setCells(kRateColumn, i + 1, numbers::toText(optionsfile::rateOf(options.rates[i])));
    seDph20->setValue(options.basicRate);
    seDph10->setValue(options.reducedRate);
    seDph5->setValue(options.secondReducedRate);
    chbPodpisTlac->setChecked(options.signaturePrint);
    chbPodpisPDF->setChecked(options.signaturePdf);
    chbLogoTlac->setChecked(options.logoPrint);
    chbLogoPDF->setChecked(options.logoPdf);
    // Checking this one checks and disables chbDualne before its own value.
    chbInaMena->setChecked(options.otherCurrency);
    chbDualne->setChecked(options.dualDisplay);
    // An out-of-range currency from the file leaves cbMena at its current item.
    if (validCurrency(options.currency))
        cbMena->setCurrentIndex(options.currency);
}

void TfNastavene::pushToMain(int mena)
{
    if (validCurrency(mena)) {
        fUdaje->cbMena->setCurrentIndex(mena);
        // The rate is read from row mena + 1. For mena 0 that is row 1, the first currency.
        fUdaje->edEuro->setValue(numbers::toDouble(sgKurzy->cells(kRateColumn, mena + 1)));
    }
    fUdaje->chbInaMena->setChecked(chbInaMena->isChecked());
    fUdaje->chbDualne->setChecked(chbDualne->isChecked());
    fUdaje->seDph20->setValue(seDph20->value());
    fUdaje->seDph10->setValue(seDph10->value());
    fUdaje->seDph5->setValue(seDph5->value());
    // The rate column's pick list is rebuilt from the three presets, so the item grid offers the
    // current rates.
    fUdaje->sgPolozky->setPickList(itemgrid::Vat,
                                   itemgrid::vatPickList({seDph20->value(), seDph10->value(), seDph5->value()}));
}

void TfNastavene::btExitClick()
{
    commitOpenEdits(*this);
    optionsfile::Options options;
    for (int i = 0; i < optionsfile::kCurrencies; ++i) {
        double rate = 0;
        // The first currency whose rate fails to parse is named in the warning. The return keeps
        // the dialog open, and no file is written.
        if (!numbers::tryToDouble(sgKurzy->cells(kRateColumn, i + 1), rate)) {
            dialogs::message(QStringLiteral("Nastavenie"),
                             QStringLiteral("Mena ") + fUdaje->cbMena->itemText(i)
                                 + QStringLiteral(" nemá zadaný korektný kurz. Zadaj číselný údaj!!!"),
                             dialogs::Icon::Warning, int(dialogs::Button::Ok));
            return;
        }
        // storedRate gives the form the file keeps; applyOptions turns it back with rateOf.
        options.rates[i] = optionsfile::storedRate(rate);
    }
    options.signaturePrint = chbPodpisTlac->isChecked();
    options.signaturePdf = chbPodpisPDF->isChecked();
    options.logoPrint = chbLogoTlac->isChecked();
    options.logoPdf = chbLogoPDF->isChecked();
    options.otherCurrency = chbInaMena->isChecked();
    options.dualDisplay = chbDualne->isChecked();
    options.basicRate = seDph20->value();
    options.reducedRate = seDph10->value();
    options.secondReducedRate = seDph5->value();
    // A typed currency is stored as -1. pushToMain then leaves the main window's currency and rate
    // as they are.
    options.currency = menaIndex();
    optionsfile::write(optionsPath(), options);
    pushToMain(options.currency);
    accept();
}

void TfNastavene::chbInaMenaChange()
{
    if (chbInaMena->isChecked()) {
        // Choosing another currency forces dual display on and locks it. Unchecking only unlocks
        // it and leaves it checked.
        chbDualne->setChecked(true);
        chbDualne->setEnabled(false);
    } else {
        chbDualne->setEnabled(true);
    }
}
