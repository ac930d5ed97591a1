#pragma once

#include "app/startup.h"
#include "platform/datafolder.h"
#include "records/database.h"
#include "records/stockdatabase.h"
#include "tests/support/apptest.h"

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

// A test with the start-up windows made on an empty data folder, the welcome
// message answered.
class WindowsTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        dialogs().expectMessage(QStringLiteral("Uložte si osobné údaje"), dialogs::Button::Ok);
        m_windows.emplace();
    }
    void TearDown() override
    {
        m_windows.reset();
        AppTest::TearDown();
    }

private:
    std::optional<StartupWindows> m_windows;
};
