#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QSqlTableModel>

#include <functional>

// A table model that behaves like the record lists users know: a new row
// left untouched is dropped instead of stored empty, rows of equal sort
// value keep the order in which they were stored, a row the file refuses is
// reported (refused) and stays unstored in the model, and no statement stays
// open once the rows are read, so that another program may write the file.
class RecordTableModel : public QSqlTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordTableModel)

public:
    RecordTableModel(QObject *parent, const QSqlDatabase &db);

    // Sorts by column, then by keyColumn among equal values.
    void setSortWithKey(const QString &column, const QString &keyColumn);
    // A row whose column is empty (or blank) is not stored; refused() then
    // carries message.
    void setRequired(const QString &column, const QString &message);
    // Turns SQLite's text of a refused statement into the user's message.
    std::function<QString(const QString &sqliteText)> describeError;

    // How the texts of a column sit in their cells.
    void setColumnAlignment(int column, Qt::Alignment alignment);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Reads every row, so that the statement is done with the file.
    bool select() override;
    // Whether the rows have been read since the table was set; a list
    // reads them when it is first shown or a command needs them.
    bool rowsRead() const { return m_rowsRead; }
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool submit() override;

signals:
    // A row was not stored (or deleted); the text says why.
    void refused(const QString &message);

protected:
    // Refuses the row being stored: the model's error and refused() carry
    // message. Always false.
    bool refuse(const QString &message);
    QString orderByClause() const override;
    bool insertRowIntoTable(const QSqlRecord &values) override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;
    bool deleteRowFromTable(int row) override;

private:
    bool newRowUntouched() const;
    bool hasRequired(const QSqlRecord &values);
    bool reported(bool stored);

    QString m_sortColumn;
    QString m_keyColumn;
    QString m_requiredColumn;
    QString m_requiredMessage;
    QPersistentModelIndex m_newRow;
    QHash<int, Qt::Alignment> m_alignments;
    bool m_rowsRead = false;
};
