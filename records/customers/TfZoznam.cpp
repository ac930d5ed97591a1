#include "records/customers/TfZoznam.h"

#include "editor/TfUdaje.h"
#include "platform/datafolder.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/gridcolumn.h"
#include "platform/lineedits.h"
#include "platform/recordtablemodel.h"
#include "platform/textfile.h"
#include "records/columnlabels.h"
#include "records/customers/customerlist.h"
#include "records/customers/customertablemodel.h"
#include "records/databasedialogs.h"
#include "records/newdatabasefile.h"

#include <QCloseEvent>
#include <QDataWidgetMapper>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTextDocument>

TfZoznam *fZoznam = nullptr;

namespace {

const QString kPathFile = QStringLiteral("odberatel.ini");
const QString kDefaultFile = QStringLiteral("odberatel.db");
const QString kTitle = QStringLiteral("Odberateľ");

// The main window's customer and delivery fields, by the column each is
// exchanged with, in the order a pick writes them.
using MainField = QLineEdit *Ui::TfUdaje::*;
const std::pair<const char *, MainField> kMainFields[] = {
    {"Meno", &Ui::TfUdaje::edMenoOdb},         {"Ulica", &Ui::TfUdaje::edUlicaOdb},
    {"PSC", &Ui::TfUdaje::edPscOdb},           {"Mesto", &Ui::TfUdaje::edMestoOdb},
    {"Telefon", &Ui::TfUdaje::edTelefonOdb},   {"ICO", &Ui::TfUdaje::edIcoOdb},
    {"Mobil", &Ui::TfUdaje::edMobilOdb},       {"DIC", &Ui::TfUdaje::edDicOdb},
    {"Fax", &Ui::TfUdaje::edFaxOdb},           {"Email", &Ui::TfUdaje::edMailOdb},
    {"Banka", &Ui::TfUdaje::edBankaOdb},       {"Ucet", &Ui::TfUdaje::edUcetOdb},
    {"Kod", &Ui::TfUdaje::edKodOdb},           {"ICDPH", &Ui::TfUdaje::edIcdphOdb},
    {"IBAN", &Ui::TfUdaje::edIbanOdb},         {"Dod_Meno", &Ui::TfUdaje::edOdbDodat},
    {"Dod_Ulica", &Ui::TfUdaje::edUlicaOdbDodat}, {"Dod_Mesto", &Ui::TfUdaje::edMestoOdbDodat},
    {"Dod_PSC", &Ui::TfUdaje::edPscOdbDodat},
};

// The grid's columns in their order; their titles are the labels messages
// give them.
struct ListColumn
{
    const char *column;
    int width;
    CellLook look;
};
const ListColumn kGridColumns[] = {
    {"Meno", 215, CellLook::Plain},      {"Ulica", 200, CellLook::Plain},     {"Mesto", 150, CellLook::Plain},
    {"PSC", 50, CellLook::Centred},      {"Telefon", 120, CellLook::Centred}, {"Fax", 120, CellLook::Centred},
    {"Mobil", 120, CellLook::Centred},   {"Email", 205, CellLook::Centred},   {"Web", 155, CellLook::Plain},
    {"ICO", 70, CellLook::Centred},      {"DIC", 85, CellLook::Centred},      {"ICDPH", 100, CellLook::Centred},
    {"Banka", 195, CellLook::Centred},   {"Ucet", 135, CellLook::Centred},    {"Kod", 45, CellLook::Centred},
    {"IBAN", 210, CellLook::Plain},      {"BIC", 100, CellLook::Plain},       {"Dod_Meno", 215, CellLook::Plain},
    {"Dod_Ulica", 200, CellLook::Plain}, {"Dod_Mesto", 150, CellLook::Plain}, {"Dod_PSC", 60, CellLook::Plain},
};

// Whether the user typed into a side panel edit: showing a value clears the
// edits' modified marks, typing sets them.
bool typedInto(const QWidget &editor)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(&editor))
        return line->isModified();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(&editor))
        return memo->document()->isModified();
    return true;
}

// The side panel writes back only the fields the user typed into: an edit
// that merely shows a value (an empty text for an empty column among them,
// or a note whose line ends it shows its own way) leaves the customer as
// stored.
class TypedFieldsDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (typedInto(*editor))
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

void warn(const QString &title, const QString &text, dialogs::Icon icon = dialogs::Icon::Warning)
{
    dialogs::message(title, text, icon, int(dialogs::Button::Ok));
}

// The save command's refusal of a customer without a name.
const QString kNoName = QStringLiteral("Odberateľ nemá vyplnené meno. Bez mena ho nie je možné uložiť do zoznamu.");

} // namespace

TfZoznam::TfZoznam(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setupUi(this);
    lineedits::showBeginnings(*this);
    m_statusPanel = new QLabel(QStringLiteral("Adresa databázy"), stbOdberatel);
    m_statusPanel->setObjectName(QStringLiteral("stbOdberatelPanel"));
    m_statusPanel->setMinimumWidth(500);
    stbOdberatel->addWidget(m_statusPanel);
    dbnZoznam->setHints({QStringLiteral("Prvý"), QStringLiteral("Predošlý"), QStringLiteral("Ďalší"), QStringLiteral("Posledný"),
                         QStringLiteral("Vložiť"), QStringLiteral("Vymať zo zoznamu"), QStringLiteral("Editovať"),
                         QStringLiteral("Uložiť zoznam"), QStringLiteral("Zrušiť"), QStringLiteral("Obnoviť")});
    // At least 1150 x 550, and tall enough for every field of the panel.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(1150, 550)));
    resize(minimumSize());
    m_mapper = new QDataWidgetMapper(this);
    m_mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    m_mapper->setItemDelegate(new TypedFieldsDelegate(m_mapper));
    connectSignals();

    // The main window's save command comes here from now on; without a
    // database the save itself refuses.
    if (fUdaje) {
        fUdaje->saveCustomerToList = [this](QObject *) { runGuarded([this] { Uloz(); }); };
    }
    // The window exists even when its database could not be connected.
    runGuarded([this] { fZoznamCreate(); });
}

TfZoznam::~TfZoznam()
{
    if (fUdaje)
        fUdaje->saveCustomerToList = nullptr;
    disconnectDatabase();
    if (fZoznam == this)
        fZoznam = nullptr;
}

void TfZoznam::connectSignals()
{
    guardedConnect(btImportZoznam, &QAbstractButton::clicked, this, &TfZoznam::btImportZoznamClick);
    guardedConnect(btNovaOdberatel, &QAbstractButton::clicked, this, &TfZoznam::btNovaOdberatelClick);
    guardedConnect(btPripojDat, &QAbstractButton::clicked, this, &TfZoznam::btPripojDatClick);
    guardedConnect(btVyber, &QAbstractButton::clicked, this, &TfZoznam::btVyberClick);
    connect(btExit, &QAbstractButton::clicked, this, &TfZoznam::btExitClick);
    // The navigator's buttons take no focus: what the user is typing into the
    // side panel joins the row before the row is left, stored or reverted.
    connect(dbnZoznam, &DataNavigator::beforeAction, this, [this] { takePanelEdits(); });
    connectMainWindow();
}

// The main window's commands for the customer list: show the window, and
// create or attach its database.
void TfZoznam::connectMainWindow()
{
    if (!fUdaje)
        return;
    connect(fUdaje->btOdberatelia, &QAbstractButton::clicked, this, &TfZoznam::showFromMainWindow);
    connect(fUdaje->mnZoznamOdber, &QAction::triggered, this, &TfZoznam::showFromMainWindow);
    guardedConnect(fUdaje->mnNovaDBodberatel, &QAction::triggered, this, &TfZoznam::btNovaOdberatelClick);
    guardedConnect(fUdaje->mnPripojDBodberatel, &QAction::triggered, this, &TfZoznam::btPripojDatClick);
    // The program ends with the main window, past this window's own close.
    fUdaje->installEventFilter(this);
}

bool TfZoznam::eventFilter(QObject *watched, QEvent *event)
{
    // The row being edited is stored before the program ends; a refusal
    // keeps the main window open with the message.
    if (fUdaje && watched == fUdaje && event->type() == QEvent::Close && !postRow()) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfZoznam::showFromMainWindow()
{
    showNormal();
    raise();
    activateWindow();
}

void TfZoznam::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    runGuarded([this] { readRows(); });
    dbgZoznam->setFocus();
}

QString TfZoznam::statusText() const
{
    return m_statusPanel->text();
}

void TfZoznam::fZoznamCreate()
{
    disconnectDatabase();
    if (database::pathFileExists(kPathFile)) {
        const QString path = database::readPathFile(kPathFile);
        if (!textfile::isFile(path)) {
            warn(kTitle, QStringLiteral("Neplatná adresa databázy \"odberateľov\"!"));
            return;
        }
        connectTo(path);
        return;
    }
    const QString defaultPath = datafolder::file(kDefaultFile);
    if (!textfile::isFile(defaultPath)) {
        warn(kTitle, QStringLiteral("Nenašla sa databáza \"odberateľov\"! Vytvorte novú databázu alebo pripojte existujúcu."));
        return;
    }
    UlozCestuDB(defaultPath);
    connectTo(defaultPath);
}

void TfZoznam::connectTo(const QString &path, database::Connection::Mode mode)
{
    disconnectDatabase();
    m_connection.open(path, mode);
    try {
        customerlist::requireCustomerDatabase(m_connection);
    } catch (const DatabaseError &) {
        m_connection.close();
        throw;
    }
    m_connection.leaveWalJournal();
    m_model = std::make_unique<CustomerTableModel>(nullptr, m_connection.db());
    m_model->setSortWithKey(QStringLiteral("Meno"), QStringLiteral("Cislo"));
    setupGrid();
    if (isVisible())
        readRows();

    m_statusPanel->setText(QDir::toNativeSeparators(m_connection.path()));
    if (fUdaje) {
        for (QAction *action : {fUdaje->mnZoznamOdber, fUdaje->mnUlozOdber})
            action->setEnabled(true);
        for (QWidget *button : {static_cast<QWidget *>(fUdaje->btOdberatelia), static_cast<QWidget *>(fUdaje->btUlozOdb)})
            button->setEnabled(true);
    }
}

void TfZoznam::setupGrid()
{
    RecordTableModel &model = *m_model;
    // A row is stored or refused as the save command stores it.
    model.setRequired(QStringLiteral("Meno"), kNoName);
    model.describeError = [db = m_connection.db()](const QString &sqliteText) {
        return database::errorText(db, sqliteText);
    };
    connect(&model, &RecordTableModel::refused, this, [](const QString &message) { warn(kTitle, message); });
    setGridModel(&model);
    dbnZoznam->setView(dbgZoznam, &model);
    // A new customer starts at the name it cannot be stored without, even
    // where the user has moved the columns.
    dbnZoznam->setNewRowColumn(model.fieldIndex(QStringLiteral("Meno")));
    QHeaderView *header = dbgZoznam->horizontalHeader();
    header->setSectionsMovable(true);
    {
        // The grid lays its columns out once, when the widths are set below,
        // not after every move.
        const QSignalBlocker quiet(header);
        for (int visual = 0; visual < int(std::size(kGridColumns)); ++visual) {
            const int logical = model.fieldIndex(QString::fromLatin1(kGridColumns[visual].column));
            header->moveSection(header->visualIndex(logical), visual);
        }
    }
    for (const ListColumn &column : kGridColumns) {
        const QString name = QString::fromLatin1(column.column);
        const int logical = model.fieldIndex(name);
        model.setHeaderData(logical, Qt::Horizontal, columnlabels::of(columnlabels::Table::Zoznam, name));
        if (column.look == CellLook::Centred)
            model.setColumnAlignment(logical, Qt::AlignCenter);
        dbgZoznam->setColumnWidth(logical, column.width);
    }
    dbgZoznam->verticalHeader()->setDefaultSectionSize(dbgZoznam->fontMetrics().height() + 6);
    dbgZoznam->setColumnHidden(model.fieldIndex(QStringLiteral("Cislo")), true);
    dbgZoznam->setColumnHidden(model.fieldIndex(QStringLiteral("Poznamka")), true);

    m_mapper->setModel(&model);
    for (QWidget *edit : pPrehlad->findChildren<QWidget *>()) {
        const int column = model.fieldIndex(edit->objectName());
        if (column >= 0 && (qobject_cast<QLineEdit *>(edit) || qobject_cast<QPlainTextEdit *>(edit)))
            m_mapper->addMapping(edit, column);
    }
    connect(dbgZoznam->selectionModel(), &QItemSelectionModel::currentRowChanged, m_mapper,
            [this](const QModelIndex &current) { m_mapper->setCurrentIndex(current.row()); });
    connect(&model, &QAbstractItemModel::modelReset, this, &TfZoznam::showFirstRow);
    showFirstRow();
}

void TfZoznam::readRows()
{
    if (!m_model || m_model->rowsRead())
        return;
    if (!m_model->select())
        throw DatabaseError(database::errorText(m_connection.db(), m_model->lastError().databaseText()));
}

void TfZoznam::showFirstRow()
{
    if (!m_model || m_model->rowCount() == 0) {
        m_mapper->setCurrentIndex(-1);
        return;
    }
    dbgZoznam->setCurrentIndex(m_model->index(0, m_model->fieldIndex(QStringLiteral("Meno"))));
    m_mapper->setCurrentIndex(0);
}

void TfZoznam::setGridModel(QAbstractItemModel *model)
{
    dbgZoznam->setModel(model);
    // The grid and its two headers make a selection model for every model
    // they are given and leave the old ones to their owner; only the one in
    // use stays.
    const QItemSelectionModel *inUse = dbgZoznam->selectionModel();
    for (QItemSelectionModel *selection : dbgZoznam->findChildren<QItemSelectionModel *>()) {
        if (selection != inUse)
            delete selection;
    }
}

void TfZoznam::disconnectDatabase()
{
    m_mapper->clearMapping();
    dbnZoznam->setView(nullptr, nullptr);
    setGridModel(nullptr);
    m_model.reset();
    m_connection.close();
}

void TfZoznam::reconnectFromPathFile()
{
    if (!database::pathFileExists(kPathFile))
        return;
    const QString path = database::readPathFile(kPathFile);
    if (textfile::isFile(path))
        connectTo(path);
}

void TfZoznam::UlozCestuDB(const QString &path)
{
    database::writePathFile(kPathFile, path);
}

void TfZoznam::btNovaOdberatelClick()
{
    if (isConnected()
        && !dialogs::confirm(kTitle, QStringLiteral("Skutočne chcete odpojiť aktívnu databázu \"odberateľov\" a vytvoriť novú?")))
        return;
    // The customer being edited belongs to the database it was typed into.
    if (!postRow())
        return;
    const QString path = databasedialogs::askNewDatabase();
    if (path.isEmpty()) {
        warn(QStringLiteral("Durnel"),
             QStringLiteral("Vytvorenie databázy nebolo úspešné! Zopakujte postup, alebo kontaktujte autora aplikácie."));
        return;
    }

    // The chosen file is prepared on its own connection, so that a refusal
    // leaves the list on the database it shows.
    {
        database::Connection probe(QStringLiteral("conOdberatelNova"));
        probe.open(path, database::Connection::Mode::Create);
        if (probe.hasTables({customerlist::kTable})) {
            warn(kTitle, QStringLiteral("Súbor „%1“ už obsahuje zoznam odberateľov. Novú databázu vytvorte v inom súbore "
                                        "alebo tento súbor pripojte.").arg(QDir::toNativeSeparators(path)),
                 dialogs::Icon::Error);
            return;
        }
        try {
            newdatabasefile::refuseForeignTables(probe, {customerlist::kTable});
        } catch (const DatabaseError &error) {
            warn(kTitle, error.message(), dialogs::Icon::Error);
            return;
        }
        customerlist::createTable(probe.db());
    }
    connectTo(path);
    UlozCestuDB(m_connection.path());
    warn(QStringLiteral("Durnel"), QStringLiteral("Aktívna databáza \"odberateľov\": ") + m_connection.path(),
         dialogs::Icon::Information);
}

void TfZoznam::btPripojDatClick()
{
    if (isConnected()
        && !dialogs::confirm(kTitle, QStringLiteral("Skutočne chcete odpojiť aktívnu databázu \"odberateľov\" a pripojiť inú?")))
        return;
    if (!postRow())
        return;
    const QString path = databasedialogs::askExistingDatabase();
    if (path.isEmpty())
        return;
    const auto refuse = [](const DatabaseError &error) {
        warn(kTitle, QStringLiteral("Neplatná databáza \"odberateľov\"!\n") + error.message(), dialogs::Icon::Error);
    };
    // Checked aside first: a file that cannot be taken, a valid one held
    // locked by another program among them, leaves the list as it is.
    try {
        customerlist::checkCustomerDatabase(path);
    } catch (const DatabaseError &error) {
        refuse(error);
        if (!isConnected())
            reconnectFromPathFile();
        return;
    }
    const QString previous = m_connection.path();
    try {
        connectTo(path);
    } catch (const DatabaseError &error) {
        refuse(error);
        if (previous.isEmpty())
            reconnectFromPathFile();
        else
            connectTo(previous);
        return;
    }
    UlozCestuDB(path);
    warn(QStringLiteral("Durnel"), QStringLiteral("Aktívna databáza \"odberateľov\": ") + path, dialogs::Icon::Information);
}

void TfZoznam::btVyberClick()
{
    readRows();
    // The customer is picked as the file holds it: what the user typed into
    // the row is stored first, and a refusal keeps the list open.
    const QPersistentModelIndex current(dbgZoznam->currentIndex());
    if (!postRow())
        return;
    // A new row left empty is dropped by the post: its customer is an empty
    // one, not the row that takes its place.
    const QSqlRecord record = (m_model && current.isValid()) ? m_model->record(current.row()) : QSqlRecord();
    QStringList columns;
    QStringList values;
    for (const auto &[column, field] : kMainFields) {
        columns << QString::fromLatin1(column);
        values << record.value(columns.constLast()).toString();
    }
    // The list holds its texts cut to their columns. A value written by
    // another tool beyond what its column holds stops the pick before the
    // invoice takes it, cut or whole.
    if (!record.isEmpty())
        customerlist::requireStoredLengths(m_connection.db(), record.value(QStringLiteral("Cislo")).toLongLong(), columns,
                                           QStringLiteral("Odberateľa nie je možné vybrať"));
    for (qsizetype i = 0; i < values.size(); ++i)
        (fUdaje->*kMainFields[i].second)->setText(values[i]);
    hide();
}

void TfZoznam::Uloz()
{
    if (!isConnected()) {
        warn(QString(), QStringLiteral("Nie je pripojená databáza odberateľov!"));
        return;
    }
    if (!postRow())
        return;
    QStringList values;
    for (const auto &[column, field] : kMainFields)
        values << (fUdaje->*field)->text();
    const customerlist::SaveResult result = customerlist::save(m_connection.db(), values, [](const QString &name) {
        return dialogs::confirm(kTitle, QStringLiteral("Odberateľ ") + name + QStringLiteral(" sa v zozname už nachádza. Chcete ho prepísať?"));
    });
    if (result == customerlist::SaveResult::NoName) {
        warn(kTitle, QStringLiteral("Odberateľ nemá vyplnené meno. Bez mena ho nie je možné uložiť do zoznamu."));
        return;
    }
    if (result == customerlist::SaveResult::Declined)
        return;
    m_model->select();
    if (const std::optional<qint64> number = customerlist::findByName(m_connection.db(), values.first()))
        makeCurrent(*number);
}

void TfZoznam::makeCurrent(qint64 number)
{
    const int column = m_model->fieldIndex(QStringLiteral("Cislo"));
    for (int row = 0;; ++row) {
        if (row >= m_model->rowCount()) {
            if (!m_model->canFetchMore())
                return;
            m_model->fetchMore();
        }
        if (row < m_model->rowCount() && m_model->data(m_model->index(row, column)).toLongLong() == number) {
            dbgZoznam->setCurrentIndex(m_model->index(row, m_model->fieldIndex(QStringLiteral("Meno"))));
            return;
        }
    }
}

void TfZoznam::takePanelEdits()
{
    if (!m_model)
        return;
    // The side panel's edit that still has the focus has not reached the row.
    const int row = m_mapper->currentIndex();
    for (QWidget *edit : pPrehlad->findChildren<QWidget *>()) {
        const int column = m_mapper->mappedSection(edit);
        if (row < 0 || column < 0 || !typedInto(*edit))
            continue;
        const QString text = edit->property(m_mapper->mappedPropertyName(edit)).toString();
        const QModelIndex cell = m_model->index(row, column);
        if (text != cell.data(Qt::EditRole).toString())
            m_model->setData(cell, text);
    }
}

bool TfZoznam::postRow()
{
    if (!m_model)
        return true;
    takePanelEdits();
    return dbnZoznam->post();
}

void TfZoznam::btExitClick()
{
    close();
}

void TfZoznam::closeEvent(QCloseEvent *event)
{
    // A row the file refuses keeps the window open with the message.
    if (!postRow()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
