#pragma once

#include "page/itemgrid.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// Program-wide state of the invoice being edited. The invoice itself is the
// content of the main window's controls; these values travel beside it.

// Data folder path (ends with a slash) and the last-number file path.
extern QString gDataDir;
extern QString gOldCisloPath;

// Currency codes by currency index (the item index of cbMena).
extern QStringList gMeny;

// The invoice holds changes not yet saved to a file or the register.
extern bool gZmena;

// Kind of each item row, index 1..30 (index 0 unused): 0 typed by hand,
// 1 goods from the stock, 2 a service.
extern std::array<std::uint8_t, itemgrid::kRows + 1> gRowFlag;

// Issue state: 0 not issued, 1 issued, 2 cancelled, 3 paid.
extern std::uint8_t gVystavena;
// Stock write-off state (0..3).
extern std::uint8_t gStavFaktury;
// The invoice is stored in the register.
extern bool gVDatabaze;

// Current invoice file: bound flag and its path.
extern bool gFakAssigned;
extern QString gFakFileName;

// Item-grid cell last pressed with the mouse (0, 0 before any press).
extern std::int32_t gRiadok;
extern std::int32_t gStlpec;

// Supplier's logo and signature picture paths.
extern QString gLogoFile;
extern QString gPodpisFile;

// The page is being drawn for the PDF file.
extern bool gPrePDF;

// Values of a fresh process, for tests that build the windows again.
void resetInvoiceState();
