#include "platform/textfile.h"

#include "platform/errors.h"
#include "platform/errortexts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

namespace textfile {

namespace {

constexpr char kEndOfFile = 26;
// Bytes read at a time: a few lines of any file the program writes.
constexpr qint64 kChunk = 16 * 1024;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The reason given for a file above its kind's size limit.
QString tooLarge(qint64 limit)
{
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = 1024 * kKiB;
    if (limit % kMiB == 0)
        return QStringLiteral("je väčší ako %1 MiB").arg(limit / kMiB);
    if (limit % kKiB == 0)
        return QStringLiteral("je väčší ako %1 KiB").arg(limit / kKiB);
    return QStringLiteral("je väčší ako %1 bajtov").arg(limit);
}

[[noreturn]] void throwWriteError(const QString &path, const QString &reason)
{
    throw IoError(QStringLiteral("Súbor %1 sa nepodarilo zapísať: %2").arg(shown(path), reason));
}

} // namespace

LineReader::LineReader(const QString &path, qint64 sizeLimit)
    : m_path(path)
    , m_limit(sizeLimit)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        fail(errortexts::fileError(*file));
    // A regular file's size is known before anything is read; a device that
    // does not tell is held to the limit while it is read.
    if (!file->isSequential() && file->size() > m_limit)
        fail(tooLarge(m_limit));
    m_device = std::move(file);
}

LineReader::LineReader(const QByteArray &data)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    m_device = std::move(buffer);
}

LineReader::~LineReader() = default;

void LineReader::fail(const QString &reason) const
{
    throw IoError(QStringLiteral("Súbor %1 sa nepodarilo prečítať: %2").arg(shown(m_path), reason));
}

bool LineReader::fill()
{
    if (m_deviceEnd)
        return false;
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    // One byte past the limit is enough to refuse the file.
    qint64 wanted = kChunk;
    if (m_limit >= 0)
        wanted = std::min(wanted, m_limit + 1 - m_taken);
    const QByteArray chunk = m_device->read(wanted);
    if (chunk.isEmpty()) {
        if (auto *file = qobject_cast<QFile *>(m_device.get()); file && file->error() != QFileDevice::NoError)
            fail(errortexts::fileError(*file));
        m_deviceEnd = true;
        return false;
    }
    m_taken += chunk.size();
    if (m_limit >= 0 && m_taken > m_limit)
        fail(tooLarge(m_limit));
    m_buffer += chunk;
    return true;
}

std::optional<QByteArray> LineReader::next()
{
    if (m_textEnd)
        return std::nullopt;
    // Bytes after m_pos already searched for a line end.
    qsizetype scanned = 0;
    for (;;) {
        const char *begin = m_buffer.constData() + m_pos;
        const char *end = m_buffer.constData() + m_buffer.size();
        const char *found = std::find_if(begin + scanned, end, [](char c) {
            return c == '\r' || c == '\n' || c == kEndOfFile;
        });
        if (found == end) {
            scanned = end - begin;
            if (fill())
                continue;
            // A last line without its line end still counts.
            m_textEnd = true;
            if (scanned == 0)
                return std::nullopt;
            return m_buffer.mid(m_pos);
        }
        const qsizetype at = found - m_buffer.constData();
        if (*found == kEndOfFile) {
            m_textEnd = true;
            if (at == m_pos)
                return std::nullopt;
            return m_buffer.mid(m_pos, at - m_pos);
        }
        // A CR at the end of what is read may be the first half of CR LF.
        if (*found == '\r' && at + 1 == m_buffer.size() && !m_deviceEnd) {
            scanned = at - m_pos;
            fill();
            continue;
        }
        QByteArray line = m_buffer.mid(m_pos, at - m_pos);
        m_pos = at + 1;
        if (*found == '\r' && m_pos < m_buffer.size() && m_buffer.at(m_pos) == '\n')
            ++m_pos;
        return line;
    }
}

QList<QByteArray> LineReader::next(int count)
{
    QList<QByteArray> lines;
    while (lines.size() < count) {
        std::optional<QByteArray> line = next();
        if (!line)
            break;
        lines.append(std::move(*line));
    }
    return lines;
}

QList<QByteArray> splitLines(const QByteArray &data)
{
    LineReader reader(data);
    QList<QByteArray> lines;
    while (std::optional<QByteArray> line = reader.next())
        lines.append(std::move(*line));
    return lines;
}

QStringList readLines(const QString &path, int maxLines, qint64 sizeLimit)
{
    LineReader reader(path, sizeLimit);
    QStringList lines;
    for (const QByteArray &raw : reader.next(maxLines))
        lines.append(QString::fromUtf8(raw));
    return lines;
}

QString readFirstLine(const QString &path, qint64 sizeLimit)
{
    if (!QFileInfo::exists(path))
        return QString();
    LineReader reader(path, sizeLimit);
    const std::optional<QByteArray> line = reader.next();
    return line ? QString::fromUtf8(*line) : QString();
}

void writeBytes(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    // Never fall back to writing the target in place: a failure must leave it whole.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throwWriteError(path, errortexts::fileError(file));
    if (file.write(data) != data.size()) {
        // A short write sets no error of its own (a full disk, a size limit).
        const QString reason = file.error() == QFileDevice::NoError
            ? QStringLiteral("zapísala sa len časť údajov (disk je plný alebo je súbor príliš veľký)")
            : errortexts::fileError(file);
        file.cancelWriting();
        throwWriteError(path, reason);
    }
    // A short file sits in the write buffer until here; commit() would not
    // notice a failed flush (a full disk) and rename a truncated file.
    if (!file.flush()) {
        const QString reason = errortexts::fileError(file);
        file.cancelWriting();
        throwWriteError(path, reason);
    }
    if (!file.commit())
        throwWriteError(path, errortexts::fileError(file));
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
