#pragma once

#include "records/register/register.h"

class TfUdaje;

// The invoice of the main window as the register sees it, through the one
// column table: read for a store, written back by a load.
namespace mainwindowinvoice {

// The controls' values and the grid rows 1..30 with their row kinds.
invoiceregister::InvoiceInput read(const TfUdaje &window);
// Sets the header controls in the table's order, then the item rows; the
// caller has cleared the grid. Returns the stored issue state.
int apply(TfUdaje &window, const invoiceregister::LoadedInvoice &invoice);

} // namespace mainwindowinvoice
