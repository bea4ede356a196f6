#include "crm/install/InstallRequest.h"

#include "quarn/system/SystemHelpers.h"

void ReadInstallRequest(InstallRequest* request) {
    GetCommandLineOption(L"-installer", request->setupPath);
    // "-installer -instdata x" names no setup file.
    if (request->setupPath[0] == L'-')
        request->setupPath[0] = L'\0';
    GetCommandLineOption(L"-instdata", request->payloadPath);
    GetCommandLineOption(L"-instby", request->installedBy);
}
