/*
 * The customer-list window. It attaches one customer database, named by the path file or else the
 * default file in the data folder, and shows its customer table in a grid, with a side panel of
 * editors mapped to the current row. connectTo is the only place that attaches a database: it
 * first detaches the old one, checks the table, builds and selects the model, then sets up the
 * grid and mapper. disconnectDatabase takes these apart in the reverse order. A pick copies the
 * current row into the main window's customer fields, and a save writes those fields back into the
 * list through customerlist::save.
 */
#include "records/TfZoznam.h"

#include "editor/TfUdaje.h"
#include "platform/datafolder.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/recordtablemodel.h"
#include "platform/textfile.h"
#include "records/customerlist.h"
#include "records/databasedialogs.h"

#include <QDataWidgetMapper>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlRecord>

// The destructor sets this to null only while it still points at the window being destroyed.
TfZoznam *fZoznam = nullptr;

namespace {

// Name of the file that records the active database's path; fZoznamCreate and
// reconnectFromPathFile read it, and UlozCestuDB writes it.
const QString kPathFile = QStringLiteral("odberatel.ini");
// Looked for in the data folder only when no path file exists; once found, its path is written
// into a new path file.
const QString kDefaultFile = QStringLiteral("odberatel.db");
const QString kTitle = QStringLiteral("Odberateľ");

// The main window's customer and delivery fields, by the column each is
// exchanged with, in the order a pick writes them.
using MainField = QLineEdit *Ui::TfUdaje::*;
// btVyberClick writes the fields in this order and Uloz reads them into values in the same order,
// so values.first() is always the Meno field that Uloz looks the saved customer up by.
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

// One grid column: its database column, its UTF-8 title, its width in pixels and whether its cells
// are centred.
struct GridColumn
{
    const char *column;
    const char *title;
    int width;
    bool centred;
};

// The array order is the visual order that setupGrid moves the columns into. Cislo and Poznamka
// are not listed and are hidden separately; Web and BIC are shown but not exchanged with the main
// window.
const GridColumn kGridColumns[] = {
    {"Meno", "Meno", 200, false},           {"Ulica", "Ulica", 130, false},
    {"Mesto", "Mesto", 150, false},         {"PSC", "PSČ", 45, true},
    {"Telefon", "Telefón", 90, true},       {"Fax", "FAX", 90, true},
    {"Mobil", "Mobil", 90, true},           {"Email", "E-mail", 150, true},
    {"Web", "Web", 120, false},             {"ICO", "IČO", 60, true},
    {"DIC", "DIČ", 75, true},               {"ICDPH", "IČDPH", 80, true},
    {"Banka", "Banka", 100, true},          {"Ucet", "Účet", 70, true},
    {"Kod", "Kód", 45, true},               {"IBAN", "IBAN", 200, false},
    {"BIC", "BIC", 50, false},              {"Dod_Meno", "Dodacie meno", 150, false},
    {"Dod_Ulica", "Dodacia ulica", 100, false}, {"Dod_Mesto", "Dodacie mesto", 100, false},
    {"Dod_PSC", "Dod.PSČ", 60, false},
};

// A message with only an Ok button; the icon is a warning unless one is given.
void warn(const QString &title, const QString &text, dialogs::Icon icon = dialogs::Icon::Warning)
{
    dialogs::message(title, text, icon, int(dialogs::Button::Ok));
}

} // namespace

TfZoznam::TfZoznam(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setupUi(this);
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
    // AutoSubmit writes a panel editor's text into the model when that editor loses focus;
    // postPending also submits explicitly before a save.
    m_mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    // The mapper must exist before this and before fZoznamCreate, because disconnectDatabase,
    // which fZoznamCreate and connectTo call first, clears its mapping.
    connectSignals();

    // The main window's save command comes here from now on; without a
    // database the save itself refuses.
    if (fUdaje) {
        // The callback ignores its argument. Uloz itself refuses when no database is connected.
        fUdaje->saveCustomerToList = [this](QObject *) { runGuarded([this] { Uloz(); }); };
    }
    // The window exists even when its database could not be connected.
    runGuarded([this] { fZoznamCreate(); });
}

// The main window's callback is cleared first so that it can no longer reach this window, and then
// the model and connection are dropped.
TfZoznam::~TfZoznam()
{
    if (fUdaje)
        fUdaje->saveCustomerToList = nullptr;
    disconnectDatabase();
    if (fZoznam == this)
        fZoznam = nullptr;
}

// Exit is connected directly and only hides the window; the other buttons go through
// guardedConnect.
void TfZoznam::connectSignals()
{
    guardedConnect(btImportZoznam, &QAbstractButton::clicked, this, &TfZoznam::btImportZoznamClick);
    guardedConnect(btNovaOdberatel, &QAbstractButton::clicked, this, &TfZoznam::btNovaOdberatelClick);
    guardedConnect(btPripojDat, &QAbstractButton::clicked, this, &TfZoznam::btPripojDatClick);
    guardedConnect(btVyber, &QAbstractButton::clicked, this, &TfZoznam::btVyberClick);
    connect(btExit, &QAbstractButton::clicked, this, &TfZoznam::btExitClick);
}

// The window is centred over its parent each time it is shown, not only the first time.
void TfZoznam::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    dbgZoznam->setFocus();
}

QString TfZoznam::statusText() const
{
    return m_statusPanel->text();
}

// A path file takes precedence over the default file. If the path file names no existing file,
// only a warning is shown and the window stays without a database, even when the default file
// exists. The default path is written to the path file before connectTo runs, so it stays recorded
// even if connecting throws.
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

// Throws DatabaseError when the file lacks the customer table (the connection is then closed) or
// when the select fails. In either case the status text and the main window's controls are not
// touched, because they are updated only after a successful setupGrid.
void TfZoznam::connectTo(const QString &path, database::Connection::Mode mode)
{
    disconnectDatabase();
    m_connection.open(path, mode);
    if (!customerlist::isCustomerDatabase(m_connection)) {
        m_connection.close();
        throw DatabaseError(QStringLiteral("Súbor „%1“ nie je databáza odberateľov: chýba v ňom tabuľka Zoznam.")
                                .arg(QDir::toNativeSeparators(path)));
    }
    // The model has no Qt parent and is owned solely by m_model, so disconnectDatabase decides
    // when it is destroyed.
    m_model = std::make_unique<RecordTableModel>(nullptr, m_connection.db());
    m_model->setTable(customerlist::kTable);
    m_model->setSortWithKey(QStringLiteral("Meno"), QStringLiteral("Cislo"));
    if (!m_model->select())
        throw DatabaseError(database::errorText(m_connection.db(), m_model->lastError().databaseText()));
    setupGrid();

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
    dbgZoznam->setModel(&model);
    dbnZoznam->setView(dbgZoznam, &model);
    QHeaderView *header = dbgZoznam->horizontalHeader();
    header->setSectionsMovable(true);
    // Each column's section is moved to position visual in array order. Positions 0 to visual-1
    // already hold the earlier columns, so the section being moved lies at or after visual, and
    // moving it shifts only the sections between. For example, with Ulica at visual 5 and Meno
    // already at 0, moving Ulica to 1 pushes positions 1 to 4 right by one and leaves Meno in
    // place. Every listed column must exist in the table, because fieldIndex gives -1 otherwise.
    for (int visual = 0; visual < int(std::size(kGridColumns)); ++visual) {
        const GridColumn &column = kGridColumns[visual];
        const int logical = model.fieldIndex(QString::fromLatin1(column.column));
        model.setHeaderData(logical, Qt::Horizontal, QString::fromUtf8(column.title));
        if (column.centred)
            model.setColumnAlignment(logical, Qt::AlignCenter);
        header->moveSection(header->visualIndex(logical), visual);
        dbgZoznam->setColumnWidth(logical, column.width);
    }
    // Row height is the font height plus 6 pixels of padding.
    dbgZoznam->verticalHeader()->setDefaultSectionSize(dbgZoznam->fontMetrics().height() + 6);
    dbgZoznam->setColumnHidden(model.fieldIndex(QStringLiteral("Cislo")), true);
    dbgZoznam->setColumnHidden(model.fieldIndex(QStringLiteral("Poznamka")), true);

    m_mapper->setModel(&model);
    // A child of the side panel is mapped only when it is a line or plain-text editor whose object
    // name is a column name of the model; every other child is skipped.
    for (QWidget *edit : pPrehlad->findChildren<QWidget *>()) {
        const int column = model.fieldIndex(edit->objectName());
        if (column >= 0 && (qobject_cast<QLineEdit *>(edit) || qobject_cast<QPlainTextEdit *>(edit)))
            m_mapper->addMapping(edit, column);
    }
    connect(dbgZoznam->selectionModel(), &QItemSelectionModel::currentRowChanged, m_mapper,
            [this](const QModelIndex &current) { m_mapper->setCurrentIndex(current.row()); });
    // Each connectTo builds a new model, so this connection is made once per model. A select that
    // resets the model, as in Uloz, returns the grid to row 0 before makeCurrent moves it.
    connect(&model, &QAbstractItemModel::modelReset, this, &TfZoznam::showFirstRow);
    showFirstRow();
}

// With no model or no rows, the mapper's row is set to -1 so the panel shows no record. Otherwise
// the Meno cell of row 0 becomes current, which also moves the mapper through currentRowChanged,
// and the mapper's row is then set once more directly.
void TfZoznam::showFirstRow()
{
    if (!m_model || m_model->rowCount() == 0) {
        m_mapper->setCurrentIndex(-1);
        return;
    }
    dbgZoznam->setCurrentIndex(m_model->index(0, m_model->fieldIndex(QStringLiteral("Meno"))));
    m_mapper->setCurrentIndex(0);
}

// Order matters: the mapper, navigator and grid drop the model before it is destroyed, and the
// model is destroyed before the connection it reads from is closed. This also runs when nothing is
// connected, from fZoznamCreate, connectTo and the destructor.
void TfZoznam::disconnectDatabase()
{
    m_mapper->clearMapping();
    dbnZoznam->setView(nullptr, nullptr);
    dbgZoznam->setModel(nullptr);
    m_model.reset();
    m_connection.close();
}

// A missing path file, or a path that names no file, silently leaves the window disconnected;
// connectTo can still throw.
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

// An empty path from the dialog is reported as a failed creation, and the current database stays
// connected.
void TfZoznam::btNovaOdberatelClick()
{
    if (isConnected()
        && !dialogs::confirm(kTitle, QStringLiteral("Skutočne chcete odpojiť aktívnu databázu \"odberateľov\" a vytvoriť novú?")))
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
        // A separately named connection, kept apart from m_connection. It ends with this block,
        // before connectTo opens the same file.
        database::Connection probe(QStringLiteral("conOdberatelNova"));
        probe.open(path, database::Connection::Mode::Create);
        // A file that already holds the list is refused rather than overwritten. The active
        // database is still attached because nothing has been disconnected yet.
        if (probe.hasTables({customerlist::kTable})) {
            warn(kTitle, QStringLiteral("Súbor „%1“ už obsahuje zoznam odberateľov. Novú databázu vytvorte v inom súbore "
                                        "alebo tento súbor pripojte.").arg(QDir::toNativeSeparators(path)),
                 dialogs::Icon::Error);
            return;
        }
        customerlist::createTable(probe.db());
    }
    connectTo(path);
    // The path recorded is the one the connection reports, not the path the dialog returned.
    UlozCestuDB(m_connection.path());
    warn(QStringLiteral("Durnel"), QStringLiteral("Aktívna databáza \"odberateľov\": ") + m_connection.path(),
         dialogs::Icon::Information);
}

// connectTo disconnects before it opens the new file, so a failure leaves no database attached.
// The window then falls back to the path file's database, and the path file is rewritten only
// after a successful connect.
void TfZoznam::btPripojDatClick()
{
    if (isConnected()
        && !dialogs::confirm(kTitle, QStringLiteral("Skutočne chcete odpojiť aktívnu databázu \"odberateľov\" a pripojiť inú?")))
        return;
    const QString path = databasedialogs::askExistingDatabase();
    if (path.isEmpty())
        return;
    try {
        connectTo(path);
    } catch (const DatabaseError &) {
        warn(kTitle, QStringLiteral("Neplatná databáza \"odberateľov\"!"), dialogs::Icon::Error);
        disconnectDatabase();
        reconnectFromPathFile();
        return;
    }
    UlozCestuDB(path);
    warn(QStringLiteral("Durnel"), QStringLiteral("Aktívna databáza \"odberateľov\": ") + path, dialogs::Icon::Information);
}

// Without a model or a current row the record is empty: each value lookup gives an invalid
// variant, so every main-window field is set to empty text.
void TfZoznam::btVyberClick()
{
    const QModelIndex current = dbgZoznam->currentIndex();
    const QSqlRecord record = (m_model && current.isValid()) ? m_model->record(current.row()) : QSqlRecord();
    for (const auto &[column, field] : kMainFields)
        (fUdaje->*field)->setText(record.value(QString::fromLatin1(column)).toString());
    hide();
}

// The side panel's editors are submitted only while the mapper shows a row; the model's pending
// changes are then written to the database. Callers must be connected, since m_model is
// dereferenced.
bool TfZoznam::postPending()
{
    if (m_mapper->currentIndex() >= 0)
        m_mapper->submit();
    if (m_model->submit())
        return true;
    warn(kTitle, database::errorText(m_connection.db(), m_model->lastError().databaseText()), dialogs::Icon::Error);
    return false;
}

void TfZoznam::Uloz()
{
    if (!isConnected()) {
        warn(QString(), QStringLiteral("Nie je pripojená databáza odberateľov!"));
        return;
    }
    if (!postPending())
        return;
    QStringList values;
    for (const auto &[column, field] : kMainFields)
        values << (fUdaje->*field)->text();
    // The callback is the question customerlist::save asks when the name is already in the list,
    // and the user's answer is passed back to it.
    const customerlist::SaveResult result = customerlist::save(m_connection.db(), values, [](const QString &name) {
        return dialogs::confirm(kTitle, QStringLiteral("Odberateľ ") + name + QStringLiteral(" sa v zozname už nachádza. Chcete ho prepísať?"));
    });
    if (result == customerlist::SaveResult::NoName) {
        warn(kTitle, QStringLiteral("Odberateľ nemá vyplnené meno. Bez mena ho nie je možné uložiť do zoznamu."));
        return;
    }
    if (result == customerlist::SaveResult::Declined)
        return;
    // The reselect triggers showFirstRow through modelReset; the saved customer is then found by
    // its name and made current by its number.
    m_model->select();
    if (const std::optional<qint64> number = customerlist::findByName(m_connection.db(), values.first()))
        makeCurrent(*number);
}

// The loop walks the rows, fetching more whenever it reaches the end of those already loaded, and
// makes current the Meno cell of the row whose Cislo equals number. It returns unchanged once
// everything is fetched and no row matches. The second bound check skips the comparison when a
// fetch added no rows.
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

// The window is only hidden, so its connection and model stay open for the next show.
void TfZoznam::btExitClick()
{
    hide();
}
