/*
 * The stock window keeps one connection to the stock database and shows it in four grids: editable
 * goods and services lists, each with a read-only log of the current row's movements or
 * deliveries, refreshed whenever that row changes. Opening a database goes through closeDatabase
 * and then showDatabase, which sets the sort without reading; rows are read by readRows when the
 * window is shown or after refresh marks them stale. Commands that re-read rows, switch database
 * or close first post the edited rows through the two navigators and stop if either refuses. The
 * main window gets buttons, menu actions and a write-off check hook, which the destructor removes
 * again.
 */
#include "records/stock/TfPolozky.h"

#include "editor/TfUdaje.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "records/stock/TdlgImportPolozky.h"
#include "records/columnlabels.h"
#include "records/columnlengths.h"
#include "records/databasedialogs.h"
#include "records/stock/stock.h"
#include "records/stock/stockdatabase.h"
#include "records/stock/stockmodels.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <limits>
#include <span>
#include <QRadioButton>
#include <utility>

// Cleared by the destructor only while it still points at this window.
TfPolozky *fPolozky = nullptr;
// The path of the connected stock database, set after each successful connection.
QString gPolozkyDB;

namespace {

// Given to both navigators by setupDesign.
const QStringList kNavigatorHints{
    QStringLiteral("Prvá položka"),    QStringLiteral("Predošlá položka"), QStringLiteral("Nasledujúca položka"),
    QStringLiteral("Posledná položka"), QStringLiteral("Vložiť položku"),  QStringLiteral("Vymazať položku"),
    QStringLiteral("Editovať položku"), QStringLiteral("Uložiť zoznam"),   QStringLiteral("Cancel"),
    QStringLiteral("Obnoviť zoznam")};

// Sort columns by the items of the two radio groups.
const QStringList kGoodsSort{QStringLiteral("Cislo"), QStringLiteral("Nazov"), QStringLiteral("Cena"),
                             QStringLiteral("Stav"), QStringLiteral("Zmena")};
// The index into each list is the id radioGroup gives the matching radio button, in child order;
// id 2 picks Cena in both lists.
const QStringList kServicesSort{QStringLiteral("Cislo"), QStringLiteral("Nazov"), QStringLiteral("Cena"),
                                QStringLiteral("Predaj")};

// The grids' shown columns with their widths; their titles are the labels
// messages give them.
struct ShownColumn
{
    // Field name in the model; a name the model lacks is skipped by applyLook.
    const char *column;
    // Width in pixels set on the view.
    int width;
};
const ShownColumn kGoodsColumns[] = {{"Cislo", 85}, {"Nazov", 230}, {"MJ", 55},   {"Cena", 90},
                                     {"DPH", 40},   {"Stav", 90},   {"Zmena", 90}};
const ShownColumn kServicesColumns[] = {{"Cislo", 85}, {"Nazov", 250}, {"MJ", 100},
                                        {"Cena", 90},  {"DPH", 40},    {"Predaj", 90}};
// Pairs a grid's label table with the columns it shows, so applyLook needs nothing else.
struct GridLook
{
    columnlabels::Table table;
    std::span<const ShownColumn> columns;
};
const GridLook kGoodsLook{columnlabels::Table::Sklad, kGoodsColumns};
const GridLook kServicesLook{columnlabels::Table::Sluzby, kServicesColumns};
// Widths of the log grids' shown columns; their first column is the key.
const QList<int> kMovementWidths{45, 170, 90, 95};
// The delivery query has four columns, so these three widths cover columns 1 to 3; the movement
// query has six, so its fifth shown column gets no width and takes the stretched last section.
const QList<int> kDeliveryWidths{170, 90, 90};

// The log grids only show their rows: each text is read cut to its column,
// and a date or a quantity to what one needs.
QString logSql(const QString &table, const QStringList &columns, const QString &rest)
{
    // The rest clause holds the filter and order, with one placeholder that LogModel binds to the
    // current row's key.
    return QStringLiteral("SELECT %1 FROM %2 %3")
        .arg(columnlengths::cutSelectList(stock::declaredLengths(table), columns, columnlengths::kUndeclaredLimit),
             table, rest);
}
// Newest movement first, by key.
const QString kMovementsSql =
    logSql(QStringLiteral("Tovar"),
           {QStringLiteral("ID_Tovar"), QStringLiteral("Pohyb"), QStringLiteral("Doklad"), QStringLiteral("Zmena"),
            QStringLiteral("Objem"), QStringLiteral("Subjekt")},
           QStringLiteral("WHERE ID_Sklad = ? ORDER BY ID_Tovar DESC"));
// Newest delivery first; deliveries of the same date go by key, newest first.
const QString kDeliveriesSql =
    logSql(QStringLiteral("Praca"),
           {QStringLiteral("ID_PRACA"), QStringLiteral("DOKLAD"), QStringLiteral("DATUM"), QStringLiteral("OBJEM")},
           QStringLiteral("WHERE ID_SLUZBY = ? ORDER BY DATUM DESC, ID_PRACA DESC"));

// Imported goods rows are logged as rows added by hand, each with the
// description the user gives; they go into the import's transaction.
class ImportedGoods final : public itemimport::GoodsWriter
{
public:
    // The description callback is called once for each imported goods row.
    ImportedGoods(const QSqlDatabase &db, std::function<QString()> askDescription)
        : m_db(db)
        , m_askDescription(std::move(askDescription))
    {
    }

    void addGoods(const itemimport::OldItem &item) override
    {
        // Checked before the narrowing cast, e.g. 3000000000 is above the qint32 maximum of
        // 2147483647 and stops the import with a DatabaseError that runImportCommand reports.
        if (item.code < std::numeric_limits<qint32>::min() || item.code > std::numeric_limits<qint32>::max())
            throw DatabaseError(QStringLiteral("Kód položky %1 je mimo rozsahu kódov skladu.").arg(item.code));
        stock::Goods goods;
        goods.code = qint32(item.code);
        goods.name = item.name;
        goods.unit = item.unit;
        goods.price = item.price;
        goods.vat = int(item.vat);
        // Asks the user for a description on every item, inside the import's run.
        stock::insertGoods(m_db, goods, m_askDescription());
    }

private:
    // The connection the import runs on, the same as the window's.
    QSqlDatabase m_db;
    std::function<QString()> m_askDescription;
};

// Cells are typed as text with a decimal comma; the model converts them.
class TextDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A frameless line edit so the cell keeps the grid's look while typed into.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Edits start from the model's edit text, not the displayed value.
        static_cast<QLineEdit *>(editor)->setText(index.data(StockTableModel::EditTextRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // A cell left as it was is not written: an empty one would become 0.
        const QString text = static_cast<QLineEdit *>(editor)->text();
        if (text != index.data(StockTableModel::EditTextRole).toString())
            model->setData(index, text, Qt::EditRole);
    }
};

// Titles, widths and hidden columns; a model reset forgets them.
void applyLook(QSqlTableModel &model, QTableView &view, const GridLook &look)
{
    // Every column is hidden first, so the key and any column the look does not list stay hidden.
    for (int column = 0; column < model.columnCount(); ++column)
        view.setColumnHidden(column, true);
    for (const ShownColumn &shown : look.columns) {
        const QString name = QString::fromLatin1(shown.column);
        const int column = model.fieldIndex(name);
        if (column < 0)
            continue;
        model.setHeaderData(column, Qt::Horizontal, columnlabels::of(look.table, name));
        view.setColumnHidden(column, false);
        view.setColumnWidth(column, shown.width);
    }
}

// Column 0 holds the key and is hidden; widths start at column 1.
void applyLogLook(QTableView &view, const QList<int> &widths)
{
    view.setColumnHidden(0, true);
    for (int i = 0; i < widths.size(); ++i)
        view.setColumnWidth(i + 1, widths[i]);
}

void setupLogView(QTableView &view)
{
    // The logs are read-only and select whole rows, one at a time.
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.verticalHeader()->setDefaultSectionSize(20);
    view.horizontalHeader()->setStretchLastSection(true);
}

void setupEditView(QTableView &view)
{
    // The delegate is owned by the view and goes with it.
    view.setItemDelegate(new TextDelegate(&view));
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.verticalHeader()->setDefaultSectionSize(20);
    view.horizontalHeader()->setStretchLastSection(true);
    // Any key press starts editing, besides double click and the edit key.
    view.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                         | QAbstractItemView::AnyKeyPressed);
}

// Ids follow the order findChildren returns the direct radio children in, starting at 0; they must
// line up with the sort lists above.
QButtonGroup *radioGroup(QWidget &box, QObject *owner)
{
    auto *group = new QButtonGroup(owner);
    int id = 0;
    for (QRadioButton *button : box.findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        group->addButton(button, id++);
    return group;
}

// A list read in a new order starts at its top, in the first shown column.
void selectFirstRow(QTableView &view, StockTableModel &model)
{
    // An empty list keeps no current row, so its log stays as it is.
    if (model.rowCount() == 0)
        return;
    // Skips hidden columns so the current cell is one the user sees.
    int column = 0;
    while (column < model.columnCount() && view.isColumnHidden(column))
        ++column;
    view.setCurrentIndex(model.index(0, column));
}

} // namespace

// The models exist before setupDesign puts them into the grids, and connectControls runs after it
// because a grid's selection model exists only once its model is set; FormCreate connects the
// database last.
TfPolozky::TfPolozky(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setupUi(this);
    m_goods = new GoodsModel(m_connection.db(), this);
    m_services = new ServicesModel(m_connection.db(), this);
    m_movements = new LogModel(kMovementsSql,
                               {QStringLiteral("Odpis"), QStringLiteral("Doklad - číslo faktúry"),
                                QStringLiteral("Dátum"), QStringLiteral("Množstvo"), QStringLiteral("Udalosť")},
                               this);
    m_deliveries = new LogModel(
        kDeliveriesSql, {QStringLiteral("Doklad - číslo faktúry"), QStringLiteral("Dátum"), QStringLiteral("Množstvo")},
        this);
    // The goods model asks for a change description through this window.
    m_goods->askDescription = [this] { return askDescription(); };
    setupDesign();
    connectControls();
    connectMainWindow();
    FormCreate();
}

TfPolozky::~TfPolozky()
{
    // The main window no longer calls the write-off check of a destroyed window.
    if (fUdaje)
        fUdaje->stockWriteOffCheck = nullptr;
    // The models go before the connection they read.
    dbGrid1->setModel(nullptr);
    dbgSluzby->setModel(nullptr);
    DBGrid2->setModel(nullptr);
    dbgPraca->setModel(nullptr);
    // As children of this window they would otherwise be deleted by the QWidget base destructor,
    // which runs after m_connection is gone.
    delete m_goods;
    delete m_services;
    delete m_movements;
    delete m_deliveries;
    if (fPolozky == this)
        fPolozky = nullptr;
}

void TfPolozky::setupDesign()
{
    // Only the tab captions are set bold, on the tab bar's own font.
    QFont bold = pgcPolozky->tabBar()->font();
    bold.setBold(true);
    pgcPolozky->tabBar()->setFont(bold);
    // The two tabs share the width between them, their words centred.
    pgcPolozky->setDocumentMode(true);
    pgcPolozky->tabBar()->setExpanding(true);
    for (int tab = 0; tab < pgcPolozky->count(); ++tab)
        pgcPolozky->setTabText(tab, pgcPolozky->tabText(tab).trimmed());
    // The window always opens on the goods tab.
    pgcPolozky->setCurrentWidget(tshTovar);

    // The grids get their models before their views are set up, so the delegate and header
    // settings apply to them.
    dbGrid1->setModel(m_goods);
    dbgSluzby->setModel(m_services);
    DBGrid2->setModel(m_movements);
    dbgPraca->setModel(m_deliveries);
    setupEditView(*dbGrid1);
    setupEditView(*dbgSluzby);
    setupLogView(*DBGrid2);
    setupLogView(*dbgPraca);

    // A store reads the rows again. The look comes back first, so that the
    // navigator, which then finds the row the user is on again, sees the
    // shown columns.
    const struct
    {
        DataNavigator *navigator;
        QTableView *view;
        StockTableModel *model;
        const GridLook &look;
    } grids[] = {{dbnPolozky, dbGrid1, m_goods, kGoodsLook}, {dbnPolozky1, dbgSluzby, m_services, kServicesLook}};
    for (const auto &grid : grids) {
        // A reset drops titles, widths and hidden columns, so the look is applied again on every
        // reset; the lambda holds a copy of the entry.
        connect(grid.model, &QAbstractItemModel::modelReset, this,
                [grid] {
                    applyLook(*grid.model, *grid.view, grid.look);
                    // A new item is typed from its code on, wherever the user was.
                    grid.navigator->setNewRowColumn(grid.model->fieldIndex(QStringLiteral("Cislo")));
                });
        // The navigator edits and moves in this grid through its model.
        grid.navigator->setView(grid.view, grid.model);
        // Gives the navigator the key of the row just inserted, or a null value when the model has
        // none.
        grid.navigator->setInsertedKey([model = grid.model] {
            const std::optional<qint64> id = model->takeInsertedId();
            return id ? QVariant(*id) : QVariant();
        });
        grid.navigator->setHints(kNavigatorHints);
    }

    // The groups belong to this window; their checked ids steer sortBy.
    m_goodsSort = radioGroup(*rgZorad, this);
    m_servicesSort = radioGroup(*rgZoradSluzby, this);

    // Found again by its object name in showDatabase, which writes the connected path into it.
    auto *address = new QLabel(QStringLiteral("Adresa databázy"), stbSklad);
    address->setObjectName(QStringLiteral("stbSkladPanel"));
    address->setMinimumWidth(500);
    stbSklad->addWidget(address);
    stbSklad->setSizeGripEnabled(false);
}

void TfPolozky::connectControls()
{
    guardedConnect(btImportPolozky, &QToolButton::clicked, this, &TfPolozky::btImportPolozkyClick);
    guardedConnect(btNovaSklad, &QToolButton::clicked, this, &TfPolozky::btNovaSkladClick);
    guardedConnect(btPripojDat, &QToolButton::clicked, this, &TfPolozky::btPripojDatClick);
    connect(btExit, &QToolButton::clicked, this, &TfPolozky::btExitClick);
    guardedConnect(m_goodsSort, &QButtonGroup::idClicked, this, &TfPolozky::rgZoradChangeBounds);
    guardedConnect(m_servicesSort, &QButtonGroup::idClicked, this, &TfPolozky::rgZoradSluzbySelectionChanged);
    guardedConnect(btZmenaDphTovaru, &QPushButton::clicked, this, &TfPolozky::btZmenaDphTovaruClick);
    guardedConnect(btZmenaDphSluzby, &QPushButton::clicked, this, &TfPolozky::btZmenaDphSluzbyClick);
    guardedConnect(btZmazTovar, &QPushButton::clicked, this, &TfPolozky::btZmazTovarClick);
    guardedConnect(btZmazPraca, &QPushButton::clicked, this, &TfPolozky::btZmazPracaClick);
    guardedConnect(btVlozTovar, &QToolButton::clicked, this, &TfPolozky::btVlozTovarClick);
    guardedConnect(btVlozSluzbu, &QToolButton::clicked, this, &TfPolozky::btVlozSluzbuClick);

    // Each change of the current goods row reads that row's movements.
    guardedConnect(dbGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   &TfPolozky::showMovements);
    // Each change of the current services row reads that row's deliveries.
    guardedConnect(dbgSluzby->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   &TfPolozky::showDeliveries);
    // A row the model refuses to store is told through refused.
    connect(m_goods, &StockTableModel::refused, this, &TfPolozky::refused);
    connect(m_services, &StockTableModel::refused, this, &TfPolozky::refused);

}

void TfPolozky::connectMainWindow()
{
    // Without the main window there are no buttons, menus or hook to connect.
    if (!fUdaje)
        return;
    // The window is centred over the main window only when it is not shown yet; a visible window
    // keeps its place and is brought to the front.
    const auto show = [this] {
        if (!isVisible())
            move(fUdaje->geometry().center() - rect().center());
        showNormal();
        raise();
        activateWindow();
    };
    connect(fUdaje->btPolozky, &QToolButton::clicked, this, show);
    connect(fUdaje->mnSklad, &QAction::triggered, this, show);
    guardedConnect(fUdaje->mnNovySklad, &QAction::triggered, this, &TfPolozky::btNovaSkladClick);
    guardedConnect(fUdaje->mnPripojSklad, &QAction::triggered, this, &TfPolozky::btPripojDatClick);
    // The main window calls this to check the stock before writing off invoiced goods.
    fUdaje->stockWriteOffCheck = [this] { return KontrolaOdpisu(); };
}

// Closes any present database first, so the models never point at a connection about to be
// replaced.
void TfPolozky::FormCreate(const QString &programFolder)
{
    closeDatabase();
    // An empty folder argument means the program's own folder.
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    try {
        const stock::Startup startup = stock::connectAtStartup(m_connection, folder);
        switch (startup.result) {
        case stock::StartupResult::Connected:
            // Only a connection that succeeded sets the path and fills the grids; every other
            // result leaves the window without a database.
            gPolozkyDB = m_connection.path();
            showDatabase();
            break;
        case stock::StartupResult::InvalidPath:
            dialogs::message(QStringLiteral("Sklad"), QStringLiteral("Neplatná adresa databázy \"skladu\"!"),
                             dialogs::Icon::Warning, int(dialogs::Button::Ok));
            break;
        case stock::StartupResult::NotFound:
            dialogs::message(QStringLiteral("Sklad"),
                             QStringLiteral("Nenašla sa databáza \"skladu\"! Vytvorte novú databázu alebo "
                                            "pripojte existujúcu."),
                             dialogs::Icon::Warning, int(dialogs::Button::Ok));
            break;
        case stock::StartupResult::ReadOnly:
            // Left unconnected, as a file that cannot be opened: the user
            // hears it now, not at the first store of goods.
            dialogs::message(QStringLiteral("Sklad"),
                             QStringLiteral("Databáza \"skladu\" sa nepripojila: program do nej nemôže zapisovať. "
                                            "Povoľte zápis do súboru alebo pripojte inú databázu.\n")
                                 + startup.reason,
                             dialogs::Icon::Warning, int(dialogs::Button::Ok));
            break;
        }
    } catch (const AppError &error) {
        // The window exists without a database; the user may attach another.
        reportError(error);
    }
}

void TfPolozky::btNovaSkladClick()
{
    // Asks only when a database is connected; without one the new database is made at once.
    if (isConnected()
        && !dialogs::confirm(QStringLiteral("Durnel"),
                             QStringLiteral("Skutočne chcete odpojiť aktívnu databázu \"skladu\" a vytvoriť novú?")))
        return;
    // The rows being edited belong to the database they were typed into.
    if (!dbnPolozky->post() || !dbnPolozky1->post())
        return;
    // An empty path from the dialog is treated as a failed creation and told.
    const QString path = databasedialogs::askNewDatabase();
    if (path.isEmpty()) {
        dialogs::message(QStringLiteral("Durnel"),
                         QStringLiteral("Vytvorenie databázy nebolo úspešné! Zopakujte postup, alebo kontaktujte "
                                        "autora aplikácie."),
                         dialogs::Icon::Warning, int(dialogs::Button::Ok));
        return;
    }
    // Made aside first: a file that cannot take the tables keeps the
    // present database connected.
    stock::createStockDatabase(path);
    // switchTo may throw; the active database is announced only after it succeeds.
    switchTo(path);
    dialogs::message(QStringLiteral("Durnel"),
                     QStringLiteral("Aktívna databáza \"skladu\": ") + QDir::toNativeSeparators(m_connection.path()),
                     dialogs::Icon::Information, int(dialogs::Button::Ok));
}

void TfPolozky::btPripojDatClick()
{
    if (isConnected()
        && !dialogs::confirm(QStringLiteral("Sklad"),
                             QStringLiteral("Skutočne chcete odpojiť aktívnu databázu \"Skladu\" a pripojiť inú?")))
        return;
    if (!dbnPolozky->post() || !dbnPolozky1->post())
        return;
    // An empty path means the user cancelled; nothing changes.
    const QString path = databasedialogs::askExistingDatabase();
    if (path.isEmpty())
        return;
    try {
        // The chosen file is checked before the present database is closed.
        stock::checkStockDatabase(path);
    } catch (const DatabaseError &error) {
        // The present database stays connected and the path file as it was.
        dialogs::message(QStringLiteral("Sklad"), QStringLiteral("Neplatná databáza \"skladu\"!\n") + error.message(),
                         dialogs::Icon::Error, int(dialogs::Button::Ok));
        return;
    }
    // Writes the path file and fills the grids only when the new database opens.
    switchTo(path);
    dialogs::message(QStringLiteral("Sklad"),
                     QStringLiteral("Aktívna databáza \"skladu\": ") + QDir::toNativeSeparators(m_connection.path()),
                     dialogs::Icon::Information, int(dialogs::Button::Ok));
}

// Remembers the present path, closes it and opens the new one; when opening fails, the previous
// database, if there was one, is opened and shown again and the error is passed on to the caller.
void TfPolozky::switchTo(const QString &path)
{
    const QString previous = m_connection.path();
    closeDatabase();
    try {
        stock::openStockDatabase(m_connection, path);
    } catch (const AppError &) {
        if (!previous.isEmpty()) {
            stock::openStockDatabase(m_connection, previous);
            showDatabase();
        }
        throw;
    }
    // The global path and the path file change only after the open succeeded.
    gPolozkyDB = m_connection.path();
    showDatabase();
    UlozCestuDB(gPolozkyDB);
}

void TfPolozky::UlozCestuDB(const QString &path)
{
    // The stored path is what connectNamedStock reads when no database is connected.
    database::writePathFile(stock::pathFileName(), path);
}

// Returns true at once when connected; otherwise opens the database the path file names, false
// when there is no file or it is empty. A failing open throws, which btImportPolozkyClick reports.
bool TfPolozky::connectNamedStock()
{
    if (isConnected())
        return true;
    if (!database::pathFileExists(stock::pathFileName()))
        return false;
    const QString path = database::readPathFile(stock::pathFileName());
    if (path.isEmpty())
        return false;
    // Clears the models before the connection is opened again.
    closeDatabase();
    stock::openStockDatabase(m_connection, path);
    gPolozkyDB = m_connection.path();
    showDatabase();
    return true;
}

void TfPolozky::btImportPolozkyClick()
{
    try {
        if (!connectNamedStock()) {
            dialogs::message(QString(), QStringLiteral("Nie je pripojená databáza skladu!"), dialogs::Icon::Warning,
                             int(dialogs::Button::Ok));
            return;
        }
    } catch (const DatabaseError &error) {
        dialogs::message(QString(), QStringLiteral("Databázu skladu nie je možné otvoriť, položky sa neimportovali.\n")
                                        + error.message(),
                         dialogs::Icon::Warning, int(dialogs::Button::Ok));
        return;
    }
    // The rows the user is editing are stored first: the lists are read
    // again after the import.
    if (!dbnPolozky->post() || !dbnPolozky1->post())
        return;
    // The writer uses the window's own connection and asks the user for each item's description.
    ImportedGoods goods(m_connection.db(), [this] { return askDescription(); });
    // The lists are marked stale and re-read only when at least one row was added.
    if (itemimport::runImportCommand(m_connection.db(), goods, this))
        refresh();
}

void TfPolozky::btExitClick()
{
    // Goes through closeEvent, so unposted rows can still keep the window open.
    close();
}

void TfPolozky::closeEvent(QCloseEvent *event)
{
    // A row the file refuses keeps the window open with the message.
    if (!dbnPolozky->post() || !dbnPolozky1->post()) {
        event->ignore();
        return;
    }
    // Only when both navigators stored their rows does the window close.
    QWidget::closeEvent(event);
}

void TfPolozky::closeDatabase()
{
    // The models and logs drop their rows before the connection closes; the logs get an empty
    // database and no key.
    m_goods->clear();
    m_services->clear();
    m_movements->show(QSqlDatabase(), std::nullopt);
    m_deliveries->show(QSqlDatabase(), std::nullopt);
    m_connection.close();
}

void TfPolozky::showDatabase()
{
    // The models reopen on the present connection before their look is applied.
    m_goods->reopen();
    m_services->reopen();
    applyLook(*m_goods, *dbGrid1, kGoodsLook);
    applyLook(*m_services, *dbgSluzby, kServicesLook);
    // The rows are read when the window is shown or a command needs them.
    sortBy(*m_goods, kGoodsSort, m_goodsSort->checkedId());
    sortBy(*m_services, kServicesSort, m_servicesSort->checkedId());
    if (auto *address = stbSklad->findChild<QLabel *>(QStringLiteral("stbSkladPanel")))
        address->setText(QDir::toNativeSeparators(m_connection.path()));
    // The main window's stock button and menu become usable once a database is shown.
    if (fUdaje) {
        fUdaje->btPolozky->setEnabled(true);
        fUdaje->mnSklad->setEnabled(true);
    }
}

void TfPolozky::sortBy(StockTableModel &model, const QStringList &columns, int choice)
{
    // QButtonGroup gives -1 when no button is checked; an id past the list is ignored as well.
    if (choice < 0 || choice >= columns.size())
        return;
    // The list is read again in the new order: the row the user is editing
    // is stored first, and a refusal keeps the order and the row as they are.
    DataNavigator &navigator = &model == m_goods ? *dbnPolozky : *dbnPolozky1;
    QButtonGroup &choices = &model == m_goods ? *m_goodsSort : *m_servicesSort;
    int &applied = &model == m_goods ? m_goodsSortApplied : m_servicesSortApplied;
    if (!navigator.post()) {
        // Checks the previously applied button again so the radio group shows the order still in
        // use.
        if (QAbstractButton *previous = choices.button(applied))
            previous->setChecked(true);
        return;
    }
    applied = choice;
    model.setSort(model.fieldIndex(columns[choice]), Qt::AscendingOrder);
    // A hidden window with unread rows only records the order; readRows selects with it later.
    if (!model.rowsRead() && !isVisible())
        return;
    model.select();
    QTableView &view = &model == m_goods ? *dbGrid1 : *dbgSluzby;
    // After a re-read the first row becomes current, which also reads its log below.
    selectFirstRow(view, model);
    if (&model == m_goods)
        showMovements();
    else
        showDeliveries();
}

// Both radio groups go through sortBy with their checked id.
void TfPolozky::rgZoradChangeBounds()
{
    sortBy(*m_goods, kGoodsSort, m_goodsSort->checkedId());
}

void TfPolozky::rgZoradSluzbySelectionChanged()
{
    sortBy(*m_services, kServicesSort, m_servicesSort->checkedId());
}

void TfPolozky::showMovements()
{
    // Rows not yet read have no current one and so no log to show.
    if (!m_goods->rowsRead())
        return;
    // Shows the log of the current goods row; the key comes from the model row of the grid's
    // current index.
    m_movements->show(m_connection.db(), m_goods->rowId(dbGrid1->currentIndex().row()));
    // The widths are set after each show, for the rows it has just read.
    applyLogLook(*DBGrid2, kMovementWidths);
}

void TfPolozky::showDeliveries()
{
    if (!m_services->rowsRead())
        return;
    m_deliveries->show(m_connection.db(), m_services->rowId(dbgSluzby->currentIndex().row()));
    applyLogLook(*dbgPraca, kDeliveryWidths);
}

void TfPolozky::refresh()
{
    // Without a database there is nothing to mark stale.
    if (!isConnected())
        return;
    // A hidden window reads its rows when it is shown again or a command
    // needs them: the write-off check runs while printing, with the stock
    // out of sight.
    m_stale = true;
    if (isVisible())
        readRows();
}

void TfPolozky::readRows()
{
    if (!isConnected())
        return;
    // The stale flag is taken and cleared in one step, so each refresh leads to a single re-read.
    const bool stale = std::exchange(m_stale, false);
    // Example: not stale, goods read and services not: only services are selected, and both logs
    // are shown again.
    if (!stale && m_goods->rowsRead() && m_services->rowsRead())
        return;
    if (stale || !m_goods->rowsRead())
        m_goods->select();
    if (stale || !m_services->rowsRead())
        m_services->select();
    showMovements();
    showDeliveries();
}

void TfPolozky::writeInvoicingMovements(const QString &invoiceNumber, const QList<stock::InvoicedGoods> &lines,
                                        bool overwrite)
{
    // Writes the invoice's movements to the stock, then re-reads the current goods row's log, if
    // the rows were read.
    stock::writeInvoicingMovements(m_connection.db(), invoiceNumber, lines, overwrite);
    showMovements();
}

void TfPolozky::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The base handler runs first; reading rows is guarded so a database error does not escape the
    // show event.
    runGuarded([this] { readRows(); });
}

void TfPolozky::btZmenaDphTovaruClick()
{
    // A change of every goods rate needs the user's confirmation.
    if (!dialogs::confirm(QStringLiteral("Sklad"),
                          QStringLiteral("Skutočne chcete zmeniť sadzbu DPH vo všetkých položkách tovaru?")))
        return;
    // The list is read again afterwards: the row being edited is stored first.
    if (!dbnPolozky->post())
        return;
    // The list is re-read only when at least one rate changed.
    if (stock::setGoodsVat(m_connection.db(), seDphTovaru->value()) > 0) {
        m_goods->select();
        showMovements();
    }
}

void TfPolozky::btZmenaDphSluzbyClick()
{
    if (!dialogs::confirm(QStringLiteral("Sklad"),
                          QStringLiteral("Skutočne chcete zmeniť sadzbu DPH vo všetkých položkách služieb?")))
        return;
    // Posts only the services row being edited; goods are untouched.
    if (!dbnPolozky1->post())
        return;
    if (stock::setServicesVat(m_connection.db(), seDphSluzby->value()) > 0)
        m_services->select();
}

void TfPolozky::btZmazTovarClick()
{
    // With no current movement there is no key, and nothing is asked or deleted.
    const std::optional<qint64> id = m_movements->rowId(DBGrid2->currentIndex().row());
    if (!id || !dialogs::confirm(QStringLiteral("Sklad"),
                                 QStringLiteral("Chcete odstrániť záznam zmeny skladovej položky?")))
        return;
    stock::deleteMovement(m_connection.db(), *id);
    // Only the log is read again; the goods list stays as it is.
    m_movements->refresh();
}

void TfPolozky::btZmazPracaClick()
{
    // With no current delivery there is no key, and nothing is asked or deleted.
    const std::optional<qint64> id = m_deliveries->rowId(dbgPraca->currentIndex().row());
    if (!id || !dialogs::confirm(QStringLiteral("Skklad"), QStringLiteral("Chcete odstrániť záznam dodnej služby?")))
        return;
    stock::deleteDelivery(m_connection.db(), *id);
    // Only the deliveries log is read again.
    m_deliveries->refresh();
}

void TfPolozky::refused(const QString &message)
{
    // Shows the model's refusal message as a warning.
    dialogs::message(QStringLiteral("Sklad"), message, dialogs::Icon::Warning, int(dialogs::Button::Ok));
}

QString TfPolozky::askDescription()
{
    // The input starts from the stock's default description; whatever text the dialog returns is
    // used as it is.
    const QString text = dialogs::input(
        {QStringLiteral("Durnel"), QStringLiteral("Zadajte popis zmeny položky"), stock::defaultDescription()});
    return text;
}
