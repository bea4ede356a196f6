#include "crm/app/ProgramEntryHandlers.h"

#include "crm/main/GuiMain.h"
#include "crm/web/WebPages.h"
#include "quarn/install/ComponentDownload.h"
#include "quarn/install/RunAtLogon.h"
#include "quarn/install/ServiceAccess.h"
#include "quarn/install/ServiceAccount.h"
#include "quarn/service/ServiceMain.h"
#include "quarn/system/HelpAddresses.h"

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

void ProgramEntryHandlers::InstallComponent(const wchar_t* path, int eventId) {
    LPlainJobContext job;
    RunComponentInstaller(job, path, DWORD(eventId), InstallSourceCode(kInstallByComponent));
}
