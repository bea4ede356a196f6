// The installer's steps as the uninstaller uses them: where the program is installed and the
// shortcuts and entry it leaves behind (InstallerSteps.h).

#include "crm/install/UninstallSteps.h"

#include "crm/install/InstallerSteps.h"

#include "quarn/files/LPaths.h"
#include "quarn/system/LComApartment.h"

namespace {

class ProgramSteps : public LUninstallSteps {
public:
    bool ChooseInstallFolder(wchar_t* folder) override {
        return ::ChooseInstallFolder(folder, kPathSize);
    }
    void DeleteUninstallEntry() override { ::DeleteUninstallEntry(); }
    void DeleteStartMenuShortcut() override { DeleteStartMenuShortcuts(); }
    void DeleteDesktopShortcut() override { DeleteDesktopShortcuts(); }
    void DeleteSuiteDesktopShortcuts(const wchar_t* exe) override {
        // The links are read through the shell's link object.
        LComApartment com;
        ::DeleteSuiteDesktopShortcuts(exe);
    }
};

} // namespace

LUninstallSteps& ProgramUninstallSteps() {
    static ProgramSteps steps;
    return steps;
}
