// The readers on files no program of ours writes: above the size limit, one
// huge line, millions of empty lines. Each answers with the message or with
// what the file holds, and reads no further than its size limit allows.

#include "editor/TfUdaje.h"
#include "editor/invoicefile.h"
#include "editor/invoicestate.h"
#include "editor/lastnumber.h"
#include "editor/supplierfile.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "tests/support/apptest.h"
#include "tests/support/bytesread.h"
#include "tests/support/windows.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <optional>

namespace {

constexpr qint64 kSmall = textfile::kSmallFileLimit;
constexpr qint64 kInvoice = textfile::kInvoiceFileLimit;
constexpr qint64 kMillionsOfLines = 32 * 1024 * 1024;
// What start-up or opening a file reads besides the file under test.
constexpr qint64 kBesideFiles = 256 * 1024;

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// start followed by empty lines up to size bytes.
QByteArray padded(const QByteArray &start, qint64 size)
{
    return start + QByteArray(size - start.size(), '\n');
}

QString refusal(const QString &path, const char *limit)
{
    return QStringLiteral("Súbor %1 sa nepodarilo prečítať: je väčší ako %2")
        .arg(QDir::toNativeSeparators(path), QLatin1String(limit));
}

// One hostile file and what its reader must make of it: the error text, or
// (when refusal is empty) the value it reads.
struct HostileCase
{
    const char *what;
    QByteArray bytes;
    QString value;
    bool refused;
};

class HostileFiles : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        writeSupplierName(QStringLiteral("Dodávateľ"));
        m_windows.emplace();
        w = fUdaje;
    }

    void TearDown() override
    {
        m_windows.reset();
        AppTest::TearDown();
    }

    // Runs action, which reads a file held to limit; the text of the error
    // it threw, if any. Whatever the file holds, the reading stops at the
    // limit: the action reads no more than that and the few small files
    // beside it.
    std::optional<QString> bounded(const HostileCase &c, qint64 limit, const std::function<void()> &action)
    {
        const qint64 before = bytesReadByProcess();
        std::optional<QString> error;
        try {
            action();
        } catch (const AppError &e) {
            error = e.message();
        }
        const qint64 read = bytesReadByProcess() - before;
        EXPECT_GE(before, 0) << "the system does not count the bytes read";
        EXPECT_LE(read, limit + kBesideFiles) << c.what;
        return error;
    }

    TfUdaje *w = nullptr;

private:
    std::optional<StartupWindows> m_windows;
};

TEST_F(HostileFiles, SupplierFileAtStartUp)
{
    const QString path = dataDir() + kSupplierFileName;
    const QByteArray name = "Kováč";
    const HostileCase cases[] = {
        {"size limit plus one byte", padded(name + "\r\n", kSmall + 1), {}, true},
        {"millions of empty lines", padded(name + "\r\n", kMillionsOfLines), {}, true},
        {"empty lines up to the limit", padded(name + "\r\n", kSmall), QString::fromUtf8(name), false},
        {"one huge line", QByteArray(kSmall, 'x'), QString(kSmall, u'x'), false},
    };
    for (const HostileCase &c : cases) {
        writeBytes(path, c.bytes);
        w->edDodavatel->setText(QStringLiteral("pred"));
        const std::optional<QString> error = bounded(c, kSmall, [&] { w->fUdajeCreate(); });
        if (c.refused) {
            EXPECT_EQ(error, refusal(path, "64 KiB")) << c.what;
            EXPECT_EQ(w->edDodavatel->text(), QStringLiteral("pred")) << c.what;
        } else {
            EXPECT_EQ(error, std::nullopt) << c.what;
            EXPECT_EQ(w->edDodavatel->text(), c.value) << c.what;
        }
    }
}

TEST_F(HostileFiles, LastNumberFileAtStartUp)
{
    const QString path = dataDir() + kLastNumberFileName;
    const HostileCase cases[] = {
        {"size limit plus one byte", padded("2024/015\r\n", kSmall + 1), {}, true},
        {"millions of empty lines", padded("2024/015\r\n", kMillionsOfLines), {}, true},
        {"empty lines up to the limit", padded("2024/015\r\n", kSmall), QStringLiteral("2024/015"), false},
        {"one huge line", QByteArray(kSmall, '7'), QString(kSmall, u'7'), false},
    };
    for (const HostileCase &c : cases) {
        writeBytes(path, c.bytes);
        w->lnaposledy->setText(QStringLiteral("pred"));
        const std::optional<QString> error = bounded(c, kSmall, [&] { w->fUdajeCreate(); });
        if (c.refused) {
            EXPECT_EQ(error, refusal(path, "64 KiB")) << c.what;
        } else {
            EXPECT_EQ(error, std::nullopt) << c.what;
            EXPECT_EQ(w->lnaposledy->text(), c.value) << c.what;
        }
    }
}

TEST_F(HostileFiles, InvoiceFileOpened)
{
    // A whole invoice of 30 rows as the program writes it.
    gFakFile = tempPath(QStringLiteral("vzor.fak"));
    w->edMenoOdb->setText(QStringLiteral("Odberateľ"));
    for (int row = 1; row <= 30; ++row)
        w->sgPolozky->setCells(1, row, QStringLiteral("Položka %1").arg(row));
    w->uloz();
    const QByteArray written = bytesOf(gFakFile);
    ASSERT_EQ(written.count('\n'), 298);

    // The last item's name made as long as the size limit allows.
    QByteArray hugeName = written;
    const QByteArray name = "Položka 30";
    const qsizetype at = hugeName.indexOf(name);
    const qsizetype hugeSize = kInvoice - written.size() + name.size();
    hugeName.replace(at, name.size(), QByteArray(hugeSize, 'x'));
    ASSERT_EQ(hugeName.size(), kInvoice);

    const HostileCase cases[] = {
        {"size limit plus one byte", padded(written, kInvoice + 1), {}, true},
        {"millions of empty lines", padded(written, kMillionsOfLines), {}, true},
        {"empty lines up to the limit", padded(written, kInvoice), QStringLiteral("Položka 30"), false},
        {"one huge line", hugeName, QString(hugeSize, u'x'), false},
    };
    const QString path = tempPath(QStringLiteral("cudzi.fak"));
    for (const HostileCase &c : cases) {
        writeBytes(path, c.bytes);
        w->edMenoOdb->setText(QStringLiteral("pred"));
        gFakAssigned = false;
        gZmena = false;
        dialogs().answerFile(path);
        const std::optional<QString> error = bounded(c, kInvoice, [&] { w->MenuItem2Click(); });
        if (c.refused) {
            EXPECT_EQ(error, refusal(path, "1 MiB")) << c.what;
            EXPECT_EQ(w->edMenoOdb->text(), QStringLiteral("pred")) << c.what;
            EXPECT_NE(gFakFile, path) << c.what;
            continue;
        }
        EXPECT_EQ(error, std::nullopt) << c.what;
        EXPECT_EQ(w->edMenoOdb->text(), QStringLiteral("Odberateľ")) << c.what;
        EXPECT_EQ(w->sgPolozky->cells(1, 30), c.value) << c.what;
        // Saved again, the file holds the invoice's lines whole, without the
        // empty lines that followed them.
        w->sbUlozFakClick();
        EXPECT_EQ(bytesOf(path), c.bytes.left(c.bytes.lastIndexOf("\r\n") + 2)) << c.what;
    }
}

TEST_F(HostileFiles, ValuesLongerThanQtsLineEditLimitOpenWholeAndSaveBack)
{
    // Text lines for each kind of field (a plain edit, one with a typing
    // limit, a date, a grid cell), each past the 32767 characters Qt's line
    // edit would keep.
    gFakFile = tempPath(QStringLiteral("vzor.fak"));
    w->uloz();
    QStringList lines = QString::fromUtf8(bytesOf(gFakFile)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const char *control : {"edMenoOdb", "edFaktura", "edPoznamka", "edDatVyst", "sgPoznamky"}) {
        const int line = invoicefile::field(control, control == QLatin1String("sgPoznamky") ? 0 : -1)->lines[0];
        lines[line - 1] = QString(40000, QChar(u'a' + line % 26));
    }
    const QString path = tempPath(QStringLiteral("dlhe.fak"));
    QByteArray bytes = lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    writeBytes(path, bytes);

    gZmena = false;
    dialogs().answerFile(path);
    w->MenuItem2Click();
    EXPECT_EQ(w->edMenoOdb->text().size(), 40000);
    w->sbUlozFakClick();
    EXPECT_EQ(bytesOf(path), bytes);
}

TEST_F(HostileFiles, ValueLongerThanItsFieldHoldsStopsTheReading)
{
    // No field of the main window holds less than a file can carry; one that
    // did would report the value rather than cut it.
    gFakFile = tempPath(QStringLiteral("vzor.fak"));
    w->edFaktura->setText(QStringLiteral("2024/1"));
    w->edMenoOdb->setText(QStringLiteral("Odberateľ s.r.o."));
    w->edUlicaOdb->setText(QStringLiteral("Hlavná 1"));
    w->uloz();
    for (QLineEdit *edit : {w->edFaktura, w->edMenoOdb, w->edUlicaOdb})
        edit->setText(QStringLiteral("pred"));
    w->edMenoOdb->setMaxLength(10);
    gZmena = false;
    dialogs().answerFile(gFakFile);
    try {
        w->MenuItem2Click();
        FAIL() << "no error";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Hodnota v riadku 9 súboru má 16 znakov, pole ich pojme najviac 10."));
    }
    // Refused as a number that does not convert is: nothing is set.
    for (QLineEdit *edit : {w->edFaktura, w->edMenoOdb, w->edUlicaOdb})
        EXPECT_EQ(edit->text(), QStringLiteral("pred"));
    EXPECT_FALSE(gZmena);
    EXPECT_FALSE(gFakAssigned);
}

TEST_F(HostileFiles, NumberThatDoesNotConvertStopsTheReadingBeforeAnythingIsSet)
{
    // A payment choice, an exchange rate and a VAT rate, each on a line past
    // the texts and switches the reader sets before it.
    gFakFile = tempPath(QStringLiteral("vzor.fak"));
    w->edFaktura->setText(QStringLiteral("2024/1"));
    w->edMenoOdb->setText(QStringLiteral("Odberateľ s.r.o."));
    w->sgPolozky->setCells(1, 1, QStringLiteral("Položka"));
    w->uloz();
    const QStringList written = QString::fromUtf8(bytesOf(gFakFile)).split(QStringLiteral("\r\n"));
    const QString path = tempPath(QStringLiteral("cisla.fak"));
    for (const char *control : {"cbPlatba", "edEuro", "seDph20"}) {
        SCOPED_TRACE(control);
        QStringList lines = written;
        lines[invoicefile::field(control)->lines[0] - 1] = QStringLiteral("x");
        writeBytes(path, lines.join(QStringLiteral("\r\n")).toUtf8());
        w->edFaktura->setText(QStringLiteral("pred"));
        w->edMenoOdb->setText(QStringLiteral("pred"));
        w->sgPolozky->setCells(1, 1, QStringLiteral("pred"));
        gZmena = false;
        dialogs().answerFile(path);
        EXPECT_THROW(w->MenuItem2Click(), ConversionError);
        EXPECT_EQ(w->edFaktura->text(), QStringLiteral("pred"));
        EXPECT_EQ(w->edMenoOdb->text(), QStringLiteral("pred"));
        EXPECT_EQ(w->sgPolozky->cells(1, 1), QStringLiteral("pred"));
        EXPECT_FALSE(gZmena);
        EXPECT_FALSE(gFakAssigned);
    }
}

} // namespace
