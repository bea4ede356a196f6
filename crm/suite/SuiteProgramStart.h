#pragma once
// Starting a product of the suite launcher: an installed one at once, any other after
// installing it on demand.

#include "crm/suite/SuiteCatalog.h"

#include <windows.h>

// True when the product was started.
bool StartSuiteProgram(const SuiteProduct& product, HWND owner);
// Starts an installed product's exe (shown normally); false when it is not found or did not
// start.
bool StartInstalledSuiteProgram(const SuiteProduct& product);
