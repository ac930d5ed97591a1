#include "platform/textfile.h"

#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace textfile {

namespace {

constexpr char kEndOfFile = 26;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void throwWriteError(const QString &path, const QString &reason)
{
    throw IoError(QStringLiteral("Súbor %1 sa nepodarilo zapísať: %2").arg(shown(path), reason));
}

} // namespace

QList<QByteArray> splitLines(const QByteArray &data)
{
    qsizetype end = data.indexOf(kEndOfFile);
    if (end < 0)
        end = data.size();

    QList<QByteArray> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < end) {
        const char c = data.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(data.mid(start, i - start));
            ++i;
            if (c == '\r' && i < end && data.at(i) == '\n')
                ++i;
            start = i;
        } else {
            ++i;
        }
    }
    // A last line without its line end still counts.
    if (start < end)
        lines.append(data.mid(start, end - start));
    return lines;
}

QList<QByteArray> readRawLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("Súbor %1 sa nepodarilo prečítať: %2").arg(shown(path), file.errorString()));
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IoError(QStringLiteral("Súbor %1 sa nepodarilo prečítať: %2").arg(shown(path), file.errorString()));
    return splitLines(data);
}

QStringList readLines(const QString &path)
{
    QStringList lines;
    for (const QByteArray &raw : readRawLines(path))
        lines.append(QString::fromUtf8(raw));
    return lines;
}

QString readFirstLine(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QString();
    const QStringList lines = readLines(path);
    return lines.isEmpty() ? QString() : lines.first();
}

void writeBytes(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    // Never fall back to writing the target in place: a failure must leave it whole.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throwWriteError(path, file.errorString());
    if (file.write(data) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throwWriteError(path, reason);
    }
    // A short file sits in the write buffer until here; commit() would not
    // notice a failed flush (a full disk) and rename a truncated file.
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throwWriteError(path, reason);
    }
    if (!file.commit())
        throwWriteError(path, file.errorString());
}

QString oneLine(const QString &value)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\r\n\x1A]"));
    if (!value.contains(u'\r') && !value.contains(u'\n') && !value.contains(QChar(0x1A)))
        return value;
    return QString(value).replace(breaks, QStringLiteral(" "));
}

void writeLines(const QString &path, const QStringList &lines)
{
    QByteArray data;
    for (const QString &line : lines) {
        data += oneLine(line).toUtf8();
        data += "\r\n";
    }
    writeBytes(path, data);
}

bool isFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

} // namespace textfile
