#include "app/startup.h"

#include "editor/TfManual.h"
#include "editor/TfNastavene.h"
#include "editor/TfUdaje.h"
#include "page/TfNahlad.h"
#include "platform/openedits.h"
#include "records/register/TfFaktury.h"
#include "records/stock/TfPolozky.h"
#include "records/customers/TfZoznam.h"
#include "records/stock/stockinvoicingmovements.h"

#include <memory>

namespace {
// Carries the goods rows of a stored invoice from the register to the stock.
std::unique_ptr<StockInvoicingMovements> stockMovements;
} // namespace

// The order is the program's: main window, register, stock, customer list,
// manual, preview, options. Each window's creation may rely on the ones
// before it (the options window pushes its presets into the main window).
void createStartupWindows()
{
    fUdaje = new TfUdaje;
    fFaktury = new TfFaktury;
    fPolozky = new TfPolozky;
    stockMovements = std::make_unique<StockInvoicingMovements>([] { return fPolozky->database(); });
    fFaktury->setInvoicingMovements(stockMovements.get());
    fUdaje->recordIssueInRegister = [](const QString &number, int state) {
        fFaktury->recordIssueState(number, state);
    };
    // Shown over the main window, its owner.
    fZoznam = new TfZoznam(fUdaje);
    fManual = new TfManual;
    fNahlad = new TfNahlad;
    // The preview's zoom and fit draw the invoice as the user sees it.
    fNahlad->setRedraw([](float scale) {
        commitOpenEdits(*fUdaje);
        fUdaje->KresliFakturu(scale, scale, scale);
    });
    fNahlad->setPrint([] { fUdaje->btTlacClick(); });
    // Last: it pushes the saved presets into the windows made before it.
    // Owned by the main window, so it shows centred over it.
    fNastavene = new TfNastavene(fUdaje);
}

// Reverse order of creation.
void destroyStartupWindows()
{
    delete fNastavene;
    fNastavene = nullptr;
    delete fNahlad;
    fNahlad = nullptr;
    delete fManual;
    fManual = nullptr;
    delete fZoznam;
    fZoznam = nullptr;
    delete fPolozky;
    fPolozky = nullptr;
    fUdaje->recordIssueInRegister = nullptr;
    delete fFaktury;
    fFaktury = nullptr;
    stockMovements.reset();
    delete fUdaje;
    fUdaje = nullptr;
}
