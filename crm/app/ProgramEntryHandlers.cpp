#include "crm/app/ProgramEntryHandlers.h"

#include "crm/extras/RelatedInstallTray.h"
#include "crm/main/GuiMain.h"
#include "crm/shell/ShellIntegrationPart.h"
#include "crm/suite/SuiteMode.h"
#include "crm/web/WebPages.h"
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

void ProgramEntryHandlers::InstallFileTypeFinder() {
    RunExtFindMode();
}

void ProgramEntryHandlers::ShowSuiteCategory(const wchar_t* category) {
    RunSuiteMode(category);
}

void ProgramEntryHandlers::InstallRelatedProgram(const wchar_t* maskText) {
    RunRelatedInstallMode(maskText);
}

void ProgramEntryHandlers::ShowSuite() {
    RunSuiteMode(nullptr);
}
