#include "crm/shell/ShellIntegrationPart.h"

#include "crm/shell/ExtFind.h"
#include "crm/shell/ShellIntegration.h"
#include "crm/suite/WindowedMode.h"
#include "quarn/install/InstallParts.h"
#include "quarn/system/LComApartment.h"
#include "quarn/system/ProcessGlobals.h"

namespace {

ShellIntegration SystemShellIntegration() {
    return ShellIntegration(GetInstalledProgramPath(), GetSystemShellFolders());
}

class ShellIntegrationPart : public LShellIntegrationPart {
public:
    void RefreshExtensionHandlers() override { SystemShellIntegration().RefreshExtensionHandlers(); }
    // The shortcuts need COM on the calling thread.
    void IntegrateShellAfterInstall() override {
        LComApartment com;
        SystemShellIntegration().Integrate();
    }
    void RemoveShellIntegration() override {
        LComApartment com;
        SystemShellIntegration().Remove();
    }
};

} // namespace

void AttachShellIntegration() {
    static ShellIntegrationPart part;
    GetInstallParts().shell = &part;
}

void RunExtFindMode() {
    WindowedModeScope scope;
    ShellIntegration shell = SystemShellIntegration();
    ExtFindPlaces places;
    places.programFiles = GetProgramFilesFolder();
    places.shell = &shell;
    RunExtFind(ArgumentAt(2), ArgumentAt(3), places);
}
