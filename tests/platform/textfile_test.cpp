/*
 * Checks the textfile functions that read and write line-based text. splitLines and LineReader cut
 * bytes at CR LF, LF or a lone CR and stop for good at byte 26. readLines, readFirstLine and
 * LineReader decode UTF-8 and refuse files above a size limit. writeLines writes UTF-8 with a CR
 * LF after each line and replaces the target only once the whole file is written. Each failure
 * surfaces as an IoError whose Slovak message names the path and a reason; the fixture gives every
 * test its own temporary folder and raw byte helpers that bypass textfile.
 */
#include "platform/errors.h"
#include "platform/textfile.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>


namespace {

class TextFile : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // An ASSERT in a void helper ends only the helper, so the calling test goes on after a failed
    // write.
    void writeRaw(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray readRaw(const QString &name) const
    {
        QFile file(path(name));
        // A missing file reads as empty bytes, the same as an empty file, so tests that must tell
        // the two apart also check folderEntries.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList folderEntries() const
    {
        // Hidden entries are listed too, so a leftover temporary file whose name begins with a dot
        // is counted.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
};

TEST_F(TextFile, SplitsOnEveryKindOfLineEnd)
{
    struct Case { QByteArray bytes; QList<QByteArray> lines; };
    // Traced cases: in "a\n\rb" the LF ends a and the lone CR ends an empty line; in "a\r\r\nb"
    // the lone CR ends a and CR LF ends an empty line. A last line without an end is kept, "\r\n"
    // is one empty line, and "" is none. Byte 26 ends the input even in mid-line, so "b\x1ac"
    // yields "b", a leading 26 yields nothing, and in "a\r\x1a\nb" the LF after it is never
    // reached.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"last without end", {"last without end"}},
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb\x1a" "c\r\n", {"a", "b"}},
        {"a\r\n\x1a", {"a"}},
        {"\x1a" "a\r\n", {}},
        {"a\r\x1a\nb", {"a"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textfile::splitLines(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST_F(TextFile, ReadsUtf8LinesAndStopsAtByte26)
{
    // The second argument caps the line count: 10 gives the three lines before byte 26, and 2
    // gives only the first two.
    writeRaw("f.ini", "Kováč s.r.o.\r\nPSČ\nx\x1aignored\r\n");
    EXPECT_EQ(textfile::readLines(path("f.ini"), 10),
              (QStringList{QStringLiteral("Kováč s.r.o."), QStringLiteral("PSČ"), QStringLiteral("x")}));
    EXPECT_EQ(textfile::readLines(path("f.ini"), 2),
              (QStringList{QStringLiteral("Kováč s.r.o."), QStringLiteral("PSČ")}));
    EXPECT_EQ(textfile::readFirstLine(path("f.ini")), QStringLiteral("Kováč s.r.o."));
    textfile::LineReader reader(path("f.ini"), textfile::kSmallFileLimit);
    // LineReader::next returns the raw, undecoded bytes of a line, not a QString.
    EXPECT_EQ(reader.next(), QByteArray("Kov\xc3\xa1\xc4\x8d s.r.o."));
}

TEST_F(TextFile, LinesAcrossReadChunksAreWhole)
{
    // The reader takes the file in pieces; a line or a CR LF may straddle two.
    const qsizetype chunk = 16 * 1024;
    // Each case puts a break at offset chunk - 1. With pieces of chunk bytes, the CR then ends one
    // piece and the following byte starts the next. longLine, at 3 * chunk + 5 bytes, spans four
    // pieces.
    const QByteArray longLine(3 * chunk + 5, 'x');
    struct Case { const char *what; QByteArray bytes; QList<QByteArray> lines; };
    const Case cases[] = {
        {"CR LF split", QByteArray(chunk - 1, 'a') + "\r\nb", {QByteArray(chunk - 1, 'a'), "b"}},
        {"lone CR at the end of a piece", QByteArray(chunk - 1, 'a') + "\rb", {QByteArray(chunk - 1, 'a'), "b"}},
        {"CR as the last byte", QByteArray(chunk - 1, 'a') + "\r", {QByteArray(chunk - 1, 'a')}},
        {"line over several pieces", "a\n" + longLine + "\r\nc", {"a", longLine, "c"}},
        {"byte 26 in a later piece", longLine + "\x1a" "b", {longLine}},
    };
    for (const Case &c : cases) {
        writeRaw("f.fak", c.bytes);
        textfile::LineReader reader(path("f.fak"), textfile::kInvoiceFileLimit);
        // next(10) returns up to ten lines at once, and splitLines on the whole byte array must
        // agree with it.
        EXPECT_EQ(reader.next(10), c.lines) << c.what;
        EXPECT_EQ(textfile::splitLines(c.bytes), c.lines) << c.what;
    }
}

TEST_F(TextFile, FileAboveItsLimitIsRefusedNamingIt)
{
    struct Case { const char *what; qint64 limit; const char *reason; };
    const Case cases[] = {
        {"small file", textfile::kSmallFileLimit, "je väčší ako 64 KiB"},
        {"invoice file", textfile::kInvoiceFileLimit, "je väčší ako 1 MiB"},
    };
    for (const Case &c : cases) {
        // Each file is "first\r\n" (7 bytes) followed by limit - 7 or limit - 6 line feeds, which
        // makes exactly limit bytes and then limit + 1. The line feeds are only empty lines, so
        // the size alone decides.
        SCOPED_TRACE(c.what);
        // Exactly at the limit the file is read; one byte more and it is not,
        // whatever its content.
        writeRaw("f.ini", "first\r\n" + QByteArray(c.limit - 7, '\n'));
        EXPECT_EQ(textfile::readFirstLine(path("f.ini"), c.limit), QStringLiteral("first"));
        writeRaw("f.ini", "first\r\n" + QByteArray(c.limit - 6, '\n'));
        try {
            textfile::readFirstLine(path("f.ini"), c.limit);
            FAIL() << "no exception";
        } catch (const IoError &e) {
            // The message carries the path with native separators and a reason that names the
            // limit.
            EXPECT_EQ(e.message(), QStringLiteral("Súbor %1 sa nepodarilo prečítať: %2")
                                       .arg(QDir::toNativeSeparators(path("f.ini")), QString::fromUtf8(c.reason)));
        }
        // All three entry points refuse the oversized file; the reader already refuses in its
        // constructor.
        EXPECT_THROW(textfile::readLines(path("f.ini"), 1, c.limit), IoError);
        EXPECT_THROW(textfile::LineReader(path("f.ini"), c.limit), IoError);
    }
}

TEST_F(TextFile, ReaderWithoutAKnownSizeStopsAtTheLimit)
{
    // A device that does not tell its size is cut off as it is read.
    const QString fifo = path("fifo");
    // A FIFO has no size to check up front, so the limit can only be applied to the bytes as they
    // arrive.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The writer finds the pipe closed once the reader gives up.
    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
    // Opening a FIFO for writing blocks until a reader opens it, so the writer runs on a thread of
    // its own. It offers twice the small-file limit.
    std::thread writer([&] {
        QFile out(fifo);
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray(2 * textfile::kSmallFileLimit, 'x'));
    });
    EXPECT_THROW(textfile::readFirstLine(fifo), IoError);
    // The thread is joined only after readFirstLine has thrown, once the write into the closed
    // pipe has returned.
    writer.join();
    std::signal(SIGPIPE, oldHandler);
}

TEST_F(TextFile, MissingFileFailsToReadButHasNoFirstLine)
{
    EXPECT_THROW(textfile::readLines(path("missing.ini"), 1), IoError);
    EXPECT_THROW(textfile::LineReader(path("missing.ini"), textfile::kSmallFileLimit), IoError);
    // Unlike readLines, readFirstLine gives a null QString for a missing file, the same as for an
    // empty one.
    EXPECT_EQ(textfile::readFirstLine(path("missing.ini")), QString());
    writeRaw("empty.ini", "");
    EXPECT_EQ(textfile::readFirstLine(path("empty.ini")), QString());
    // A folder is not a file: reading it is an error, not an empty file.
    EXPECT_THROW(textfile::readFirstLine(m_dir.path()), IoError);
}

TEST_F(TextFile, WritesCrLfAfterEveryLineAndReplacesTheFile)
{
    writeRaw("f.ini", "old content that is longer than the new one\r\n");
    // Each line, the last included, is followed by CR LF, and an empty QString becomes a bare CR
    // LF. The old, longer content leaves no tail behind.
    textfile::writeLines(path("f.ini"), {QStringLiteral("Čačo"), QString(), QStringLiteral("3")});
    EXPECT_EQ(readRaw("f.ini"), QByteArray("\xc4\x8c" "a\xc4\x8do\r\n\r\n3\r\n"));
    EXPECT_EQ(textfile::readLines(path("f.ini"), 10), (QStringList{QStringLiteral("Čačo"), QString(), QStringLiteral("3")}));

    // An empty list writes a zero-byte file, not a lone CR LF, and no temporary file is left
    // beside it.
    textfile::writeLines(path("f.ini"), {});
    EXPECT_EQ(readRaw("f.ini"), QByteArray());
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("f.ini")});
}

TEST_F(TextFile, WriteIntoMissingFolderThrowsNamingThePath)
{
    const QString target = path("no-such-folder/f.ini");
    try {
        textfile::writeLines(target, {QStringLiteral("x")});
        FAIL() << "no exception";
    } catch (const IoError &e) {
        // Only the prefix is compared, since the reason part depends on the failure.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Súbor %1 sa nepodarilo zapísať: ").arg(target)))
            << e.message().toStdString();
    }
    // The failed write creates neither the folder nor any file.
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(TextFile, WriteOntoAFolderThrowsAndKeepsIt)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("taken")));
    // The folder must not be removed or replaced to make room for the file, and isFile is false
    // for it.
    EXPECT_THROW(textfile::writeLines(path("taken"), {QStringLiteral("x")}), IoError);
    EXPECT_TRUE(QFileInfo(path("taken")).isDir());
    EXPECT_FALSE(textfile::isFile(path("taken")));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("taken")});
}

TEST_F(TextFile, FailedWriteLeavesThePreviousFileWholeAndNoTemporaryFile)
{
    const QByteArray previous = "Kováč\r\n12\r\n";
    // A long file fails while it is written; a short one stays in the write
    // buffer and fails only when it is flushed before the rename.
    const struct
    {
        const char *what;
        QStringList lines;
        rlim_t limit;
    } cases[] = {
        {"long file", QStringList(2000, QStringLiteral("a line long enough to pass the limit")), 4096},
        {"short file", QStringList(20, QStringLiteral("a short line")), 64},
    };
    for (const auto &c : cases) {
        // The previous content is written again before each case, so every case fails against the
        // same whole file.
        writeRaw("dodavatel.ini", previous);
        {
            // The limit lives only in this block, so readRaw and the next writeRaw run without it.
            // The long case writes 2000 lines of 36 characters plus CR LF, 76000 bytes against
            // 4096; the short case writes 20 × 14 = 280 bytes against 64.
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.active());
            EXPECT_THROW(textfile::writeLines(path("dodavatel.ini"), c.lines), IoError) << c.what;
        }
        // The target still holds the previous bytes, and no temporary file remains beside it.
        EXPECT_EQ(readRaw("dodavatel.ini"), previous) << c.what;
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("dodavatel.ini")}) << c.what;
    }
}

TEST_F(TextFile, BreaksInsideALineAreWrittenAsBlanks)
{
    // Pasted text can hold any of these; a reader would end the line there.
    struct Case { const char *inside; const char *written; };
    const Case cases[] = {
        {"\n", " "}, {"\r\n", " "}, {"\r", " "}, {"\n\n", "  "}, {"\x1A", " "}, {"", ""},
    };
    for (const Case &c : cases) {
        // Percent-encoding keeps the control bytes readable in the failure trace.
        SCOPED_TRACE(QByteArray(c.inside).toPercentEncoding().constData());
        // A CR LF pair becomes one blank, while each lone CR, LF or byte 26 becomes a blank of its
        // own. Two LFs therefore give two blanks, and nothing inside gives nothing.
        const QString line = QStringLiteral("Hlavná 1") + QString::fromLatin1(c.inside) + QStringLiteral("Bratislava");
        textfile::writeLines(path("f.ini"), {line, QStringLiteral("next")});
        EXPECT_EQ(readRaw("f.ini"), QByteArray("Hlavná 1") + c.written + "Bratislava\r\nnext\r\n");
    }
}

TEST_F(TextFile, IsFileOnlyForExistingFiles)
{
    writeRaw("f.ini", "x");
    // isFile holds only for an existing file, not for a missing name or a folder.
    EXPECT_TRUE(textfile::isFile(path("f.ini")));
    EXPECT_FALSE(textfile::isFile(path("g.ini")));
    EXPECT_FALSE(textfile::isFile(m_dir.path()));
}

} // namespace

// Each cause maps to its own Slovak reason after the common prefix. For writing, the causes are a
// missing folder, a file used as a folder, a folder as the target, and a partial write under a
// size limit; for reading, they are a missing file and a folder.
TEST_F(TextFile, EveryFailureGivesItsReasonInSlovak)
{
    writeRaw("f.ini", "x\r\n");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    const QString written = QStringLiteral("Súbor %1 sa nepodarilo zapísať: %2");
    const QString read = QStringLiteral("Súbor %1 sa nepodarilo prečítať: %2");
    const struct
    {
        const char *what;
        std::function<void()> action;
        QString message;
    } cases[] = {
        {"write into a missing folder", [&] { textfile::writeLines(path("missing/f.ini"), {"x"}); },
         written.arg(path("missing/f.ini"), "súbor alebo priečinok neexistuje")},
        {"write under a file", [&] { textfile::writeLines(path("f.ini/g.ini"), {"x"}); },
         written.arg(path("f.ini/g.ini"), "časť cesty nie je priečinok")},
        {"write onto a folder", [&] { textfile::writeLines(path("folder"), {"x"}); },
         written.arg(path("folder"), "názov patrí priečinku")},
        {"write beyond the file size limit",
         [&] {
             // FileSizeLimit lives on the lambda's stack, so the limit is lifted when the lambda
             // leaves, through the throw as well. An ASSERT here ends only the lambda.
             FileSizeLimit limit(4096);
             ASSERT_TRUE(limit.active());
             textfile::writeLines(path("f.ini"), QStringList(2000, "a line long enough to pass the limit"));
         },
         written.arg(path("f.ini"), "zapísala sa len časť údajov (disk je plný alebo je súbor príliš veľký)")},
        {"read a missing file", [&] { textfile::readLines(path("missing.ini"), 1); },
         read.arg(path("missing.ini"), "súbor alebo priečinok neexistuje")},
        {"read a folder", [&] { textfile::readLines(path("folder"), 1); },
         read.arg(path("folder"), "je to priečinok")},
    };
    for (const auto &c : cases) {
        try {
            c.action();
            // ADD_FAILURE, unlike FAIL, does not return, so the loop goes on to the remaining
            // cases.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const IoError &error) {
            EXPECT_EQ(error.message(), c.message) << c.what;
        }
    }
}

TEST_F(TextFile, AFileInAReadOnlyFolderCannotBeReplacedAndSaysWhyInSlovak)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("locked")));
    writeRaw("locked/f.ini", "x\r\n");
    // Without write permission on the folder, no entry in it can be created, renamed or removed,
    // so replacing the file must fail.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        // The administrator may write anywhere: files are reached as an
        // ordinary user here.
        const bool administrator = ::geteuid() == 0;
        // setfsuid changes only the user id used for file access and returns the previous one,
        // which is restored after the write.
        const int previousUser = administrator ? ::setfsuid(65534) : 0;
        try {
            textfile::writeLines(path("locked/f.ini"), {QStringLiteral("y")});
            ADD_FAILURE() << "no error";
        } catch (const IoError &error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Súbor %1 sa nepodarilo zapísať: prístup zamietnutý").arg(path("locked/f.ini")));
        }
        if (administrator)
            ::setfsuid(previousUser);
    }
    // Write permission is given back so that the temporary folder can be removed at the end. The
    // file still holds its old bytes.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readRaw("locked/f.ini"), "x\r\n");
}
