#include "editor/TfUdaje.h"

#include "editor/editorpage.h"
#include "platform/dialogs.h"
#include "platform/openedits.h"
#include "platform/productname.h"
#include "platform/stringgrid.h"

#include <QPrinter>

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
    printEditorPage(target);
    markIssued(inRegister);
}
