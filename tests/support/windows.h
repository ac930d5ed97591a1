#pragma once

#include "app/startup.h"
#include "platform/datafolder.h"
#include "tests/support/apptest.h"

#include <QFileInfo>

#include <optional>

// Creates the start-up windows as the program does and deletes them at the
// end of the scope. The warnings of record windows without a path file in
// the data folder are answered aside. Queue the dialog answers start-up needs (the welcome
// message on an empty data folder) before constructing it.
class StartupWindows
{
public:
    StartupWindows()
    {
        auto *scripted = dynamic_cast<ScriptedDialogs *>(&dialogs::provider());
        if (scripted)
            answerNoDatabaseWarnings(*scripted);
        createStartupWindows();
        if (scripted)
            scripted->clearAside();
    }
    ~StartupWindows() { destroyStartupWindows(); }

    // The record windows whose path file is missing warn at start-up.
    static void answerNoDatabaseWarnings(ScriptedDialogs &scripted)
    {
        if (!QFileInfo::exists(datafolder::file(QStringLiteral("faktury.ini"))))
            scripted.answerAside(QStringLiteral("Nenašla sa databáza \"faktúr\"!"), dialogs::Button::Ok);
    }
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
