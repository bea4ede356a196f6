#include "crm/main/DesktopParts.h"

#include "quarn/service/LServiceEngineProxy.h"
#include "quarn/service/NotifyEngineEvent.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/frame/FrameParts.h"

namespace {

constexpr wchar_t kWebServerSection[] = L"WebServer";

} // namespace

bool OptionsPart::ShowOptions(HWND owner, BusinessOptions&, int) {
    ShowFeatureNotAvailable(owner);
    return false;
}

bool OptionsPart::RunQuickStart(HWND, BusinessOptions&) {
    return false;
}

bool BusinessProfilesPart::RunBusinessesDialog(HWND owner, BusinessOptions&) {
    ShowFeatureNotAvailable(owner);
    return false;
}

void BackupPart::BackUpData(HWND owner, BusinessOptions&) {
    ShowFeatureNotAvailable(owner);
}

bool BackupPart::RestoreData(HWND owner, BusinessOptions&, const wchar_t*) {
    ShowFeatureNotAvailable(owner);
    return false;
}

bool ContactImportPart::ImportContacts(HWND owner, BusinessOptions&) {
    ShowFeatureNotAvailable(owner);
    return false;
}

void CompanionProgramsPart::StartCompanionProgram(HWND owner, int) {
    ShowFeatureNotAvailable(owner);
}

bool WebAccessPart::IsWebServerEnabled() {
    return ReadSettingBool(kWebServerSection, L"Enabled", false);
}

void WebAccessPart::SetWebServerEnabled(bool enabled, LServiceEngineProxy* proxy) {
    WriteSettingBool(kWebServerSection, L"Enabled", enabled);
    if (!proxy)
        return;
    if (enabled) {
        bool connected = proxy->IsConnected();
        proxy->PostEngineCode(kEngineEventWebAccessOn);
        if (connected)
            NotifyEngineEvent(kEngineEventWebSettingsChanged);
    } else {
        proxy->PostEngineCode(kEngineEventWebAccessOff);
    }
}

DesktopPartList& DesktopParts() {
    static OptionsPart options;
    static BusinessProfilesPart businessProfiles;
    static BackupPart backup;
    static ContactImportPart contactImport;
    static CompanionProgramsPart companionPrograms;
    static WebAccessPart webAccess;
    static StartupPart startup;
    static DesktopPartList parts = {&options,           &businessProfiles, &backup, &contactImport,
                                    &companionPrograms, &webAccess,        &startup};
    return parts;
}
