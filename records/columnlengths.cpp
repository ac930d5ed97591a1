#include "records/columnlengths.h"

#include "platform/errors.h"
#include "records/database.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>

namespace columnlengths {

Lengths fromStatement(const QString &createStatement)
{
    static const QRegularExpression declared(QStringLiteral(R"(\[(\w+)\]\s+(?:VAR)?CHAR\((\d+)\))"),
                                             QRegularExpression::CaseInsensitiveOption);
    Lengths lengths;
    auto it = declared.globalMatch(createStatement);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        lengths << Declared{match.captured(1), match.captured(2).toInt()};
    }
    return lengths;
}

int of(const Lengths &lengths, const QString &column)
{
    for (const Declared &declared : lengths) {
        if (declared.column.compare(column, Qt::CaseInsensitive) == 0)
            return declared.length;
    }
    return 0;
}

QString tooLong(const QString &field, qint64 length, int limit)
{
    return QStringLiteral("%1 má %2 znakov, pojme ich najviac %3.").arg(field).arg(length).arg(limit);
}

void refuse(const QString &what, columnlabels::Table table, const QString &column, qint64 length, int limit)
{
    throw ConversionError(what + QStringLiteral(": ")
                          + tooLong(QStringLiteral("pole „%1“").arg(columnlabels::of(table, column)), length, limit));
}

QStringList columnsOf(const QString &createStatement)
{
    // A column's definition follows the opening parenthesis or a comma; a
    // constraint's or a reference's bracketed names do not.
    static const QRegularExpression column(QStringLiteral(R"([(,]\s*\[(\w+)\]\s+\w)"));
    QStringList columns;
    auto it = column.globalMatch(createStatement);
    while (it.hasNext())
        columns << it.next().captured(1);
    return columns;
}

QString quoted(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString cutSelectList(const Lengths &lengths, const QStringList &columns, int undeclaredLimit)
{
    QStringList list;
    for (const QString &column : columns) {
        const int declared = of(lengths, column);
        const int limit = declared > 0 ? declared : undeclaredLimit;
        const QString name = quoted(column);
        list << (limit > 0 ? QStringLiteral("CASE WHEN typeof(%1) IN ('text', 'blob') THEN substr(%1, 1, %2) ELSE %1 END AS %1")
                                 .arg(name)
                                 .arg(limit)
                           : name);
    }
    return list.join(QStringLiteral(", "));
}

QString cutSelectStatement(const QSqlTableModel &model, const Lengths &lengths, const QString &orderBy,
                           int undeclaredLimit)
{
    const QSqlRecord record = model.record();
    if (record.isEmpty())
        return {};
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    QString statement = QStringLiteral("SELECT %1 FROM %2").arg(cutSelectList(lengths, columns, undeclaredLimit), quoted(model.tableName()));
    if (!model.filter().isEmpty())
        statement += QStringLiteral(" WHERE ") + model.filter();
    if (!orderBy.isEmpty())
        statement += QLatin1Char(' ') + orderBy;
    return statement;
}

QStringList textColumns(const Lengths &lengths)
{
    QStringList columns;
    for (const Declared &declared : lengths)
        columns << declared.column;
    return columns;
}

void requireStored(const QSqlDatabase &db, columnlabels::Table table, const Lengths &lengths, const QStringList &columns,
                   const QString &from, const QVariantList &values, const QString &what)
{
    QList<Declared> measured;
    QStringList measures;
    for (const QString &column : columns) {
        if (const int length = of(lengths, column)) {
            measured << Declared{column, length};
            measures << QStringLiteral("max(length(%1))").arg(quoted(column));
        }
    }
    if (measured.isEmpty())
        return;
    QSqlQuery query = database::exec(db, QStringLiteral("SELECT %1 FROM %2").arg(measures.join(QStringLiteral(", ")), from),
                                     values);
    if (!query.next())
        return;
    for (int i = 0; i < measured.size(); ++i) {
        const qint64 length = query.value(i).toLongLong();
        if (length > measured[i].length)
            refuse(what, table, measured[i].column, length, measured[i].length);
    }
}

QStringList writtenColumns(const QSqlRecord &values)
{
    QStringList columns;
    for (int i = 0; i < values.count(); ++i) {
        if (values.isGenerated(i))
            columns << values.fieldName(i);
    }
    return columns;
}

} // namespace columnlengths
