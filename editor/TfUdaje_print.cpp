#include "editor/TfUdaje.h"

#include "editor/editorpage.h"
#include "platform/dialogs.h"
#include "platform/openedits.h"
#include "platform/productname.h"
#include "platform/textfile.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// A print into a file is made in memory with the printer's page and
// resolution and then replaces the file whole: a file that cannot be written
// (a full disk, a missing folder) is reported and keeps an earlier file as it
// was, where the printer would leave a cut file and report nothing.
void printEditorPageToFile(const QPrinter &printer)
{
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&document);
        writer.setPdfVersion(printer.pdfVersion());
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setCreator(printer.creator());
        writer.setTitle(printer.docName());
        printEditorPage(writer);
    }
    textfile::writeBytes(printer.outputFileName(), document.data());
}

} // namespace

void TfUdaje::btTlacClick()
{
    commitOpenEdits(*this);
    if (!kontrola())
        return;
    QPrinter &target = printer();
    if (!dialogs::print(target))
        return;
    // A refused store skips the write-off and still prints.
    const bool inRegister = storeBeforeOutput(product::name());
    if (inRegister && !writeOffBeforeOutput({1, 3}, product::name(), dialogs::Icon::Warning))
        return;
    if (target.outputFileName().isEmpty())
        printEditorPage(target);
    else
        printEditorPageToFile(target);
    markIssued(inRegister);
}
