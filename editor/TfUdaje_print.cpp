#include "editor/TfUdaje.h"

#include "editor/editorpage.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/openedits.h"
#include "platform/printqueue.h"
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

// The print system's reason, on a line of its own, when it gives one.
QString withReason(const QString &text, const QString &reason)
{
    return reason.isEmpty() ? text : text + QStringLiteral("\nDôvod: ") + reason;
}

} // namespace

void TfUdaje::btTlacClick()
{
    commitOpenEdits(*this);
    if (!kontrola())
        return;
    QPrinter &target = printer();
    // The job's name in the print queue, the title of a printed file and the
    // file name the print dialog offers.
    target.setDocName(QStringLiteral("Faktúra ") + edFaktura->text());
    if (!dialogs::print(target))
        return;
    // Asked before anything is stored, so that a queue refusing jobs leaves
    // the register, the stock, the last used number and the states alone.
    const QString queue = printqueue::queueOf(target);
    if (!queue.isEmpty()) {
        if (const std::optional<QString> reason = printqueue::refusal(queue)) {
            dialogs::message(product::name(),
                             withReason(QStringLiteral("Tlačiareň „%1“ neprijíma tlačové úlohy.").arg(queue), *reason)
                                 + QStringLiteral("\nFaktúra sa nevytlačila a nič sa nezmenilo."),
                             dialogs::Icon::Warning, int(dialogs::Button::Ok));
            return;
        }
    }
    // A refused store skips the write-off and still prints.
    const bool inRegister = storeBeforeOutput(product::name());
    if (inRegister && !writeOffBeforeOutput({1, 3}, product::name(), dialogs::Icon::Warning))
        return;
    if (!queue.isEmpty()) {
        const int newestJob = printqueue::newestJob(queue);
        printEditorPage(target);
        if (const std::optional<QString> reason = printqueue::missingJob(queue, newestJob, target.docName())) {
            throw IoError(
                withReason(QStringLiteral("Tlačiareň „%1“ neprevzala tlačovú úlohu faktúry.").arg(queue), *reason)
                + QStringLiteral("\nFaktúra sa nepovažuje za vystavenú."));
        }
    } else if (!target.outputFileName().isEmpty()) {
        printEditorPageToFile(target);
    } else {
        printEditorPage(target);
    }
    markIssued(inRegister);
}
