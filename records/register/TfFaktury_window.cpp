// The register window itself: the list of invoices and its order, the items
// of the current one, the overview panel of its header, the navigator and
// the commands on one stored invoice.

#include "records/register/TfFaktury.h"

#include "editor/TfUdaje.h"
#include "platform/dateedit.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/errortexts.h"
#include "platform/gridcolumn.h"
#include "platform/numbers.h"
#include "platform/readtoend.h"
#include "platform/standardicons.h"
#include "records/columnlabels.h"
#include "records/columnlengths.h"
#include "records/register/overviewmodel.h"
#include "records/register/registerschema.h"
#include "records/register/storedinvoicepreview.h"

#include <QDataWidgetMapper>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <limits>

namespace {

const QString kTitle = QStringLiteral("FAKTÚRY");
const QColor kPaymentDateColour = Qt::blue;
// The window's height without the overview panel.
constexpr int kMinimumHeight = 550;
// How much a larger column title grows over the others, in points.
constexpr qreal kLargerTitlePoints = 1;

using Look = CellLook;

// The register grid; the query also reads the key (hidden, first).
const GridColumn kListColumns[] = {
    {"DOKLAD", "Číslo faktúry", 100, Look::Right, true},
    {"ZALOHOVA", "Zálohová", 60, Look::Check},
    {"DAT_VZNIK", "Vystavená", 100, Look::Date},
    {"DAT_SPLATNOST", "Splatnosť", 100, Look::Date},
    {"PLATBA", "Hotovosť", 60, Look::Check},
    {"Meno_odb", "Odberateľ", 235, Look::Plain},
    {"Mesto_odb", "Sídlo odberateľa", 150, Look::Plain},
    {"Uhrada", "Úhrada [€]", 120, Look::MoneyBold},
    {"DPH", "DPH [€]", 100, Look::Money},
    {"DATUM_UHRADY", "Dátum úhrady", 100, Look::PaymentDate},
};

const GridColumn kItemColumns[] = {
    {"Kod", "Kód", 86, Look::Plain},
    {"Nazov", "Názov položky", 310, Look::Plain},
    {"Pocet", "Množstvo", 90, Look::Money},
    {"MJ", "Mer. jednotka", 85, Look::Plain},
    {"Cena_MJ", "Cena za MJ", 100, Look::Money},
    {"DPH", "DPH-%", 55, Look::Right},
    {"Zaloha", "Záloha", 90, Look::Money},
    {"ZLAVA", "Zľava-%", 57, Look::Plain},
};

// Shows the stored values as the grids format them: "#0.00" amounts, check
// marks, dates in the short form, the payment date in blue.
class ColumnLookDelegate final : public QStyledItemDelegate
{
public:
    ColumnLookDelegate(QList<Look> looks, QObject *parent)
        : QStyledItemDelegate(parent), m_looks(std::move(looks))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const Look look = m_looks.value(index.column(), Look::Plain);
        const QVariant value = index.data();
        switch (look) {
        case Look::Check:
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState = value.toInt() == 1 ? Qt::Checked : Qt::Unchecked;
            option->text.clear();
            option->displayAlignment = Qt::AlignCenter;
            break;
        case Look::Date:
        case Look::PaymentDate:
            option->text = value.isNull() ? QString() : formatShortDate(QDate::fromString(value.toString().left(10), Qt::ISODate));
            option->displayAlignment = Qt::AlignCenter;
            if (look == Look::PaymentDate)
                option->palette.setColor(QPalette::Text, kPaymentDateColour);
            break;
        case Look::Money:
        case Look::MoneyBold:
            option->text = value.isNull() ? QString() : numbers::toFixed(value.toDouble(), 2);
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
            option->font.setBold(look == Look::MoneyBold);
            break;
        case Look::Right:
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
            break;
        default:
            break;
        }
    }

private:
    QList<Look> m_looks;
};

} // namespace

// The overview panel's edits: dates shown and typed in the short form and
// stored as ISO text, an emptied symbol stored as empty (NULL); a value the
// user did not change is not written back. A typed value that the register
// cannot hold is refused before anything is written.
class OverviewDelegate final : public QStyledItemDelegate
{
public:
    enum class Holds { Date, Whole, Whole32 };
    struct Field
    {
        QString title;
        Holds holds;
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    // The columns whose text must convert; the others are stored as typed.
    void setCheckedColumns(QHash<int, Field> fields) { m_fields = std::move(fields); }
    // The text columns with the length each holds: a longer text is refused,
    // as storing the invoice from the main window refuses it, so that the
    // invoice still loads.
    struct Limit
    {
        QString label; // the field as the user knows it
        int bytes = 0; // the most the column holds
    };
    void setTextLimits(QHash<int, Limit> limits) { m_limits = std::move(limits); }

    // Why the editor's text cannot be stored in its column; empty when it
    // can (also when it is the stored value, which is not written back).
    QString refusal(const QWidget *editor, const QModelIndex &index) const
    {
        const auto *line = qobject_cast<const QLineEdit *>(editor);
        if (!line || line->text() == shown(index))
            return {};
        QString why;
        converted(index.column(), line->text(), &why);
        return why;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        const QString text = shown(index);
        if (line->text() != text)
            line->setText(text);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line) {
            if (editor->property("itemIndex").toInt() != index.data().toInt())
                QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        const QString text = line->text();
        if (text == shown(index))
            return;
        QString why;
        const QVariant value = converted(index.column(), text, &why);
        // Refused texts were turned back before the edits were submitted.
        if (why.isEmpty())
            model->setData(index, value);
    }

private:
    QVariant converted(int column, const QString &text, QString *why) const
    {
        if (text.trimmed().isEmpty())
            return QVariant();
        const auto field = m_fields.constFind(column);
        if (field == m_fields.constEnd()) {
            const auto limit = m_limits.constFind(column);
            if (limit != m_limits.constEnd())
                *why = columnlengths::misfit(QStringLiteral("Pole „%1“").arg(limit->label), text, limit->bytes);
            return text;
        }
        if (field->holds == Holds::Date) {
            const QDate date = parseDateLenient(text);
            if (!date.isValid())
                *why = QStringLiteral("%1 „%2“ nie je platný dátum.").arg(field->title, text);
            // "10.1.26" would be the year 26.
            else if (text.section(QLatin1Char('.'), -1).trimmed().size() < 4)
                *why = QStringLiteral("%1 „%2“ nie je platný dátum: rok sa píše štyrmi číslicami.")
                           .arg(field->title, text);
            return date.toString(Qt::ISODate);
        }
        qint64 number = 0;
        if (!numbers::tryToInt64(text, number)) {
            *why = QStringLiteral("%1 „%2“ nie je celé číslo.").arg(field->title, text);
        } else if (field->holds == Holds::Whole32
                   && (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())) {
            *why = QStringLiteral("%1 %2 je mimo povoleného rozsahu (od -2147483648 do 2147483647).")
                       .arg(field->title, text);
        }
        return number;
    }

    QString shown(const QModelIndex &index) const
    {
        const QVariant value = index.data(Qt::EditRole);
        if (value.isNull())
            return {};
        const auto field = m_fields.constFind(index.column());
        if (field != m_fields.constEnd() && field->holds == Holds::Date)
            return formatShortDate(QDate::fromString(value.toString().left(10), Qt::ISODate));
        return value.toString();
    }

    QHash<int, Field> m_fields;
    QHash<int, Limit> m_limits;
};

namespace {

// The database columns a grid's table shows, in its order.
template<std::size_t N>
QStringList columnNames(const GridColumn (&grid)[N])
{
    QStringList columns;
    for (const GridColumn &column : grid)
        columns << QLatin1String(column.column);
    return columns;
}

// The list's columns: the key (hidden, first), then the grid's.
QStringList listColumns()
{
    return QStringList{QStringLiteral("ID_FAKTURY")} + columnNames(kListColumns);
}

void setupGrid(QTableView *view, QAbstractItemModel *model, const GridColumn *columns, int count, int firstColumn)
{
    view->setModel(model);
    QList<Look> looks;
    for (int i = 0; i < firstColumn; ++i)
        looks << Look::Plain;
    for (int i = 0; i < count; ++i)
        looks << columns[i].look;
    view->setItemDelegate(new ColumnLookDelegate(looks, view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(20);
    QFont bold = view->horizontalHeader()->font();
    bold.setBold(true);
    view->horizontalHeader()->setFont(bold);
}

void applyColumns(QTableView *view, QAbstractItemModel *model, const GridColumn *columns, int count, int firstColumn)
{
    for (int i = 0; i < firstColumn; ++i)
        view->setColumnHidden(i, true);
    for (int i = 0; i < count; ++i) {
        model->setHeaderData(firstColumn + i, Qt::Horizontal, QString::fromUtf8(columns[i].title));
        if (columns[i].largeTitle) {
            QFont larger = view->horizontalHeader()->font();
            larger.setPointSizeF(larger.pointSizeF() + kLargerTitlePoints);
            model->setHeaderData(firstColumn + i, Qt::Horizontal, larger, Qt::FontRole);
        }
        // Wide enough for its title to show whole.
        view->setColumnWidth(firstColumn + i,
                             qMax(columns[i].width, view->horizontalHeader()->sectionSizeHint(firstColumn + i)));
    }
}

} // namespace

void TfFaktury::setupDesign()
{
    dbnFaktury->setVisibleButtons({DataNavigator::Button::First, DataNavigator::Button::Prior,
                                   DataNavigator::Button::Next, DataNavigator::Button::Last,
                                   DataNavigator::Button::Delete, DataNavigator::Button::Edit,
                                   DataNavigator::Button::Post, DataNavigator::Button::Cancel,
                                   DataNavigator::Button::Refresh});
    DBRadioGroup1->setItems({QStringLiteral(" Prevodom   "), QStringLiteral(" Hotovosť ")}, 2);
    DBRadioGroup2->setItems({QStringLiteral("SKK"), QStringLiteral("CZK"), QStringLiteral("PLN"), QStringLiteral("HUF"),
                             QStringLiteral("USD"), QStringLiteral("RON")}, 3);
    DBRadioGroup2->setReadOnly(true);
    DBRadioGroup2->setEnabled(false);
    DBCheckBox1->setAttribute(Qt::WA_TransparentForMouseEvents);
    DBCheckBox2->setAttribute(Qt::WA_TransparentForMouseEvents);
    rgZorad->setItems({QStringLiteral("Dátumu vystavenia"), QStringLiteral("Čísla dokladu"),
                       QStringLiteral("Dátumu splatnosti"), QStringLiteral("Odberateľa"),
                       QStringLiteral("Sídla odberateľa"), QStringLiteral("Výšky úhrady ")}, 6);
    rgZorad->setItemIndex(0);
    DBrgStav->setItems({QStringLiteral("Nevystavená"), QStringLiteral("Vystavená"), QStringLiteral("Zrušená"),
                        QStringLiteral("Uhradená")}, 2);
    DBrgStav->setReadOnly(true);

    btNahladFaktury->setText(QString());
    btNahladFaktury->setIcon(standardicons::icon(QStyle::SP_FileDialogContentsView));

    m_list = new RegisterListModel(QStringLiteral("FAKTURY"), listColumns(), this);
    setupGrid(dbgFaktury, m_list, kListColumns, int(std::size(kListColumns)), 1);
    // The list's columns fit its fixed width; the items' columns scroll.
    dbgFaktury->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_items = new QSqlQueryModel(this);
    setupGrid(dbgPolozky, m_items, kItemColumns, int(std::size(kItemColumns)), 0);

    const int widths[] = {880, 100, 150, 50};
    const QString texts[] = {QStringLiteral("Adresa databázy"), QStringLiteral("Celkový príjem"), QString(), QString()};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(texts[i], stbFaktury);
        panel->setFixedWidth(widths[i]);
        panel->setFrameShape(i == 3 ? QFrame::Panel : QFrame::StyledPanel);
        panel->setFrameShadow(i == 3 ? QFrame::Raised : QFrame::Sunken);
        if (i == 1)
            panel->setAlignment(Qt::AlignCenter);
        if (i == 2)
            panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        stbFaktury->addWidget(panel);
        m_panels << panel;
    }
    stbFaktury->setSizeGripEnabled(false);

    m_mapper = new QDataWidgetMapper(this);
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    m_overviewDelegate = new OverviewDelegate(m_mapper);
    m_mapper->setItemDelegate(m_overviewDelegate);
}

void TfFaktury::setupMapper()
{
    // The mapper and its delegate live as long as the window; each
    // connected register only brings its model and column numbers.
    m_mapper->setModel(m_current);
    const auto field = [this](const char *name) { return m_current->fieldIndex(QLatin1String(name)); };
    const auto label = [](const char *name) { return columnlabels::of(columnlabels::Table::Faktury, QLatin1String(name)); };
    using Holds = OverviewDelegate::Holds;
    m_overviewDelegate->setCheckedColumns({
        {field("DAT_VZNIK"), {label("DAT_VZNIK"), Holds::Date}},
        {field("DAT_SPLATNOST"), {label("DAT_SPLATNOST"), Holds::Date}},
        {field("Zdanenie"), {label("Zdanenie"), Holds::Date}},
        // The variable symbol is kept as a signed 32-bit number, as the
        // main window stores it.
        {field("VARIABILNY_S"), {label("VARIABILNY_S"), Holds::Whole32}},
        {field("KONSTANTNY_S"), {label("KONSTANTNY_S"), Holds::Whole}},
    });
    const std::pair<QWidget *, const char *> mapped[] = {
        {DBEdit1, "DOKLAD"}, {DBCheckBox1, "ZALOHOVA"}, {DBCheckBox2, "Ina_mena"},
        {DBEdit2, "DAT_VZNIK"}, {DBEdit3, "DAT_SPLATNOST"}, {DBEdit4, "Zdanenie"},
        {DBEdit5, "VARIABILNY_S"}, {DBEdit6, "KONSTANTNY_S"}, {DBEdit7, "Specificky_s"},
        {DBRadioGroup1, "PLATBA"}, {DBRadioGroup2, "Mena_2"},
        {DBEdit8, "Meno_odb"}, {DBEdit9, "Ulica_odb"}, {DBEdit10, "Mesto_odb"}, {DBEdit11, "PSC_odb"},
        {DBEdit12, "Ico_odb"}, {DBEdit13, "Dic_odb"}, {DBEdit14, "Icdph_odb"}, {DBEdit15, "Banka_odb"},
        {DBEdit16, "IBAN_ODB"}, {DBEdit17, "Telefon_odb"}, {DBEdit18, "Fax_odb"}, {DBEdit19, "Mobil_odb"},
        {DBEdit20, "Mail_odb"}, {DBEdit21, "Ucet_odb"}, {DBEdit22, "Kodb_odb"},
        {DBEdit23, "DODAC_MENO"}, {DBEdit24, "DODAC_ULICA"}, {DBEdit25, "DODAC_MESTO"}, {DBEdit26, "DODAC_PSC"},
    };
    QHash<int, OverviewDelegate::Limit> limits;
    for (const auto &[widget, column] : mapped) {
        if (qobject_cast<QCheckBox *>(widget))
            continue; // read-only marks, shown in showCurrent()
        m_mapper->addMapping(widget, field(column));
        if (const int bytes = invoiceregister::byteLimit(QStringLiteral("FAKTURY"), QLatin1String(column)))
            limits.insert(field(column), {label(column), bytes});
    }
    m_overviewDelegate->setTextLimits(std::move(limits));
}

void TfFaktury::connectSignals()
{
    // Handlers that reach the database go through the slot guard.
    connect(chbPrehlad, &QCheckBox::toggled, this, &TfFaktury::chbPrehladChange);
    connect(btExit, &QAbstractButton::clicked, this, &TfFaktury::btExitClick);
    guardedConnect(rgZorad, &RadioGroup::itemChosen, this, &TfFaktury::rgZoradSelectionChanged);
    guardedConnect(btNovaFaktury, &QAbstractButton::clicked, this, &TfFaktury::btNovaFakturyClick);
    guardedConnect(btPripojFaktury, &QAbstractButton::clicked, this, &TfFaktury::btPripojFakturyClick);
    connect(dbnFaktury, &DataNavigator::beforeAction, this, &TfFaktury::dbnFakturyBeforeAction);
    guardedConnect(dbnFaktury, &DataNavigator::action, this, &TfFaktury::navigatorAction);
    guardedConnect(btVyber, &QAbstractButton::clicked, this, &TfFaktury::btVyberClick);
    guardedConnect(dbgFaktury, &QAbstractItemView::doubleClicked, this, &TfFaktury::btVyberClick);
    guardedConnect(btnStorno, &QAbstractButton::clicked, this, &TfFaktury::btnStornoClick);
    guardedConnect(btnDatumUhrady, &QAbstractButton::clicked, this, &TfFaktury::btnDatumUhradyClick);
    guardedConnect(btnZmazUhradu, &QAbstractButton::clicked, this, &TfFaktury::btnZmazUhraduClick);
    guardedConnect(btPrijem, &QAbstractButton::clicked, this, &TfFaktury::btPrijemClick);
    guardedConnect(btNahladFaktury, &QAbstractButton::clicked, this, &TfFaktury::btNahladFakturyClick);
    // Typing in the overview panel puts the row into editing.
    for (QLineEdit *edit : pPrehlad->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, &TfFaktury::startEditing);
    connect(DBRadioGroup1, &RadioGroup::itemChosen, this, &TfFaktury::startEditing);
}

void TfFaktury::btNahladFakturyClick()
{
    if (!isConnected())
        return;
    showStoredInvoicePage(m_connection.db(), m_currentId != 0 ? std::optional<qint64>(m_currentId) : std::nullopt);
}

invoiceregister::SortOrder TfFaktury::sortOrder() const
{
    const int index = rgZorad->itemIndex();
    return index >= 0 && index <= 5 ? invoiceregister::SortOrder(index) : invoiceregister::SortOrder::IssueDate;
}

void TfFaktury::reloadList(qint64 keepId)
{
    if (!isConnected())
        return;
    // A fresh model, standing on the kept invoice before the grid sees it:
    // the grid then lays out once. The model finds the invoice's row by
    // counting; it reads only the pages the grid shows.
    auto *model = new RegisterListModel(QStringLiteral("FAKTURY"), listColumns(), this);
    int found = -1;
    try {
        found = model->select(m_connection.db(), invoiceregister::sortColumn(sortOrder()), keepId);
    } catch (...) {
        delete model;
        throw;
    }
    const int row = found >= 0 ? found : model->rowCount() > 0 ? 0 : -1;

    RegisterListModel *old = m_list;
    QItemSelectionModel *oldSelection = dbgFaktury->selectionModel();
    m_list = model;
    dbgFaktury->setModel(m_list);
    // Either may be emitting the signal that led here.
    if (oldSelection)
        oldSelection->deleteLater();
    if (old)
        old->deleteLater();
    applyColumns(dbgFaktury, m_list, kListColumns, int(std::size(kListColumns)), 1);
    guardedConnect(dbgFaktury->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfFaktury::currentRowChanged);
    if (row >= 0) {
        const QSignalBlocker blocker(dbgFaktury->selectionModel());
        dbgFaktury->setCurrentIndex(m_list->index(row, 1));
        // The invoice stays in sight where its new values sort it.
        dbgFaktury->scrollTo(m_list->index(row, 1));
    }
    // The stored values may have changed under the same key.
    m_currentId = row >= 0 ? m_list->key(row) : 0;
    // A page the file refuses for the moment shows empty; the row found is
    // still the kept invoice's.
    if (m_currentId == 0 && row >= 0 && row == found)
        m_currentId = keepId;
    m_currentRow = row;
    showCurrent();
}

void TfFaktury::goTo(qint64 id)
{
    reloadList(id);
}

void TfFaktury::currentRowChanged()
{
    // The grid is on its way back to the current invoice.
    if (m_returningToCurrent)
        return;
    const QModelIndex index = dbgFaktury->currentIndex();
    const qint64 id = index.isValid() ? m_list->key(index.row()) : 0;
    if (id == m_currentId && m_current && m_current->rowCount() > 0)
        return;
    if (m_editing) {
        // Moving to another row writes the edited one; the list then shows
        // its new values and stands on the row chosen. Refused edits keep
        // the user on their row.
        try {
            writeEdits();
        } catch (const AppError &) {
            refuseRowChange(std::current_exception());
            return;
        }
        reloadList(id);
        // A mouse press goes on to select the row under the mouse, which in
        // the list read anew may hold another invoice: once it is done, the
        // current invoice's row is selected again.
        QMetaObject::invokeMethod(this, [this] { runGuarded([this] { selectCurrentRow(); }); },
                                  Qt::QueuedConnection);
        return;
    }
    m_currentId = id;
    m_currentRow = index.isValid() ? index.row() : -1;
    showCurrent();
}

void TfFaktury::refuseRowChange(std::exception_ptr reason)
{
    // The grid finishes the click or key that moved it before it goes back:
    // a mouse press selects the row it hit after it made it current.
    m_returningToCurrent = true;
    QMetaObject::invokeMethod(this, [this, reason] {
        runGuarded([this] { returnToCurrentRow(); });
        try {
            std::rethrow_exception(reason);
        } catch (const std::exception &error) {
            reportError(error);
        }
    }, Qt::QueuedConnection);
}

void TfFaktury::returnToCurrentRow()
{
    m_returningToCurrent = false;
    selectCurrentRow();
}

void TfFaktury::selectCurrentRow()
{
    // Where the list last put the current invoice, if it still lists it there.
    if (m_currentRow >= 0 && m_list->key(m_currentRow) == m_currentId)
        dbgFaktury->setCurrentIndex(m_list->index(m_currentRow, 1));
}

void TfFaktury::showCurrent()
{
    if (!m_current)
        return;
    m_loadingCurrent = true;
    m_current->setFilter(QStringLiteral("ID_FAKTURY = %1").arg(m_currentId));
    m_current->select();
    m_mapper->toFirst();
    const QSqlRecord record = m_current->rowCount() > 0 ? m_current->record(0) : QSqlRecord();
    DBCheckBox1->setChecked(record.value(QStringLiteral("ZALOHOVA")).toInt() == 1);
    DBCheckBox2->setChecked(record.value(QStringLiteral("Ina_mena")).toInt() == 1);
    DBrgStav->setItemIndex(record.isEmpty() ? -1 : record.value(QStringLiteral("Vystavena")).toInt());
    showPaymentDate(record);
    if (m_current->rowCount() == 0) {
        for (QLineEdit *edit : pPrehlad->findChildren<QLineEdit *>())
            edit->clear();
    }

    // Each text cut to its column: the grid only shows them.
    static const QString itemsSql =
        QStringLiteral("SELECT %1 FROM Polozky WHERE ID_Faktury = ? ORDER BY ID_Polozky")
            .arg(columnlengths::cutSelectList(invoiceregister::declaredLengths(QStringLiteral("Polozky")),
                                              columnNames(kItemColumns), columnlengths::kUndeclaredLimit));
    QSqlQuery items(m_connection.db());
    items.prepare(itemsSql);
    items.addBindValue(m_currentId);
    items.exec();
    m_items->setQuery(std::move(items));
    readToEnd(*m_items);
    applyColumns(dbgPolozky, m_items, kItemColumns, int(std::size(kItemColumns)), 0);
    m_editing = false;
    m_loadingCurrent = false;
}

void TfFaktury::startEditing()
{
    if (!m_loadingCurrent && m_currentId != 0)
        m_editing = true;
}

void TfFaktury::showPaymentDate(const QSqlRecord &record)
{
    // The selected invoice's own date, or nothing; a stored text that is no
    // date is shown as it is.
    const QString stored = record.value(QStringLiteral("DATUM_UHRADY")).toString();
    const QDate date = QDate::fromString(stored.left(10), Qt::ISODate);
    datedUhrada->setText(date.isValid() ? formatShortDate(date) : stored);
}

void TfFaktury::writeEdits()
{
    if (!m_editing || !m_current)
        return;
    for (int column = 0; column < m_current->columnCount(); ++column) {
        if (QWidget *editor = m_mapper->mappedWidgetAt(column)) {
            const QString why = m_overviewDelegate->refusal(editor, m_current->index(0, column));
            if (!why.isEmpty())
                throw ConversionError(why + QStringLiteral(" Zmena faktúry nebola uložená."));
        }
    }
    m_mapper->submit();
    if (!m_current->submitAll()) {
        // The edits stay pending: the user corrects them or cancels them.
        const QString notStored = QStringLiteral("Zmena faktúry nebola uložená.\n");
        try {
            m_current->throwRefusal();
        } catch (const DatabaseError &error) {
            // The file refused the check before the write (a lock among others).
            throw DatabaseError(notStored + error.message());
        }
        throw DatabaseError(notStored
                            + database::errorText(m_connection.db(), errortexts::databaseError(m_current->lastError())));
    }
    m_editing = false;
}

bool TfFaktury::post(bool reloadAfter)
{
    try {
        writeEdits();
    } catch (const AppError &error) {
        reportError(error);
        return false;
    }
    if (reloadAfter)
        reloadList(m_currentId);
    return true;
}

void TfFaktury::cancelEdits()
{
    if (!m_current)
        return;
    m_current->revertAll();
    m_editing = false;
    showCurrent();
}

void TfFaktury::moveBy(int step)
{
    const int rows = m_list->rowCount();
    if (rows == 0)
        return;
    int row = dbgFaktury->currentIndex().row();
    if (step == INT_MAX)
        row = rows - 1;
    else if (step == INT_MIN)
        row = 0;
    else
        row = qBound(0, row + step, rows - 1);
    dbgFaktury->setCurrentIndex(m_list->index(row, 1));
}

void TfFaktury::dbnFakturyBeforeAction(DataNavigator::Button button, bool &cancel)
{
    if (button != DataNavigator::Button::Delete)
        return;
    if (m_currentId == 0) {
        cancel = true;
        return;
    }
    dialogs::message(QStringLiteral("FAKTURY"),
                     QStringLiteral("Chystáte sa odstrániť faktúru z databázy! Táto operácia sa neodporúča! "
                                    "Dáta faktúry budú natrvalo odstránrné!"),
                     dialogs::Icon::Warning, int(dialogs::Button::Ok));
}

void TfFaktury::navigatorAction(DataNavigator::Button button)
{
    using B = DataNavigator::Button;
    switch (button) {
    case B::First: moveBy(INT_MIN); break;
    case B::Prior: moveBy(-1); break;
    case B::Next: moveBy(1); break;
    case B::Last: moveBy(INT_MAX); break;
    case B::Delete: {
        const int row = dbgFaktury->currentIndex().row();
        m_editing = false;
        invoiceregister::deleteInvoice(m_connection.db(), m_currentId);
        m_currentId = 0;
        reloadList(0);
        if (row > 0 && m_list->rowCount() > 0)
            dbgFaktury->setCurrentIndex(m_list->index(qMin(row, m_list->rowCount() - 1), 1));
        break;
    }
    case B::Edit: startEditing(); break;
    case B::Post: post(); break;
    case B::Cancel: cancelEdits(); break;
    case B::Refresh:
        if (m_editing && !post())
            return;
        reloadList(m_currentId);
        break;
    case B::Insert: break;
    }
}

void TfFaktury::rgZoradSelectionChanged()
{
    if (m_editing && !post())
        return;
    // The list starts again from its top.
    reloadList(0);
}

void TfFaktury::chbPrehladChange()
{
    const bool overview = chbPrehlad->isChecked();
    const int before = height();
    pPrehlad->setVisible(overview);
    // The window grows to hold the overview above a few rows of the list,
    // and stays on its screen.
    layout()->activate();
    setMinimumHeight(qMax(kMinimumHeight, layout()->totalMinimumSize().height()));
    if (!overview) {
        // It gives back what it grew by, and keeps what the user added.
        if (m_overviewGrowth > 0)
            resize(width(), qMax(minimumHeight(), height() - m_overviewGrowth));
        m_overviewGrowth = 0;
        return;
    }
    m_overviewGrowth = height() - before;
    if (const QScreen *shown = screen()) {
        const int below = frameGeometry().bottom() - shown->availableGeometry().bottom();
        if (below > 0)
            move(x(), qMax(shown->availableGeometry().top(), y() - below));
    }
}

void TfFaktury::btnStornoClick()
{
    const int state = m_current && m_current->rowCount() > 0
                          ? m_current->record(0).value(QStringLiteral("Vystavena")).toInt() : 0;
    if (state == 0) {
        dialogs::message(kTitle, QStringLiteral("Vybraná faktúra nebola vystavená. Faktúru môžete odstrániť zo zoznamu."),
                         dialogs::Icon::Information, int(dialogs::Button::Ok));
        return;
    }
    if (!dialogs::confirm(kTitle, QStringLiteral("Chystáte sa stornovať vystavenú faktúru. Chcete pokračovať?")))
        return;
    const QString number = m_current->record(0).value(QStringLiteral("DOKLAD")).toString();
    if (!dialogs::confirm(kTitle, QStringLiteral("Skutočne chcete stornovať fakrúru číslo: ") + number + QStringLiteral(" ?")))
        return;
    if (!post())
        return;
    invoiceregister::cancelInvoice(m_connection.db(), m_currentId);
    reloadList(m_currentId);
}

void TfFaktury::btnDatumUhradyClick()
{
    // Nothing to mark on an empty register.
    if (m_currentId == 0)
        return;
    // An empty field stands for today.
    const QString text = datedUhrada->text().trimmed();
    const QDate date = text.isEmpty() ? QDate::currentDate() : datedUhrada->date();
    if (!date.isValid())
        throw ConversionError(QStringLiteral("Dátum úhrady „%1“ nie je platný dátum. Dátum úhrady nebol zapísaný.").arg(text));
    if (!post())
        return;
    invoiceregister::setPaymentDate(m_connection.db(), m_currentId, date);
    reloadList(m_currentId);
}

void TfFaktury::btnZmazUhraduClick()
{
    if (m_currentId == 0)
        return;
    const QString number = m_current->record(0).value(QStringLiteral("DOKLAD")).toString();
    if (!dialogs::confirm(kTitle, QStringLiteral("Odstrániť dátum úhrady z fakrúry číslo: ") + number + QStringLiteral(" ?")))
        return;
    if (!post())
        return;
    invoiceregister::removePaymentDate(m_connection.db(), m_currentId);
    reloadList(m_currentId);
}

void TfFaktury::btPrijemClick()
{
    if (!isConnected() || !post(false))
        return;
    const std::optional<double> total = invoiceregister::totalDue(m_connection.db());
    if (!total)
        return;
    reloadList(m_currentId);
    m_panels[2]->setText(numbers::toFixed(*total, 2, true) + QStringLiteral(" €"));
}

void TfFaktury::btExitClick()
{
    hide();
}

void TfFaktury::showRegister()
{
    // Centred over the main window the first time.
    if (!m_placed && fUdaje) {
        move(fUdaje->geometry().center() - rect().center());
        m_placed = true;
    }
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}
