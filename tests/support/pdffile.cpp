/*
 * Answers the tests' questions about a written PDF by searching its raw bytes. Most queries run a
 * regular expression over a Latin-1 view of the bytes, where each byte maps to one character, so
 * binary streams do not disturb the search. The image queries find the first "/Subtype /Image".
 * imagePixels then takes that image's stream and inflates it with zlib when the image dictionary
 * names FlateDecode.
 */
#include "tests/support/pdffile.h"

#include <QFile>
#include <zlib.h>

std::optional<PdfFile> PdfFile::load(const QString &path)
{
    QFile file(path);
    // nullopt when the file cannot be opened.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PdfFile(file.readAll());
}

int PdfFile::count(const QString &pattern) const
{
    const QString text = QString::fromLatin1(m_bytes);
    int n = 0;
    // Counts non-overlapping matches over the whole file.
    for (auto it = QRegularExpression(pattern).globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

QString PdfFile::capture(const QString &pattern) const
{
    const auto match = QRegularExpression(pattern).match(QString::fromLatin1(m_bytes));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString PdfFile::mediaBox() const
{
    // The lazy group and the trailing blanks drop the spaces just inside the brackets, and
    // simplified collapses the rest: "[ 0  0 590 840 ]" gives "0 0 590 840".
    return capture(QStringLiteral("/MediaBox\\s*\\[\\s*([^\\]]*?)\\s*\\]")).simplified();
}

QString PdfFile::viewerPreference(const QString &key) const
{
    const QString prefs = capture(QStringLiteral("/ViewerPreferences\\s*<<([^>]*)>>"));
    const auto match = QRegularExpression(QStringLiteral("/%1\\s+(\\w+)").arg(key)).match(prefs);
    return match.hasMatch() ? match.captured(1) : QString();
}

QByteArray PdfFile::imageDictionary() const
{
    const qsizetype subtype = m_bytes.indexOf("/Subtype /Image");
    if (subtype < 0)
        return {};
    // The dictionary runs from the last "<<" before the subtype to the first ">>" after it, both
    // markers included.
    const qsizetype start = m_bytes.lastIndexOf("<<", subtype);
    const qsizetype end = m_bytes.indexOf(">>", subtype);
    return m_bytes.mid(start, end + 2 - start);
}

QByteArray PdfFile::imagePixels() const
{
    const qsizetype subtype = m_bytes.indexOf("/Subtype /Image");
    if (subtype < 0)
        return {};
    qsizetype begin = m_bytes.indexOf("stream", subtype);
    if (begin < 0)
        return {};
    // Skips the "stream" keyword and the line end that follows it.
    begin += 6;
    while (begin < m_bytes.size() && (m_bytes[begin] == '\r' || m_bytes[begin] == '\n'))
        ++begin;
    const qsizetype end = m_bytes.indexOf("endstream", begin);
    QByteArray data = m_bytes.mid(begin, end - begin);
    if (!imageDictionary().contains("/FlateDecode"))
        return data;

    z_stream zs{};
    inflateInit(&zs);
    QByteArray out;
    char buffer[65536];
    zs.next_in = reinterpret_cast<Bytef *>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    // Inflates in 64 KiB pieces until the stream ends or inflate fails. A damaged or cut-off
    // stream gives an empty result, not partial pixels.
    while (status == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = sizeof buffer;
        status = inflate(&zs, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
    }
    inflateEnd(&zs);
    return status == Z_STREAM_END ? out : QByteArray();
}

QString PdfFile::imageMatrix() const
{
    // The first six numbers followed by "cm" anywhere in the file.
    return capture(QStringLiteral("([-\\d.]+ [-\\d.]+ [-\\d.]+ [-\\d.]+ [-\\d.]+ [-\\d.]+) cm")).simplified();
}
