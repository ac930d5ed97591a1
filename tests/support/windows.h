#pragma once

#include "app/startup.h"
#include "editor/TfUdaje.h"
#include "editor/supplierfile.h"
#include "platform/datafolder.h"
#include "platform/textfile.h"
#include "records/database.h"
#include "records/stockdatabase.h"
#include "tests/support/apptest.h"

#include <QStringList>
#include <optional>

// Creates the start-up windows as the program does and deletes them at the
// end of the scope. Queue the dialog answers start-up needs (the welcome
// message on an empty data folder) before constructing it.
// Unless the test wrote its own "sklad.ini", the stock window finds an empty
// stock database, so that start-up shows no warning of its own.
class StartupWindows
{
public:
    StartupWindows()
    {
        if (!database::pathFileExists(stock::pathFileName())) {
            const QString path = datafolder::ensure() + QStringLiteral("sklad-testy.db");
            stock::createStockDatabase(path);
            database::writePathFile(stock::pathFileName(), path);
        }
        createStartupWindows();
    }
    ~StartupWindows() { destroyStartupWindows(); }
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
    void start()
    {
        m_windows.reset();
        if (!textfile::isFile(supplierPath()))
            dialogs().expectMessage(QStringLiteral("Uložte si osobné údaje"), dialogs::Button::Ok);
        m_windows.emplace();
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
