#include "crm/install/UninstallProgram.h"

#include "crm/install/RemoveProgram.h"
#include "crm/install/UninstallSteps.h"
#include "crm/install/UninstallWizard.h"
#include "quarn/base/LString.h"
#include "quarn/files/LPaths.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/CommandUsage.h"

const wchar_t kUninstallCompletedCaption[] = L"Uninstall Completed";

namespace {

// The running copy cannot delete itself; the system does at the next restart.
void ScheduleOwnDeletion() {
    wchar_t self[kPathSize];
    DWORD length = GetModuleFileNameW(nullptr, self, kPathSize);
    if (length > 0 && length < kPathSize)
        MoveFileExW(self, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING);
}

void ShowCompleted() {
    LString site;
    MakerSiteAddress(site);
    LString text(L"Uninstall is complete. We are sorry to see you go. If you change your mind and "
                 L"decide to reinstall Corvane, please visit ");
    text.AppendString(site);
    text.AppendChar(L'.');
    ShowOneButtonBox(L"Close", nullptr, text.Text(), kUninstallCompletedCaption,
                     TD_INFORMATION_ICON, MB_ICONINFORMATION);
}

} // namespace

void UninstallProgram(bool quiet, LUninstallSteps& steps, LUninstallSystem& system) {
    // The report's usage sample comes from the counts the desktop left.
    LoadUsageCounts();
    if ((quiet || RunUninstallWizard(steps, system)) && RemoveProgram(steps, system)) {
        ShowCompleted();
        DeleteUsageCounts();
    }
    ScheduleOwnDeletion();
}
