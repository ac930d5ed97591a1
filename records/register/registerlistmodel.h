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
// A read from a known row compares with that row's stored value in the
// statement itself, never with a value read out and bound back: SQLite
// orders empty values, then numbers, texts and blobs, and a value bound back
// could change its kind (an empty blob comes back as a null byte array,
// which binds as NULL) or its bytes (a text that is not UTF-8), and a long
// text would have to be read whole. Texts and blobs are read cut to their
// column's declared length: the grid shows no more, and a name of many
// megabytes written by another tool costs no more than a short one.
// A row another copy of the program adds or removes after the list was
// counted may shift the rows of pages read later by one, a row it changes
// may move them further; the rows of one page follow each other as stored,
// and the list is exact again when it is read anew.
// Derives from QSqlQueryModel only to be handed where one is expected; it
// never fetches more, it knows its rows from the start.
class RegisterListModel final : public QSqlQueryModel
{
public:
    // columns are read from table; the first is the key. Texts and blobs of
    // a column with a declared length are read cut to it.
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
    using Page = QList<QVariantList>;
    // A row whose place and key are known: where a read of rows near it
    // starts, from its stored order value.
    struct Mark
    {
        int row = -1;
        qint64 key = 0;
    };

    const Page &page(int number) const;
    Page readRows(int first, int count) const;
    // Rows first .. first + count - 1 read along the index from the top or
    // the bottom of the list, whichever is nearer.
    Page readFromEnd(int first, int count) const;
    // The same rows read from mark; none when a read from it finds no row
    // (another copy removed it or emptied its order value).
    Page readNear(const Mark &mark, int first, int count) const;
    // Rows after (or before) mark in the list's order, the nearest first,
    // skipping skip of them; with inclusive, the mark's own row counts.
    Page readFrom(const Mark &mark, bool forward, bool inclusive, int skip, int count) const;
    // The nearest known row from which rows first .. first + count - 1 are
    // read; none when either end of the list is nearer.
    Mark nearestMark(int first, int count, int &distance) const;
    Page query(const QString &where, const QVariantList &values, bool forward, int skip, int count) const;
    QSqlDatabase database() const;

    QString m_table;
    QStringList m_columns;
    // The select list: each column as read, texts cut to their columns.
    QString m_read;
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
};
