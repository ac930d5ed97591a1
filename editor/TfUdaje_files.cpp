#include "editor/TfUdaje.h"

// Temporary: the invoice file commands replace this with the real
// save-before-discard step.
bool TfUdaje::ZapisFakturu()
{
    return true;
}
