#include "crm/app/EntryHandlers.h"

#include "quarn/log/LLog.h"

void EntryHandlers::LogNotAvailable(const wchar_t* what) {
    LogPrintf(L"%s is not available in this build", what);
}

bool EntryHandlers::RunScheduledSurvey() {
    LogNotAvailable(L"-surveysched");
    return false;
}

void EntryHandlers::RunServiceDispatcher() {
    LogNotAvailable(L"-service");
}

bool EntryHandlers::SetServiceAccount(const wchar_t*, const wchar_t*) {
    LogNotAvailable(L"-setaccount");
    return false;
}

void EntryHandlers::ApplyServiceAccess() {
    LogNotAvailable(L"-setaccess");
}

bool EntryHandlers::OpenFirewall(const wchar_t*, const wchar_t*, const wchar_t*) {
    LogNotAvailable(L"-firewall");
    return false;
}

void EntryHandlers::ApplyAutorun(const wchar_t*) {
    LogNotAvailable(L"-setautorun");
}

void EntryHandlers::InstallFileTypeFinder() {
    LogNotAvailable(L"-extfind");
}

void EntryHandlers::ShowSuiteCategory(const wchar_t*) {
    LogNotAvailable(L"-extsuite");
}

void EntryHandlers::InstallRelatedProgram(const wchar_t*) {
    LogNotAvailable(L"-installrelated");
}

void EntryHandlers::ShowSuite() {
    LogNotAvailable(L"-suite");
}

void EntryHandlers::InstallComponent(const wchar_t*, int) {
    LogNotAvailable(L"-installcomponent");
}

void EntryHandlers::RunUninstallerCopy(bool) {
    LogNotAvailable(L"-uninstall");
}

void EntryHandlers::UninstallProgram(bool) {
    LogNotAvailable(L"-uninstall2");
}

bool EntryHandlers::RunInstaller() {
    LogNotAvailable(L"-installer");
    return false;
}

void EntryHandlers::GuiMain() {
    LogNotAvailable(L"The desktop");
}
