#pragma once

#include "app/startup.h"
#include "editor/TfUdaje.h"
#include "editor/supplierfile.h"
#include "platform/textfile.h"
#include "tests/support/apptest.h"

#include <QStringList>
#include <optional>

// Creates the start-up windows as the program does and deletes them at the
// end of the scope. The warning of a register without a path file in the
// data folder is answered aside. Queue the dialog answers start-up needs (the welcome
// message on an empty data folder) before constructing it.
class StartupWindows
{
public:
    enum class Records {
        // An empty customer list is put where start-up looks for it, unless
        // the data folder already names one, so that start-up asks nothing
        // about the record databases.
        Quiet,
        // The data folder as the test left it.
        AsFound,
    };

    explicit StartupWindows(Records records = Records::Quiet);
    ~StartupWindows() { destroyStartupWindows(); }

    // An empty customer list where start-up looks for it, unless the data
    // folder already names one.
    static void putEmptyCustomerList();
    // An empty stock database named in "sklad.ini", unless there is one.
    static void putEmptyStock();
    // The record windows whose path file is missing warn at start-up.
    static void answerNoDatabaseWarnings(ScriptedDialogs &scripted);
    StartupWindows(const StartupWindows &) = delete;
    StartupWindows &operator=(const StartupWindows &) = delete;
};

// A test with the start-up windows made as the program makes them. The
// option is the supplier file start-up finds: none (the welcome message is
// then answered) or these lines. A test that must prepare more of the data
// folder first starts the windows itself.
class WindowsTest : public AppTest
{
protected:
    enum class Start { InSetUp, ByTest };

    explicit WindowsTest(QStringList supplierLines = {}, Start start = Start::InSetUp)
        : m_supplierLines(std::move(supplierLines))
        , m_start(start)
    {
    }

    void SetUp() override
    {
        AppTest::SetUp();
        if (!m_supplierLines.isEmpty())
            textfile::writeLines(supplierPath(), m_supplierLines);
        if (m_start == Start::InSetUp)
            start();
    }
    void TearDown() override
    {
        m_windows.reset();
        AppTest::TearDown();
    }

    // Makes the windows (anew), answering the welcome message when the data
    // folder holds no supplier file.
    void start(StartupWindows::Records records = StartupWindows::Records::Quiet)
    {
        m_windows.reset();
        if (!textfile::isFile(supplierPath()))
            dialogs().expectMessage(QStringLiteral("Uložte si osobné údaje"), dialogs::Button::Ok);
        m_windows.emplace(records);
    }

    // Deletes the windows as the program does at its end.
    void stop() { m_windows.reset(); }

    QString supplierPath() const { return dataDir() + kSupplierFileName; }
    static TfUdaje &w() { return *fUdaje; }

private:
    QStringList m_supplierLines;
    Start m_start;
    std::optional<StartupWindows> m_windows;
};
