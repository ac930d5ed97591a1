// Handlers that act on the invoice while it is edited: new invoice, change
// tracking, currency and VAT settings, item rows, numbering and the two
// commands that hand the invoice to the records.

#include "editor/TfUdaje.h"

#include "editor/TfNastavene.h"
#include "editor/invoicestate.h"
#include "editor/supplierfields.h"
#include "page/itemgrid.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/lineedits.h"
#include "platform/numbers.h"
#include "platform/openedits.h"
#include "platform/productname.h"
#include "platform/screenfit.h"

#include <QDate>
#include <QEvent>
#include <QMouseEvent>
#include <QValidator>

#include <functional>
#include <limits>

namespace {

// Runs an action for one kind of event of a widget that has no signal for
// it; the event then goes on as usual.
class EventHook final : public QObject
{
public:
    EventHook(QWidget *watched, QEvent::Type type, std::function<void(QMouseEvent &)> action)
        : QObject(watched), m_type(type), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            m_action(*static_cast<QMouseEvent *>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void(QMouseEvent &)> m_action;
};

// Holds typing to a field's length limit while text the program writes (a
// copied invoice number, a loaded file) stays whole; Qt's own limit would
// cut it. A longer text may still be shortened by the user.
class TypingLimit final : public QValidator
{
public:
    TypingLimit(QLineEdit *edit, int limit) : QValidator(edit), m_edit(edit), m_limit(limit) {}

    State validate(QString &input, int &) const override
    {
        // A write of the program leaves the field unmodified.
        const bool allowed = !m_edit->isModified() || input.size() <= m_limit || input.size() <= m_accepted;
        if (allowed)
            m_accepted = input.size();
        return allowed ? Acceptable : Invalid;
    }

private:
    QLineEdit *m_edit;
    int m_limit;
    mutable qsizetype m_accepted = 0;
};

void limitTypingOnly(QLineEdit *edit)
{
    const int limit = edit->maxLength();
    if (limit >= lineedits::kQtDefaultLimit)
        return;
    edit->setValidator(new TypingLimit(edit, limit));
    lineedits::holdWholeTexts(*edit);
}

void clearRow(StringGrid &grid, int row)
{
    for (int col = 0; col < itemgrid::kColumns; ++col)
        grid.setCells(col, row, QString());
}

} // namespace

void TfUdaje::connectEditing()
{
    // Every control of the invoice whose change counts as unsaved work.
    const QLineEdit *tracked[] = {
        edFaktura, edVariab, edKonst, edSpecif, edPoznamka,
        edMenoOdb, edUlicaOdb, edMestoOdb, edPscOdb, edTelefonOdb, edMobilOdb, edFaxOdb, edMailOdb,
        edIcoOdb, edDicOdb, edBankaOdb, edUcetOdb, edKodOdb, edIcdphOdb, edIbanOdb,
        edOdbDodat, edUlicaOdbDodat, edMestoOdbDodat, edPscOdbDodat,
        edDodavatel, edUlicaDod, edPscDod, edMestoDod, edTelDod, edIcoDod, edMobilDod, edDicDod,
        edFaxDod, edMailDod, edBankaDod, edUcetDod, edKodDod, edIcdphDod, edWebDod,
        edIbanDod, edSwiftDod,
    };
    for (const QLineEdit *edit : tracked)
        connect(edit, &QLineEdit::textChanged, this, &TfUdaje::ZmenaDat);
    for (const DateEdit *date : {edDatVyst, edDatSplat, edDatPlnenie})
        connect(date, &DateEdit::textChanged, this, &TfUdaje::ZmenaDat);
    connect(cbPlatba, &QComboBox::currentTextChanged, this, &TfUdaje::ZmenaDat);
    connect(edEuro, &QDoubleSpinBox::valueChanged, this, &TfUdaje::ZmenaDat);
    connect(chbDualne, &QCheckBox::toggled, this, &TfUdaje::ZmenaDat);
    connect(chbZalohova, &QCheckBox::toggled, this, &TfUdaje::ZmenaDat);
    connect(sgPolozky, &StringGrid::editingDone, this, &TfUdaje::ZmenaDat);

    // Only the user's choice takes the rate: a loader that writes the
    // currency and then its own stored rate must not get the preset back.
    guardedConnect(cbMena, &QComboBox::activated, this, &TfUdaje::cbMenaChange);
    connect(chbInaMena, &QCheckBox::toggled, this, &TfUdaje::chbInaMenaChange);
    connect(chbNeDph, &QCheckBox::toggled, this, &TfUdaje::chbNeDphChange);
    connect(chbZobrazDod, &QCheckBox::toggled, this, &TfUdaje::chbZobrazDodChange);
    guardedConnect(seDph20, &QSpinBox::editingFinished, this, &TfUdaje::seDph20Change);
    guardedConnect(seDph10, &QSpinBox::editingFinished, this, &TfUdaje::seDph10Change);
    guardedConnect(seDph5, &QSpinBox::editingFinished, this, &TfUdaje::seDph5Change);

    guardedConnect(btNova, &QAbstractButton::clicked, this, &TfUdaje::MenuItem20Click);
    guardedConnect(mnNova, &QAction::triggered, this, &TfUdaje::MenuItem20Click);
    guardedConnect(btVymaz, &QAbstractButton::clicked, this, &TfUdaje::btVymazClick);
    guardedConnect(mnVymaz, &QAction::triggered, this, &TfUdaje::btVymazClick);
    guardedConnect(btVymazVse, &QAbstractButton::clicked, this, &TfUdaje::btVymazVseClick);
    guardedConnect(mnVymazVse, &QAction::triggered, this, &TfUdaje::btVymazVseClick);
    guardedConnect(btPoradove, &QAbstractButton::clicked, this, &TfUdaje::btPoradoveClick);
    guardedConnect(btUlozFakDB, &QAbstractButton::clicked, this, &TfUdaje::btUlozFakDBClick);
    guardedConnect(mnUlozFakDb, &QAction::triggered, this, &TfUdaje::btUlozFakDBClick);
    guardedConnect(btUlozOdb, &QAbstractButton::clicked, this, &TfUdaje::btUlozOdbClick);
    guardedConnect(mnUlozOdber, &QAction::triggered, this, &TfUdaje::btUlozOdbClick);

    for (QLineEdit *edit : {edFaktura, edVariab, edKonst, edSpecif, edPoznamka})
        limitTypingOnly(edit);
    lineedits::holdWholeTexts(*this);
    lineedits::showBeginnings(*this);

    connect(sgPolozky, &StringGrid::mousePressed, this, &TfUdaje::sgPolozkyMouseDown);
    // The view opens its editor on a double click without telling; watch
    // the clicks themselves.
    new EventHook(sgPolozky->viewport(), QEvent::MouseButtonDblClick, [this](QMouseEvent &) { sgPolozkyDblClick(); });
    new EventHook(Label30, QEvent::MouseButtonRelease, [this](QMouseEvent &event) {
        if (event.button() == Qt::LeftButton && Label30->rect().contains(event.position().toPoint()))
            Label30Click();
    });
}

void TfUdaje::MenuItem20Click()
{
    commitOpenEdits(*this);
    if (gZmena && !ZapisFakturu())
        return;
    // The invoice file is never held open; unbinding it is all there is.
    gFakAssigned = false;

    setWindowTitle(product::captionWith(QStringLiteral("Nová faktúra")));

    const QDate today = QDate::currentDate();
    edFaktura->clear();
    edDatVyst->setDate(today);
    cbPlatba->setCurrentIndex(0);
    edDatSplat->setDate(today);
    edKonst->clear();
    edVariab->clear();
    edSpecif->clear();

    for (QLineEdit *edit : {edMenoOdb, edUlicaOdb, edMestoOdb, edPscOdb, edTelefonOdb, edMobilOdb,
                            edFaxOdb, edMailOdb, edIcoOdb, edDicOdb, edBankaOdb, edUcetOdb, edKodOdb,
                            edIcdphOdb, edIbanOdb})
        edit->clear();
    // The fields of the supplier file's first fifteen lines; IBAN, BIC and
    // the VAT status stay until the supplier file says otherwise.
    for (const SupplierEdit &field : supplierEdits(*this)) {
        if (field.line <= SupplierIdentity::Web)
            field.edit->clear();
    }

    sgPolozky->clearCells();
    gRowFlag.fill(0);
    sgPoznamky->setCells(0, 0, QString());
    sgPoznamky->setCells(0, 1, QString());
    edPoznamka->clear();

    edDatPlnenie->setDate(today);
    chbDualne->setChecked(false);
    for (QLineEdit *edit : {edOdbDodat, edUlicaOdbDodat, edMestoOdbDodat, edPscOdbDodat})
        edit->clear();

    edEuro->setValue(30.126);
    chbInaMena->setChecked(false);
    cbMena->setCurrentIndex(0);
    chbZalohova->setChecked(false);
    chbStornoFaktura->setChecked(false);

    fUdajeCreate();

    // The options window's controls are the live presets, saved or not. The
    // rate is looked up first, so that a bad one leaves these controls as
    // they are.
    const int currency = fNastavene->menaIndex();
    const double rate = presetRate(currency);
    cbMena->setCurrentIndex(currency);
    chbInaMena->setChecked(fNastavene->chbInaMena->isChecked());
    chbDualne->setChecked(fNastavene->chbDualne->isChecked());
    seDph20->setValue(fNastavene->seDph20->value());
    seDph10->setValue(fNastavene->seDph10->value());
    seDph5->setValue(fNastavene->seDph5->value());
    edEuro->setValue(rate);

    gZmena = false;
    gVystavena = 0;
    gStavFaktury = 0;
    gVDatabaze = false;
}

double TfUdaje::presetRate(int currency) const
{
    if (currency < 0 || currency >= gMeny.size())
        throw ConversionError(QStringLiteral("Nie je zvolená mena faktúry."));
    return numbers::toDouble(fNastavene->sgKurzy->cells(1, currency + 1));
}

void TfUdaje::ZmenaDat()
{
    gZmena = true;
}

void TfUdaje::cbMenaChange()
{
    // The choice stands even when its preset rate is no number.
    gZmena = true;
    edEuro->setValue(presetRate(cbMena->currentIndex()));
}

void TfUdaje::chbInaMenaChange()
{
    gZmena = true;
    // An invoice in the other currency always shows both currencies.
    if (chbInaMena->isChecked()) {
        chbDualne->setChecked(true);
        chbDualne->setEnabled(false);
    } else {
        chbDualne->setEnabled(true);
    }
}

void TfUdaje::chbNeDphChange()
{
    pDPH->setEnabled(!chbNeDph->isChecked());
    gZmena = true;
}

void TfUdaje::chbZobrazDodChange()
{
    // Only the view changes; the invoice does not.
    const bool shown = chbZobrazDod->isChecked();
    pDodavatel->setVisible(shown);
    resize(width(), fittingHeight(*this, shown ? 780 : 500));
    fitContent();
}

void TfUdaje::seDph20Change()
{
    vatRateEdited(*seDph20);
}

void TfUdaje::seDph10Change()
{
    vatRateEdited(*seDph10);
}

void TfUdaje::seDph5Change()
{
    vatRateEdited(*seDph5);
}

void TfUdaje::vatRateEdited(const QSpinBox &rate)
{
    // The question box takes the focus from the rate field, which finishes
    // its edit once more; one question per edit is enough.
    if (m_askingVatRate)
        return;
    gZmena = true;
    sgPolozky->setPickList(itemgrid::Vat, itemgrid::vatPickList({seDph20->value(), seDph10->value(), seDph5->value()},
                                                               itemgrid::VatOrder::ReducedFirst));

    m_askingVatRate = true;
    const bool changeRows = dialogs::confirm(product::name(),
                                             QStringLiteral("Chcete zmeniť sadzbu DPH vo všetkých položkách faktúry?"));
    m_askingVatRate = false;
    if (!changeRows)
        return;

    const QString text = QString::number(rate.value());
    for (int row = 1; row <= itemgrid::kRows; ++row) {
        if (!sgPolozky->cells(itemgrid::Code, row).isEmpty())
            sgPolozky->setCells(itemgrid::Vat, row, text);
    }
}

void TfUdaje::btVymazClick()
{
    commitOpenEdits(*this);
    // A press on the titles or beside the cells, or none yet, means row 1.
    if (gRiadok < 1 || gRiadok > itemgrid::kRows)
        gRiadok = 1;
    const int row = gRiadok;

    const QString text = QStringLiteral("Chcete vymazať položku \"") + sgPolozky->cells(itemgrid::Name, row) + QStringLiteral("\"?");
    if (!dialogs::confirm(product::name(), text))
        return;

    for (int i = row; i < itemgrid::kRows; ++i) {
        for (int col = 0; col < itemgrid::kColumns; ++col)
            sgPolozky->setCells(col, i, sgPolozky->cells(col, i + 1));
        gRowFlag[i] = gRowFlag[i + 1];
    }
    clearRow(*sgPolozky, itemgrid::kRows);
    gRowFlag[itemgrid::kRows] = 0;
    gZmena = true;
}

void TfUdaje::btVymazVseClick()
{
    commitOpenEdits(*this);
    if (!dialogs::confirm(product::name(), QStringLiteral("Skutočne chcete vymazať všetky položky?")))
        return;
    sgPolozky->clearCells();
    gRowFlag.fill(0);
    gZmena = true;
}

void TfUdaje::sgPolozkyMouseDown(int col, int row, Qt::MouseButton)
{
    gStlpec = col;
    gRiadok = row;
}

void TfUdaje::sgPolozkyDblClick()
{
    if (!sgPolozky->indexWidget(sgPolozky->currentIndex()))
        sgPolozky->editCurrentCell();
    gZmena = true;
}

void TfUdaje::btPoradoveClick()
{
    commitOpenEdits(*this);
    const QString last = lnaposledy->text();
    if (last.isEmpty())
        return;
    qint64 number = 0;
    if (!numbers::tryToInt64(last, number)) {
        dialogs::message(product::title(QStringLiteral("informácia")),
                         QStringLiteral("Naposledy nebol v \"čísle faktúry\" uvedený číselný údaj."),
                         dialogs::Icon::Information, int(dialogs::Button::Ok));
        return;
    }
    if (number == std::numeric_limits<qint64>::max())
        throw RangeError(QStringLiteral("Poradové číslo faktúry za číslom %1 sa nedá vytvoriť: číslo je príliš veľké.")
                             .arg(last));
    edFaktura->setText(numbers::toText(number + 1));
}

void TfUdaje::Label30Click()
{
    if (!dialogs::confirm(product::name(), QStringLiteral("Vložiť číslo faktúry?")))
        return;
    edVariab->setText(edFaktura->text());
}

void TfUdaje::btUlozFakDBClick()
{
    commitOpenEdits(*this);
    if (!dialogs::confirm(product::title(QStringLiteral("potvrdenie")), QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"),
                          int(dialogs::Button::Yes) | int(dialogs::Button::No)))
        return;
    if (!storeInRegister())
        return;
    rememberSavedNumber();
}

void TfUdaje::btUlozOdbClick()
{
    if (!dialogs::confirm(product::title(QStringLiteral("potvrdenie")), QStringLiteral("Chcete uložiť odberateľa do zoznamu?")))
        return;
    saveCustomer(btUlozOdb);
}

bool TfUdaje::storeInRegister()
{
    if (storeInvoiceInRegister)
        return storeInvoiceInRegister();
    dialogs::message(QString(), QStringLiteral("Nie je pripojená databáza vystavených faktúr!"),
                     dialogs::Icon::Warning, int(dialogs::Button::Ok));
    return false;
}

void TfUdaje::saveCustomer(QObject *sender)
{
    if (saveCustomerToList) {
        saveCustomerToList(sender);
        return;
    }
    dialogs::message(QString(), QStringLiteral("Nie je pripojená databáza odberateľov!"),
                     dialogs::Icon::Warning, int(dialogs::Button::Ok));
}
