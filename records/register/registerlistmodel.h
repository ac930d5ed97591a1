#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QStringList>
#include <QVariant>

// The register window's list of invoices. It reads the keys of every row in
// the list's order at once, then the rows' values a page at a time, by key,
// as the grid shows them. Every statement is read to its end before it goes:
// a statement left open would hold SQLite's read lock on the file, and a
// second copy of the program could not write while the window lives.
// Derives from QSqlQueryModel only to be handed where one is expected; it
// never fetches more, it knows its rows from the start.
class RegisterListModel final : public QSqlQueryModel
{
public:
    // columns are read from table; the first is the key.
    RegisterListModel(QString table, QStringList columns, QObject *parent = nullptr);

    // Lists the rows in the order of orderBy (an ORDER BY text); throws
    // DatabaseError when the file refuses.
    void select(const QSqlDatabase &db, const QString &orderBy);
    // No rows; the connection is no longer used.
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex & = {}) const override { return false; }
    void fetchMore(const QModelIndex & = {}) override {}

private:
    using Page = QList<QVariantList>;
    const Page &page(int number) const;

    QString m_table;
    QStringList m_columns;
    // The connection's name: a copy of the connection would keep it alive
    // past its owner.
    QString m_connection;
    QList<qint64> m_keys;
    mutable QHash<int, Page> m_pages;
    mutable QList<int> m_recent; // pages kept, the least recently read first
};
