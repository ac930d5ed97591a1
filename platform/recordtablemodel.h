#pragma once

#include <QHash>
#include <QSqlTableModel>

// A table model that behaves like the record lists users know: a new row
// left untouched is dropped instead of stored empty, and rows of equal sort
// value keep the order in which they were stored.
class RecordTableModel final : public QSqlTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordTableModel)

public:
    RecordTableModel(QObject *parent, const QSqlDatabase &db);

    // Sorts by column, then by keyColumn among equal values.
    void setSortWithKey(const QString &column, const QString &keyColumn);

    // How the texts of a column sit in their cells.
    void setColumnAlignment(int column, Qt::Alignment alignment);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool submit() override;
    void revert() override;

protected:
    QString orderByClause() const override;

private:
    bool newRowUntouched() const;

    QString m_sortColumn;
    QString m_keyColumn;
    int m_newRow = -1;
    QHash<int, Qt::Alignment> m_alignments;
};
