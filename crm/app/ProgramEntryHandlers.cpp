#include "crm/app/ProgramEntryHandlers.h"

#include "crm/main/GuiMain.h"
#include "crm/web/WebPages.h"
#include "quarn/feedback/LikeSurvey.h"
#include "quarn/install/LTaskScheduler.h"
#include "quarn/install/RunAtLogon.h"
#include "quarn/install/ServiceAccess.h"
#include "quarn/install/ServiceAccount.h"
#include "quarn/service/ServiceMain.h"
#include "quarn/system/HelpAddresses.h"
#include "quarn/system/LComApartment.h"

#include <commctrl.h>

bool ProgramEntryHandlers::RunScheduledSurvey() {
    InitCommonControls();
    LComApartment com;
    return RunLikeSurvey(SystemTaskScheduler());
}

void ProgramEntryHandlers::RunServiceDispatcher() {
    InstallWebPages();
    InstallServiceHelpAddress();
    ::RunServiceDispatcher();
}

void ProgramEntryHandlers::GuiMain() {
    InstallDesktopHelpAddress();
    ::GuiMain();
}

void ProgramEntryHandlers::ApplyAutorun(const wchar_t* setting) {
    ApplyAutorunSwitch(setting, SystemAutorun());
}

bool ProgramEntryHandlers::SetServiceAccount(const wchar_t* account, const wchar_t* channel) {
    return SetServiceAccountFromChannel(account, channel, SystemServiceSecurity());
}

void ProgramEntryHandlers::ApplyServiceAccess() {
    ::ApplyServiceAccess(SystemServiceSecurity());
}
