#include "records/columnlengths.h"

#include "platform/errors.h"

#include <QRegularExpression>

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

void refuse(const QString &what, columnlabels::Table table, const QString &column, qint64 length, int limit)
{
    throw ConversionError(QStringLiteral("%1: pole „%2“ má %3 znakov, pojme ich najviac %4.")
                              .arg(what, columnlabels::of(table, column))
                              .arg(length)
                              .arg(limit));
}

} // namespace columnlengths
