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
        lengths << Declared{match.captured(1), match.captured(2).toInt() * kBytesPerCharacter};
    }
    return lengths;
}

int of(const Lengths &lengths, const QString &column)
{
    for (const Declared &declared : lengths) {
        if (declared.column.compare(column, Qt::CaseInsensitive) == 0)
            return declared.limit;
    }
    return 0;
}

namespace {

// A text's length as the file and its SQL count it: UTF-8 bytes.
qint64 bytes(const QString &text)
{
    return text.toUtf8().size();
}

QString tooLong(const QString &field, qint64 bytes, int limit)
{
    return QStringLiteral("%1 má %2 bajtov, pojme ich najviac %3 (písmeno s diakritikou zaberá viac ako jeden bajt).")
        .arg(field, QString::number(bytes), QString::number(limit));
}

QString holdsNul(const QString &field)
{
    return QStringLiteral("%1 obsahuje neplatný znak (s kódom 0).").arg(field);
}

QString fieldOf(columnlabels::Table table, const QString &column)
{
    return QStringLiteral("pole „%1“").arg(columnlabels::of(table, column));
}

[[noreturn]] void refuse(const QString &what, const QString &why)
{
    throw ConversionError(what + QStringLiteral(": ") + why);
}

// One text column read cut to at most limit bytes and before its first NUL
// (substr of a text stops there). The column is named once, so that a text
// of many megabytes is read once, and the statement stays as quick to
// prepare as a plain one.
QString cutText(const QString &name, int limit)
{
    return QStringLiteral("substr(CAST(substr(CAST(%1 AS BLOB), 1, %2) AS TEXT), 1, %2)")
        .arg(name, QString::number(limit));
}

} // namespace

QString misfit(const QString &field, const QString &text, int limit)
{
    if (limit <= 0)
        return {};
    if (const qint64 length = bytes(text); length > limit)
        return tooLong(field, length, limit);
    if (text.contains(QChar(0)))
        return holdsNul(field);
    return {};
}

void require(const QString &what, columnlabels::Table table, const QString &column, const QString &text, int limit)
{
    if (const QString why = misfit(fieldOf(table, column), text, limit); !why.isEmpty())
        refuse(what, why);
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
        // Each piece is put in whole: a name may hold what arg() would take
        // for a marker of its own ("Pozn%1").
        list << (limit > 0 ? QStringLiteral("CASE typeof(%1) WHEN 'text' THEN %2 WHEN 'blob' THEN substr(%1, 1, %3) "
                                            "ELSE %1 END AS %1")
                                 .arg(name, cutText(name, limit), QString::number(limit))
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
    Lengths measured;
    for (const QString &column : columns) {
        if (const int limit = of(lengths, column))
            measured << Declared{column, limit};
    }
    if (measured.isEmpty())
        return;
    // One measure of each column at a time, so that a text of many
    // megabytes is held once: the stored bytes (past a NUL too) of the texts
    // and blobs the cut reads, numbers being read as stored; then, of texts
    // that fit, whether one holds a NUL.
    const auto measure = [&](const QString &expression) {
        QStringList measures;
        for (const Declared &declared : measured)
            measures << expression.arg(quoted(declared.column));
        QSqlQuery query = database::exec(
            db, QStringLiteral("SELECT %1 FROM %2").arg(measures.join(QStringLiteral(", ")), from), values);
        QList<qint64> found;
        if (query.next()) {
            for (qsizetype i = 0; i < measured.size(); ++i)
                found << query.value(int(i)).toLongLong();
        }
        return found;
    };
    const QList<qint64> bytes = measure(QStringLiteral("max(CASE WHEN typeof(%1) IN ('text', 'blob') THEN length(CAST(%1 AS BLOB)) END)"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] > measured[i].limit)
            refuse(what, tooLong(fieldOf(table, measured[i].column), bytes[i], measured[i].limit));
    }
    const QList<qint64> nuls = measure(QStringLiteral("max(typeof(%1) = 'text' AND instr(CAST(%1 AS BLOB), x'00') > 0)"));
    for (qsizetype i = 0; i < nuls.size(); ++i) {
        if (nuls[i] != 0)
            refuse(what, holdsNul(fieldOf(table, measured[i].column)));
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
