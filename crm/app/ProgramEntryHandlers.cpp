#include "crm/app/ProgramEntryHandlers.h"

#include "crm/install/Installer.h"
#include "crm/install/UninstallProgram.h"
#include "crm/install/UninstallSteps.h"
#include "crm/install/UninstallSystem.h"
#include "crm/install/UninstallerCopy.h"
#include "crm/extras/RelatedInstallTray.h"
#include "crm/main/GuiMain.h"
#include "crm/shell/ShellIntegrationPart.h"
#include "crm/suite/SuiteMode.h"
#include "crm/web/WebPages.h"
#include "crm/webaccess/AutoRouting.h"
#include "quarn/about/OsSupportGate.h"
#include "quarn/feedback/LikeSurvey.h"
#include "quarn/install/LTaskScheduler.h"
#include "quarn/install/ComponentDownload.h"
#include "quarn/install/RunAtLogon.h"
#include "quarn/install/ServiceAccess.h"
#include "quarn/install/ServiceAccount.h"
#include "quarn/service/ServiceMain.h"
#include "quarn/system/HelpAddresses.h"
#include "quarn/system/LComApartment.h"
#include "quarn/web/FirewallPorts.h"

#include <commctrl.h>

bool ProgramEntryHandlers::CheckOperatingSystem() {
    return CheckOsSupport();
}

bool ProgramEntryHandlers::RunScheduledSurvey() {
    InitCommonControls();
    LComApartment com;
    return RunLikeSurvey(SystemTaskScheduler());
}

void ProgramEntryHandlers::RunServiceDispatcher() {
    InstallWebPages();
    AttachAutoRouting();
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

bool ProgramEntryHandlers::OpenFirewall(const wchar_t* ports, const wchar_t* protocol,
                                        const wchar_t* name) {
    return RunFirewallCommand(ports, protocol, name);
}

void ProgramEntryHandlers::RunUninstallerCopy(bool quiet) {
    ::RunUninstallerCopy(quiet);
}

void ProgramEntryHandlers::UninstallProgram(bool quiet) {
    ::UninstallProgram(quiet, ProgramUninstallSteps(), ProgramUninstallSystem());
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

bool ProgramEntryHandlers::RunInstaller() {
    return ::RunInstaller();
}

void ProgramEntryHandlers::InstallComponent(const wchar_t* path, int eventId) {
    LPlainJobContext job;
    RunComponentInstaller(job, path, DWORD(eventId), InstallSourceCode(kInstallByComponent));
}
