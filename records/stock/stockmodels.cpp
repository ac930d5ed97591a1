/*
 * Backs the stock window's grids with models whose column names decide a ColumnKind. That kind
 * drives how a value is shown (two decimals, the short date form) and how typed text is converted
 * and range-checked before it reaches the row. Rows stay in the model until submitted. The goods
 * and services models replace Qt's own insert and update with calls into the stock rules, and
 * every refusal is reported through refused() with its message. reopen() has to run before
 * select(), because it sets the key column that rowId and the stored-length check use. LogModel
 * runs one fixed query per owner, captions every column after the key, and shows the movement flag
 * as a check box.
 */
#include "records/stock/stockmodels.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/readtoend.h"
#include "records/columnlengths.h"
#include "records/database.h"
#include "records/stock/stock.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>
#include <utility>

namespace {

const QString kNotNumber = QStringLiteral("Zadajte číselný údaj!");

// Names are lowered first, so "CENA" and "cena" both give Decimal; any name not listed here is
// Text.
ColumnKind kindOf(const QString &column)
{
    const QString name = column.toLower();
    if (name == QLatin1String("cislo") || name == QLatin1String("dph"))
        return ColumnKind::Whole;
    if (name == QLatin1String("cena") || name == QLatin1String("stav") || name == QLatin1String("objem"))
        return ColumnKind::Decimal;
    if (name == QLatin1String("zmena") || name == QLatin1String("predaj") || name == QLatin1String("datum"))
        return ColumnKind::Date;
    if (name == QLatin1String("pohyb"))
        return ColumnKind::Flag;
    return ColumnKind::Text;
}

// The VAT rate is a small whole number in the file, the code a 32-bit one.
bool isSmall(const QString &column)
{
    return column.compare(QLatin1String("DPH"), Qt::CaseInsensitive) == 0;
}

qint64 wholeMinimum(const QString &column)
{
    // DPH takes the qint16 range (-32768 to 32767) and every other whole column takes qint32, so
    // typing 40000 for DPH is refused while the same text in Cislo is stored.
    return isSmall(column) ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
}

qint64 wholeMaximum(const QString &column)
{
    return isSmall(column) ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
}

// A null value is returned as it is, so an empty cell stays blank instead of showing 0.
QVariant shown(ColumnKind kind, const QVariant &value, int role)
{
    if (value.isNull())
        return value;
    switch (kind) {
    case ColumnKind::Decimal:
        // Only the display role is fixed to two places (3.5 is shown with two decimals). Other
        // roles get numbers::toText, so an edit starts from the full value.
        return role == Qt::DisplayRole ? numbers::toFixed(value.toDouble(), 2) : numbers::toText(value.toDouble());
    case ColumnKind::Whole:
        return QString::number(value.toLongLong());
    case ColumnKind::Date: {
        const QDate date = database::dateFromValue(value);
        // A value that gives no valid date is shown raw rather than hidden.
        return date.isValid() ? date.toString(QStringLiteral("d. M. yyyy")) : value;
    }
    case ColumnKind::Text:
    case ColumnKind::Flag:
        break;
    }
    return value;
}

// The record, not the value, knows whether a typed field is empty.
std::optional<int> optionalInt(const QSqlRecord &values, const QString &column)
{
    // A typed field can hold 0 while the record marks it null; only isNull tells an empty field
    // from a real 0.
    return values.isNull(column) ? std::nullopt : std::optional<int>(values.value(column).toInt());
}

std::optional<double> optionalDouble(const QSqlRecord &values, const QString &column)
{
    return values.isNull(column) ? std::nullopt : std::optional<double>(values.value(column).toDouble());
}

stock::Goods goodsOf(const QSqlRecord &values)
{
    stock::Goods goods;
    // Code and price of goods are read as plain numbers, so a null becomes 0 here; only the VAT
    // rate and the stock may stay absent.
    goods.code = values.value(QStringLiteral("Cislo")).toInt();
    goods.name = values.value(QStringLiteral("Nazov")).toString();
    goods.unit = values.value(QStringLiteral("MJ")).toString();
    goods.price = values.value(QStringLiteral("Cena")).toDouble();
    goods.vat = optionalInt(values, QStringLiteral("DPH"));
    goods.stock = optionalDouble(values, QStringLiteral("Stav"));
    return goods;
}

stock::Service serviceOf(const QSqlRecord &values)
{
    stock::Service service;
    // For a service, the code, price and VAT may all be absent.
    service.code = optionalInt(values, QStringLiteral("Cislo"));
    service.name = values.value(QStringLiteral("Nazov")).toString();
    service.unit = values.value(QStringLiteral("MJ")).toString();
    service.price = optionalDouble(values, QStringLiteral("Cena"));
    service.vat = optionalInt(values, QStringLiteral("DPH"));
    return service;
}

} // namespace

// m_keyColumn stays empty until reopen() runs, so the table must be opened through reopen() before
// rowId can find a key.
StockTableModel::StockTableModel(const QString &table, columnlabels::Table labels, const QSqlDatabase &db,
                                 QObject *parent)
    : QSqlTableModel(parent, db)
    , m_table(table)
    , m_labels(labels)
{
    // Stored when the user leaves the row or posts it (the grid's navigator),
    // and read again afterwards: the rules write more than the row itself,
    // and another copy of the program may have changed what the user did not.
    setEditStrategy(OnManualSubmit);
}

bool StockTableModel::select()
{
    // When the base select fails, the rows are not marked as read.
    if (!QSqlTableModel::select())
        return false;
    readToEnd(*this);
    m_rowsRead = true;
    return true;
}

QString StockTableModel::selectStatement() const
{
    // Text columns are cut to their declared lengths, and columns with no declared length are cut
    // to kUndeclaredLimit.
    return columnlengths::cutSelectStatement(*this, stock::declaredLengths(m_table), orderByClause(),
                                             columnlengths::kUndeclaredLimit);
}

void StockTableModel::requireStoredLengths(int row, const QString &what) const
{
    requireStoredLengths(row, what, columnlengths::textColumns(stock::declaredLengths(m_table)));
}

void StockTableModel::requireStoredLengths(int row, const QString &what, const QStringList &columns) const
{
    // A row with no key (not yet stored, or out of range) is not checked.
    const std::optional<qint64> id = rowId(row);
    if (!id)
        return;
    const columnlengths::Lengths &lengths = stock::declaredLengths(m_table);
    // The stored row is found by its key, with the table and key names quoted and the id bound as
    // the one parameter.
    columnlengths::requireStored(
        database(), m_labels, lengths, columns,
        QStringLiteral("%1 WHERE %2 = ?").arg(columnlengths::quoted(m_table), columnlengths::quoted(m_keyColumn)), {*id},
        what);
}

// Turns the throwing check into a refused() message and false, which is what the update paths can
// return.
bool StockTableModel::storedTextsFit(int row, const QStringList &columns)
{
    try {
        requireStoredLengths(row, QStringLiteral("Položku nie je možné zmeniť"), columns);
    } catch (const AppError &error) {
        emit refused(error.message());
        return false;
    }
    return true;
}

bool StockTableModel::deleteRowFromTable(int row)
{
    if (QSqlTableModel::deleteRowFromTable(row))
        return true;
    // The database's own text is passed through database::errorText before it is shown.
    emit refused(database::errorText(database(), lastError().databaseText()));
    return false;
}

void StockTableModel::reopen()
{
    // setTable reads the field list again; the key is taken as the table's first field.
    setTable(m_table);
    m_rowsRead = false;
    m_keyColumn = record().fieldName(0);
}

ColumnKind StockTableModel::kind(int column) const
{
    return kindOf(record().fieldName(column));
}

QVariant StockTableModel::data(const QModelIndex &index, int role) const
{
    // Edits and the rows Qt stores keep the file's values; only what the
    // user sees and types is text with a decimal comma.
    if (role == EditTextRole)
        return shown(kind(index.column()), cellValue(index), Qt::EditRole);
    // The edit role also reaches the base here, so an editor gets the raw stored value, not the
    // shown text.
    if (role != Qt::DisplayRole)
        return QSqlTableModel::data(index, role);
    return shown(kind(index.column()), cellValue(index), role);
}

QVariant StockTableModel::cellValue(const QModelIndex &index) const
{
    const QVariant value = QSqlTableModel::data(index, Qt::EditRole);
    // A row not yet stored holds empty fields as zeros that its record
    // knows to be empty.
    if (value.isNull() || !isDirty())
        return value;
    // A model with no pending changes holds only values read from the file, so the record check is
    // needed only while rows are dirty.
    return record(index.row()).isNull(index.column()) ? QVariant() : value;
}

bool StockTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Values the model writes itself (not strings) and roles other than editing bypass the
    // conversion.
    if (role != Qt::EditRole || value.typeId() != QMetaType::QString)
        return QSqlTableModel::setData(index, value, role);
    // Numbers are read from the trimmed text, while the Text case below stores the value
    // untrimmed.
    const QString text = value.toString().trimmed();
    QVariant stored = text;
    const QString column = record().fieldName(index.column());
    switch (kind(index.column())) {
    // Empty text stores null. Text outside the column's range is refused with the same message as
    // text that is not a number.
    case ColumnKind::Whole: {
        qint64 whole = 0;
        if (text.isEmpty())
            stored = QVariant(); // a typed null would be stored as 0
        else if (numbers::tryToIntInRange(text, wholeMinimum(column), wholeMaximum(column), whole))
            stored = int(whole);
        else {
            emit refused(kNotNumber);
            return false;
        }
        break;
    }
    // Same as the whole case but with no range: empty gives null, and anything tryToDouble rejects
    // is refused.
    case ColumnKind::Decimal: {
        double number = 0;
        if (text.isEmpty())
            stored = QVariant();
        else if (numbers::tryToDouble(text, number))
            stored = number;
        else {
            emit refused(kNotNumber);
            return false;
        }
        break;
    }
    // The text is checked against the column's declared length, and the message names the column
    // by its label.
    case ColumnKind::Text: {
        stored = value.toString();
        const QString why =
            columnlengths::misfit(QStringLiteral("Pole „%1“").arg(columnlabels::of(m_labels, column)), stored.toString(),
                                  columnlengths::of(stock::declaredLengths(m_table), column));
        if (!why.isEmpty()) {
            emit refused(why);
            return false;
        }
        break;
    }
    // Dates and flags are never typed: the call fails without any message.
    case ColumnKind::Date:
    case ColumnKind::Flag:
        return false;
    }
    return QSqlTableModel::setData(index, stored, role);
}

bool StockTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // The removal is written at once; submitAll is not reached when the base removal fails.
    return QSqlTableModel::removeRows(row, count, parent) && submitAll();
}

Qt::ItemFlags StockTableModel::flags(const QModelIndex &index) const
{
    // Date columns lose ItemIsEditable; the other flags come from the base.
    Qt::ItemFlags result = QSqlTableModel::flags(index);
    // The date of a row is the date of its last stored change.
    if (kind(index.column()) == ColumnKind::Date)
        result &= ~Qt::ItemIsEditable;
    return result;
}

std::optional<qint64> StockTableModel::rowId(int row) const
{
    // A row outside the model has no key.
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    // cellValue is used so that a pending row's key, which the record marks null, comes back
    // empty.
    const QVariant id = cellValue(index(row, fieldIndex(m_keyColumn)));
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

std::optional<qint64> StockTableModel::takeInsertedId()
{
    // The id is cleared as it is read, so a second call returns nothing until another insert
    // stores one.
    return std::exchange(m_insertedId, std::nullopt);
}

void StockTableModel::setRequired(const QStringList &columns)
{
    m_required = columns;
}

QString StockTableModel::missingRequired(const QSqlRecord &values) const
{
    QStringList missing;
    // A field that holds only spaces counts as missing. The captions are joined with ", ", so
    // blank Nazov and MJ give one message naming both.
    for (const QString &column : m_required) {
        if (values.isNull(column) || values.value(column).toString().trimmed().isEmpty())
            missing << headerData(values.indexOf(column), Qt::Horizontal).toString();
    }
    if (missing.isEmpty())
        return {};
    return QStringLiteral("Položka sa neuloží: vyplňte %1.").arg(missing.join(QStringLiteral(", ")));
}

GoodsModel::GoodsModel(const QSqlDatabase &db, QObject *parent)
    : StockTableModel(QStringLiteral("Sklad"), columnlabels::Table::Sklad, db, parent)
{
    // Services set no required columns, so for them missingRequired always returns empty.
    setRequired({QStringLiteral("Cislo"), QStringLiteral("Nazov"), QStringLiteral("MJ"), QStringLiteral("Cena")});
}

bool GoodsModel::insertRowIntoTable(const QSqlRecord &values)
{
    // The row is checked first, so the user is not asked for a description of a row that will be
    // refused.
    if (const QString missing = missingRequired(values); !missing.isEmpty()) {
        emit refused(missing);
        return false;
    }
    // Without an askDescription callback, the stock's default description is used.
    const QString description = askDescription ? askDescription() : stock::defaultDescription();
    try {
        // The new key is kept for takeInsertedId.
        m_insertedId = stock::addGoods(database(), goodsOf(values), description);
    } catch (const AppError &error) {
        emit refused(error.message());
        return false;
    }
    return true;
}

bool GoodsModel::updateRowInTable(int row, const QSqlRecord &edited)
{
    // The model's whole record for the row is written; edited only tells which columns changed.
    const QSqlRecord values = record(row);
    const std::optional<qint64> id = rowId(row);
    if (const QString missing = missingRequired(values); !missing.isEmpty() || !id) {
        emit refused(missing);
        return false;
    }
    // Only the changed columns are length-checked and passed on, so a stored text too long for its
    // column does not block edits elsewhere in the row.
    const QStringList changed = columnlengths::writtenColumns(edited);
    if (!storedTextsFit(row, changed))
        return false;
    const QString description = askDescription ? askDescription() : stock::defaultDescription();
    try {
        stock::updateGoods(database(), *id, goodsOf(values), changed, description);
    } catch (const AppError &error) {
        emit refused(error.message());
        return false;
    }
    return true;
}

ServicesModel::ServicesModel(const QSqlDatabase &db, QObject *parent)
    : StockTableModel(QStringLiteral("Sluzby"), columnlabels::Table::Sluzby, db, parent)
{
}

bool ServicesModel::insertRowIntoTable(const QSqlRecord &values)
{
    // Services are stored with no required-field check and no description.
    try {
        m_insertedId = stock::addService(database(), serviceOf(values));
    } catch (const AppError &error) {
        emit refused(error.message());
        return false;
    }
    return true;
}

bool ServicesModel::updateRowInTable(int row, const QSqlRecord &edited)
{
    const std::optional<qint64> id = rowId(row);
    const QStringList changed = columnlengths::writtenColumns(edited);
    // A row with no key fails without a message; a length misfit has already emitted one.
    if (!id || !storedTextsFit(row, changed))
        return false;
    try {
        stock::updateService(database(), *id, serviceOf(record(row)), changed);
    } catch (const AppError &error) {
        emit refused(error.message());
        return false;
    }
    return true;
}

LogModel::LogModel(const QString &sql, const QStringList &captions, QObject *parent)
    : QSqlQueryModel(parent)
    , m_sql(sql)
    , m_captions(captions)
{
}

void LogModel::show(const QSqlDatabase &db, std::optional<qint64> ownerId)
{
    // The connection and owner are kept so that refresh() can run the query again.
    m_db = db;
    m_owner = ownerId;
    refresh();
}

void LogModel::refresh()
{
    // With the connection closed, the model is emptied instead of queried.
    if (!m_db.isOpen()) {
        clear();
        return;
    }
    // Without an owner, a null of type qint64 is bound as the one parameter.
    setQuery(database::exec(m_db, m_sql, {m_owner ? QVariant(*m_owner) : QVariant(QMetaType::fromType<qint64>())}));
    // Every row is read at once, as select() does for the table models.
    readToEnd(*this);
    // A new query resets the header.
    for (int column = 0; column < m_captions.size() && column + 1 < columnCount(); ++column)
        setHeaderData(column + 1, Qt::Horizontal, m_captions[column]);
}

std::optional<qint64> LogModel::rowId(int row) const
{
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    // Column 0 holds the key, as the query is required to select it first.
    return record(row).value(0).toLongLong();
}

QVariant LogModel::data(const QModelIndex &index, int role) const
{
    // The kind comes from the field name, so only a column named Pohyb becomes a check box.
    const ColumnKind columnKind = kindOf(record().fieldName(index.column()));
    if (columnKind == ColumnKind::Flag) {
        // Any nonzero value is checked, and the display text is dropped so that only the box
        // shows.
        if (role == Qt::CheckStateRole)
            return QSqlQueryModel::data(index, Qt::DisplayRole).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole)
            return QVariant();
    }
    const QVariant value = QSqlQueryModel::data(index, role);
    // Roles other than display are returned unchanged.
    if (role != Qt::DisplayRole)
        return value;
    return shown(columnKind, value, role);
}
