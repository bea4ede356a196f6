#pragma once
// What the setup package asks of "-installer": the setup file's path, the payload's path and
// who started the install.

#include "quarn/files/LPaths.h"

struct InstallRequest {
    wchar_t setupPath[kPathSize] = {};   // after "-installer"; empty when none
    wchar_t payloadPath[kPathSize] = {}; // after "-instdata"
    wchar_t installedBy[kPathSize] = {}; // after "-instby" (an install-source code)
};

// From the process's command line.
void ReadInstallRequest(InstallRequest* request);
