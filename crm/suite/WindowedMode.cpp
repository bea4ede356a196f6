#include "crm/suite/WindowedMode.h"

#include "crm/suite/SuiteLauncherDialog.h"
#include "crm/suite/SuiteMode.h"
#include "quarn/system/HelpAddresses.h"

#include <commctrl.h>

WindowedModeScope::WindowedModeScope() {
    InitCommonControls();
    InstallDesktopHelpAddress();
}

void RunSuiteMode(const wchar_t* category) {
    WindowedModeScope scope;
    ShowSuiteDialog(nullptr, category);
}
