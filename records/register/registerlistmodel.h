#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QStringList>
#include <QVariant>

// The register window's list of invoices, in the order of one column and
// then the key. It counts its rows and finds the row it is to stand on with
// counts that an index of the order serves, and reads the rows a page at a
// time as the grid shows them: each page from the nearest row it already
// knows (a page kept, the row it stands on) or from either end of the list,
// along that index. So no step reads every row, however long the register.
// Every statement is read to its end before it goes: a statement left open
// would hold SQLite's read lock on the file, and a second copy of the
// program could not write while the window lives.
// A read from a known row starts from the place the list showed it at: its
// order value as it was read, then its key, so that another copy of the
// program changing or removing that row moves no other row. SQLite orders
// empty values, then numbers, texts and blobs, so the value keeps its kind
// and every byte: it is read as its kind and, for a text or a blob, as its
// bytes, and rebuilt in the statement as that kind (a text from its bytes,
// never through a string: one that is not UTF-8 keeps its bytes; an empty
// one is written out, as an empty byte array would bind as NULL). A text
// or blob longer than 1024 bytes is not kept: its row is no place to start
// from, and the pages near it are read from another known row or from an
// end of the list, which passes over more of the index but never reads the
// long value out. Texts and blobs are shown cut to the bytes their column
// holds: the grid shows no more, and a name of many megabytes written by
// another tool costs no more than a short one.
// A row another copy of the program adds or removes after the list was
// counted may shift the rows of pages read later by one. A row it moves
// stays where a kept page shows it and is passed over at its new place;
// one not shown yet shows at its new place, or not at all when that lies
// among rows read already. The rows of one page follow each other as
// stored, and the list is exact again when it is read anew.
// Derives from QSqlQueryModel only to be handed where one is expected; it
// never fetches more, it knows its rows from the start.
class RegisterListModel final : public QSqlQueryModel
{
public:
    // columns are read from table; the first is the key. Texts and blobs are
    // read cut to the bytes their column holds (kUndeclaredLimit where it
    // declares no length).
    RegisterListModel(QString table, QStringList columns, QObject *parent = nullptr);

    // Lists the rows ordered by sortColumn, then by the key (empty values
    // first). Answers the row of the invoice whose key is keep; -1 when
    // keep is 0 or not stored. Throws DatabaseError when the file refuses.
    int select(const QSqlDatabase &db, const QString &sortColumn, qint64 keep = 0);
    // No rows; the connection is no longer used.
    void clear();

    // The key of a row; 0 when the row is not stored (any more).
    qint64 key(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex & = {}) const override { return false; }
    void fetchMore(const QModelIndex & = {}) override {}

private:
    // A row whose place, order value and key are known: where a read of rows
    // near it starts.
    struct Mark
    {
        int row = -1;
        qint64 key = 0;
        // SQLite's name of the value's kind ("integer", "real", "text",
        // "blob"); "null" for an empty value and "long" for a text or blob
        // too long to keep, neither of which a read starts from.
        QString kind;
        // The number, or the bytes of a text or blob.
        QVariant value;
    };
    // Rows as read: the columns, then the order value's kind and value.
    using Rows = QList<QVariantList>;
    struct Page
    {
        Rows rows; // the columns only
        Mark first;
        Mark last;
    };

    const Page &page(int number) const;
    Rows readRows(int first, int count) const;
    // Rows first .. first + count - 1 read along the index from the top or
    // the bottom of the list, whichever is nearer.
    Rows readFromEnd(int first, int count) const;
    // The same rows read from mark; none when a read from it finds no row.
    Rows readNear(const Mark &mark, int first, int count) const;
    // Rows after (or before) mark in the list's order, the nearest first,
    // skipping skip of them; with inclusive, the mark's own place counts.
    // Invoices a kept page shows are passed over.
    Rows readFrom(const Mark &mark, bool forward, bool inclusive, int skip, int count) const;
    // The same, as the file holds them.
    Rows readPast(const Mark &mark, bool forward, bool inclusive, int skip, int count) const;
    // The nearest known row from which rows first .. first + count - 1 are
    // read; none when either end of the list is nearer.
    Mark nearestMark(int first, int count, int &distance) const;
    // A read may start from the mark.
    bool usable(const Mark &mark) const;
    // The mark has an order value a read can start from, wherever it is.
    static bool holdsValue(const Mark &mark);
    // Drops a kept page.
    void forget(int number) const;
    // The mark of a row as read, at its place in the list.
    Mark markOf(int row, const QVariantList &values) const;
    Rows query(const QString &where, const QVariantList &values, bool forward, int skip, int count) const;
    QSqlDatabase database() const;

    QString m_table;
    QStringList m_columns;
    // The select list: each column as read, texts cut to their columns.
    QString m_read;
    // The order value's kind and value, read after the columns.
    QString m_readMark;
    QString m_sortColumn;
    // The connection's name: a copy of the connection would keep it alive
    // past its owner.
    QString m_connection;
    int m_rows = 0;
    // The rows at the top whose order value is empty: they sort by key only,
    // and no mark is taken among them.
    int m_emptyRows = 0;
    Mark m_anchor;
    mutable QHash<int, Page> m_pages;
    mutable QList<int> m_recent; // pages kept, the least recently read first
    // How many kept pages show each invoice, by key.
    mutable QHash<qint64, int> m_shown;
};
