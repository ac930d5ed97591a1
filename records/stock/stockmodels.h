#pragma once

#include "records/columnlabels.h"

#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <functional>
#include <optional>

// The models behind the stock window's grids. Numbers are shown and typed
// with a decimal comma, dates in the Slovak short form; a typed value that is
// not a number is refused before it reaches the row.

// How one column is shown and typed.
enum class ColumnKind { Text, Whole, Decimal, Date, Flag };

// Goods or services, edited in the grid (typed as text: setData converts a
// text with the program's number rules) and written through the stock's
// rules, so that a goods row is stored with its movement. Only the columns
// the user changed are written. Each text is read cut to its column, so that
// a text another tool stored far beyond it is never taken whole; an edit of
// such a text is refused, as it would store the cut text in place of the
// stored one, while the row's other columns may still be changed.
class StockTableModel : public QSqlTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockTableModel)

public:
    // A value as the user types it: a number with a decimal comma.
    static constexpr int EditTextRole = Qt::UserRole + 1;

    // labels: the names the messages give the table's columns.
    StockTableModel(const QString &table, columnlabels::Table labels, const QSqlDatabase &db, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Reads every row, so that no statement keeps the file locked for
    // another program.
    bool select() override;
    // Whether the rows have been read since the table was opened; the
    // window reads them when it is first shown or a command needs them.
    bool rowsRead() const { return m_rowsRead; }
    // A deleted row leaves the file at once, as every change the user makes.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // Reads the table's columns again (after the connection changed its
    // file); select() then reads the rows.
    void reopen();
    // The key of a row, empty for a row not yet stored.
    std::optional<qint64> rowId(int row) const;
    // The key of the row stored last as a new one, once.
    std::optional<qint64> takeInsertedId();
    // Throws ConversionError naming the first text of the stored row that
    // does not fit its column (longer than it holds, or holding a NUL: the
    // model holds it cut); what says what cannot be done. Compared in SQL; a row not yet stored passes.
    void requireStoredLengths(int row, const QString &what) const;
    // The same for these columns only.
    void requireStoredLengths(int row, const QString &what, const QStringList &columns) const;

signals:
    // A value or a row was refused; the text says why.
    void refused(const QString &message);

protected:
    ColumnKind kind(int column) const;
    // Named columns the user must fill before the row is stored, with their
    // captions; empty when all are there.
    QString missingRequired(const QSqlRecord &values) const;
    void setRequired(const QStringList &columns);
    // As requireStoredLengths for the columns a store writes, before the row
    // is written: false after refused() said why.
    bool storedTextsFit(int row, const QStringList &columns);
    bool deleteRowFromTable(int row) override;
    QString selectStatement() const override;

    std::optional<qint64> m_insertedId;

private:
    // The value a cell holds, null when it is empty.
    QVariant cellValue(const QModelIndex &index) const;

    QString m_table;
    columnlabels::Table m_labels;
    QString m_keyColumn;
    QStringList m_required;
    bool m_rowsRead = false;
};

// The goods (Sklad). Asks the description of each stored change before it
// writes the row and its movement together.
class GoodsModel final : public StockTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GoodsModel)

public:
    explicit GoodsModel(const QSqlDatabase &db, QObject *parent = nullptr);
    // Asks for the description of a change ("-" when the user gives none).
    std::function<QString()> askDescription;

protected:
    bool insertRowIntoTable(const QSqlRecord &values) override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;
};

// The services (Sluzby), dated on every store.
class ServicesModel final : public StockTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServicesModel)

public:
    explicit ServicesModel(const QSqlDatabase &db, QObject *parent = nullptr);

protected:
    bool insertRowIntoTable(const QSqlRecord &values) override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;
};

// The log rows of one goods row or service, newest first, read only.
class LogModel final : public QSqlQueryModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogModel)

public:
    // sql selects the key first, then the shown columns with these captions,
    // and takes the owner's key as its one value.
    LogModel(const QString &sql, const QStringList &captions, QObject *parent = nullptr);
    // Shows the rows of this owner; none when there is no owner.
    void show(const QSqlDatabase &db, std::optional<qint64> ownerId);
    void refresh();
    std::optional<qint64> rowId(int row) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString m_sql;
    QStringList m_captions;
    QSqlDatabase m_db;
    std::optional<qint64> m_owner;
};
