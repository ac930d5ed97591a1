#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"

#include "tests/support/apptest.h"
#include "tests/support/windows.h"

#include <QPrinter>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PrinterCommands : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        dialogs().expectMessage(QStringLiteral("Uložte si osobné údaje"), dialogs::Button::Ok);
        m_windows = std::make_unique<StartupWindows>();
    }
    void TearDown() override
    {
        m_windows.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<StartupWindows> m_windows;
};

TEST_F(PrinterCommands, MenuShowsPageSetupAndPrinterSetupWithoutTouchingTheInvoice)
{
    dialogs().answerPrint(true);
    dialogs().answerPrint(false);
    fUdaje->mnStrana->trigger();
    fUdaje->mnNastavTlac->trigger();

    EXPECT_EQ(dialogs().printRequests(), (QStringList{QString(), QStringLiteral("Nastavenie tlačiarne")}));
    EXPECT_FALSE(gZmena);
    EXPECT_TRUE(fUdaje->mnStrana->isEnabled());
    EXPECT_TRUE(fUdaje->mnNastavTlac->isEnabled());
}

} // namespace
