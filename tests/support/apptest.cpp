/*
 * Gives each test an isolated environment: SetUp saves SystemDrive and HOME, points them into a
 * temporary folder, clears invoice state and the remembered dialog folder, then installs a
 * scripted dialog layer and print queue, handing ownership to those layers but keeping raw
 * pointers. TearDown checks that each script was used, uninstalls both and restores the saved
 * variables.
 */
#include "tests/support/apptest.h"

#include "editor/invoicestate.h"
#include "editor/supplierfile.h"
#include "platform/datafolder.h"
#include "platform/textfile.h"

#include <QDir>
#include <QImage>
#include <memory>

namespace {

// Returns nullopt when the variable is unset, so an unset variable is kept apart from one set to
// an empty value.
std::optional<QByteArray> environmentValue(const char *name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

void restoreEnvironment(const char *name, const std::optional<QByteArray> &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

void AppTest::SetUp()
{
    ASSERT_TRUE(m_temp.isValid());
    m_savedSystemDrive = environmentValue("SystemDrive");
    m_savedHome = environmentValue("HOME");
    qputenv("SystemDrive", QFile::encodeName(m_temp.path()));
    const QString home = m_temp.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    qputenv("HOME", QFile::encodeName(home));
    resetInvoiceState();
    dialogs::forgetLastFolder();
    auto scripted = std::make_unique<ScriptedDialogs>();
    // The raw pointer is taken before the move, since install takes ownership.
    m_dialogs = scripted.get();
    dialogs::install(std::move(scripted));
    auto printQueue = std::make_unique<ScriptedPrintQueue>();
    m_printQueue = printQueue.get();
    printqueue::install(std::move(printQueue));
}

void AppTest::TearDown()
{
    // Null when an ASSERT in SetUp returned early, before the scripts were installed.
    if (m_dialogs)
        m_dialogs->verifyAllUsed();
    dialogs::install(nullptr);
    m_dialogs = nullptr;
    if (m_printQueue)
        m_printQueue->verifyAllUsed();
    printqueue::install(nullptr);
    m_printQueue = nullptr;
    restoreEnvironment("SystemDrive", m_savedSystemDrive);
    restoreEnvironment("HOME", m_savedHome);
}

QString AppTest::dataDir() const
{
    return datafolder::ensure();
}

QString AppTest::tempPath(const QString &name) const
{
    return m_temp.filePath(name);
}

void AppTest::writeSupplierName(const QString &name) const
{
    textfile::writeLines(dataDir() + kSupplierFileName, {name});
}

QString AppTest::writePicture(const QString &name) const
{
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = tempPath(name);
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
    return path;
}
