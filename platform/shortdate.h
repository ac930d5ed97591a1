#pragma once

#include <QDate>
#include <QString>

// Dates as the program shows and writes them: "14. 12. 2026".
QString formatShortDate(const QDate &date);
// Day, month and year separated by points, with or without blanks, leading
// zeros optional ("14.12.2026", "4. 2. 2026"). An invalid QDate otherwise.
QDate parseDateLenient(const QString &text);
