#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QIODevice;

// The program's small text files: UTF-8, one value per line.
namespace textfile {

// The largest file each kind of reader accepts: nothing the program writes
// comes near these, so a larger file is damaged or not the program's.
inline constexpr qint64 kSmallFileLimit = 64 * 1024;     // one-line and supplier files
inline constexpr qint64 kInvoiceFileLimit = 1024 * 1024; // invoice files

// Streams the lines of a file. Accepts CR LF, LF or a lone CR as line end and
// stops at the end of the file or at byte 26. Only what the caller asks for
// is read, and never more than the size limit: a file above it is refused.
class LineReader final
{
public:
    // Throws IoError naming the file when it cannot be opened or is larger
    // than sizeLimit bytes.
    LineReader(const QString &path, qint64 sizeLimit);
    // Lines of bytes already in memory, without a limit.
    explicit LineReader(const QByteArray &data);
    ~LineReader();
    LineReader(const LineReader &) = delete;
    LineReader &operator=(const LineReader &) = delete;

    // The raw bytes of the next line; nullopt after the last one. Throws
    // IoError when reading fails or the file runs past the size limit.
    std::optional<QByteArray> next();
    // Up to count further lines (fewer when the text ends).
    QList<QByteArray> next(int count);

private:
    bool fill();
    [[noreturn]] void fail(const QString &reason) const;

    std::unique_ptr<QIODevice> m_device;
    QString m_path;
    qint64 m_limit = -1;
    qint64 m_taken = 0;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_deviceEnd = false;
    bool m_textEnd = false;
};

// Up to maxLines lines of a file, decoded as UTF-8. Throws IoError when the
// file cannot be read or is larger than sizeLimit.
QStringList readLines(const QString &path, int maxLines, qint64 sizeLimit = kSmallFileLimit);
// Splits bytes already loaded by the same rules.
QList<QByteArray> splitLines(const QByteArray &data);

// The first line of a small file (a path or number file), or an empty text
// when the file has none or does not exist. Throws IoError when an existing
// file cannot be read or is larger than sizeLimit.
QString readFirstLine(const QString &path, qint64 sizeLimit = kSmallFileLimit);

// Writes every line followed by CR LF. A line is one value of the file, so a
// break inside it (pasted text can hold CR, LF or byte 26) is written as one
// blank instead of shifting every later line. The file is replaced through a
// temporary file in the same folder and a rename, so a failed write leaves
// the previous file whole. Throws IoError on failure.
void writeLines(const QString &path, const QStringList &lines);
// The text with each CR LF, CR, LF or byte 26 in it replaced by one blank.
QString oneLine(const QString &value);
// The one save path of the program: every file it writes (text, options,
// PDF) goes through here. Writes data into a temporary file in the same
// folder, checks the flush and renames it over path; on failure throws
// IoError and leaves the previous file whole and no temporary file.
void writeBytes(const QString &path, const QByteArray &data);

// True when path names an existing file (not a folder).
bool isFile(const QString &path);

} // namespace textfile
