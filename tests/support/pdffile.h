#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <optional>

// Reads back the parts of a written PDF that the tests check: the page, the
// document information, the viewer preferences and the one image with its
// pixels. Enough for the files the program writes (one page, plain objects,
// the image's stream deflated); not a general PDF reader.
class PdfFile
{
public:
    explicit PdfFile(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    static std::optional<PdfFile> load(const QString &path);

    const QByteArray &bytes() const { return m_bytes; }
    // How often a PDF name or key occurs, e.g. "/Type /Page" (not "/Pages").
    int count(const QString &pattern) const;
    // The first captured group of pattern, empty when it does not match.
    QString capture(const QString &pattern) const;

    int pageCount() const { return count(QStringLiteral("/Type\\s*/Page\\b(?!s)")); }
    int imageCount() const { return count(QStringLiteral("/Subtype\\s*/Image\\b")); }
    // "[0 0 590 840]" as four numbers joined by blanks: "0 0 590 840".
    QString mediaBox() const;
    QString creator() const { return capture(QStringLiteral("/Creator\\s*\\(([^)]*)\\)")); }
    QString creationDate() const { return capture(QStringLiteral("/CreationDate\\s*\\(([^)]*)\\)")); }
    // The value of one entry of the viewer preferences: "true", "false" or empty.
    QString viewerPreference(const QString &key) const;
    // The dictionary of the image XObject and its stream, inflated when it
    // names the FlateDecode filter. Empty when there is no image.
    QByteArray imageDictionary() const;
    QByteArray imagePixels() const;
    // The picture's placement: the "cm" matrix before the image is drawn.
    QString imageMatrix() const;

private:
    QByteArray m_bytes;
};
