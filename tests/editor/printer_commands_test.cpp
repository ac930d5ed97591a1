/*
 * Checks that the page-setup and printer-setup menu commands each open one print dialog, the first
 * untitled and the second with its own title, and leave the invoice unchanged and both commands
 * enabled whatever the dialog answers.
 */
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"

#include "tests/support/windows.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace {

class PrinterCommands : public WindowsTest
{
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
