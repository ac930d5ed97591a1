#pragma once

#include <QFile>
#include <QtGlobal>

// Bytes this process has read from files and pipes so far, as the kernel
// counts them (rchar of /proc/self/io); -1 when it does not tell.
inline qint64 bytesReadByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = io.readAll();
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}
