/*
 * Defines the invoice state declared beside it; resetInvoiceState returns each variable defined
 * here to its initial value, so both lists must name the same variables.
 */
#include "editor/invoicestate.h"

QString gDataDir;
QString gOldCisloPath;
QStringList gMeny;
bool gZmena = false;
std::array<std::uint8_t, itemgrid::kRows + 1> gRowFlag{};
std::uint8_t gVystavena = 0;
std::uint8_t gStavFaktury = 0;
bool gVDatabaze = false;
bool gFakAssigned = false;
QString gFakFileName;
std::int32_t gRiadok = 0;
std::int32_t gStlpec = 0;
QString gLogoFile;
QString gPodpisFile;
bool gPrePDF = false;

void resetInvoiceState()
{
    gDataDir.clear();
    gOldCisloPath.clear();
    gMeny.clear();
    gZmena = false;
    // Index 0 is cleared too, and every row reads as typed by hand.
    gRowFlag.fill(0);
    gVystavena = 0;
    gStavFaktury = 0;
    gVDatabaze = false;
    gFakAssigned = false;
    gFakFileName.clear();
    gRiadok = 0;
    gStlpec = 0;
    gLogoFile.clear();
    gPodpisFile.clear();
    gPrePDF = false;
}
