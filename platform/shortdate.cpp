/*
 * Formats dates as day, month and year with points and blanks, and reads them back from the same
 * pattern with or without blanks.
 */
#include "platform/shortdate.h"

#include <QRegularExpression>

QString formatShortDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1. %2. %3").arg(date.day()).arg(date.month()).arg(date.year());
}

QDate parseDateLenient(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})\s*\.\s*(\d{1,2})\s*\.\s*(\d{1,4})\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    // QDate takes the year first. Parts out of range, such as 31. 2. or month 13, give an invalid
    // date.
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}
