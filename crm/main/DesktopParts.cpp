#include "crm/main/DesktopParts.h"

#include "quarn/service/LServiceEngineProxy.h"
#include "quarn/service/NotifyEngineEvent.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/report/PrintPreview.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/frame/FrameParts.h"
#include "quarn/ui/pages/LPropertyPage.h"

namespace {

constexpr wchar_t kWebServerSection[] = L"WebServer";
constexpr int kWebAccessPageTemplate = 57;
constexpr int kNotAvailableTextId = 100;

// The web access page while its settings are not part of the build: the template's own
// controls give way to the notice.
class WebAccessNotAvailablePage : public LPropertyPage {
public:
    void OnInitDialog() override {
        for (HWND child = GetWindow(m_window, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
            ShowWindow(child, SW_HIDE);
        RECT client;
        GetClientRect(m_window, &client);
        HWND text = CreateStatic(kNotAvailableTextId, kFeatureNotAvailableText);
        SetWindowPos(text, nullptr, DluToPixelsX(7), DluToPixelsY(7),
                     client.right - DluToPixelsX(14), DluToPixelsY(20), SWP_NOZORDER);
    }
};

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

std::unique_ptr<LPropertyPage> WebAccessPart::CreateOptionsPage(BusinessOptions&,
                                                                PROPSHEETPAGEW& descriptor) {
    auto page = std::make_unique<WebAccessNotAvailablePage>();
    descriptor = {};
    descriptor.dwSize = sizeof descriptor;
    descriptor.hInstance = GetModuleHandleW(nullptr);
    descriptor.pszTemplate = MAKEINTRESOURCEW(kWebAccessPageTemplate);
    descriptor.pfnDlgProc = LPropertyPage::DialogProc;
    descriptor.lParam = reinterpret_cast<LPARAM>(page.get());
    return page;
}

void AutorunPart::LoadAutorunControls(LPropertyPage* page) {
    page->CheckButton(kAutorunCheckId, false);
}

void AutorunPart::OnAutorunClicked(LPropertyPage* page) {
    if (!page->IsButtonChecked(kAutorunCheckId))
        return;
    ShowFeatureNotAvailable(page->Handle());
    page->CheckButton(kAutorunCheckId, false);
}

bool AutorunPart::ApplyAutorunControls(LPropertyPage*) {
    return true;
}

void AutorunPart::ShowServiceSettings(HWND owner) {
    ShowFeatureNotAvailable(owner);
}

void EmailSettingsPart::ShowEmailSettings(HWND owner) {
    ShowFeatureNotAvailable(owner);
}

DesktopPartList& DesktopParts() {
    static OptionsPart options;
    static BusinessProfilesPart businessProfiles;
    static BackupPart backup;
    static ContactImportPart contactImport;
    static CompanionProgramsPart companionPrograms;
    static WebAccessPart webAccess;
    static StartupPart startup;
    static AutorunPart autorun;
    static EmailSettingsPart emailSettings;
    static DesktopPartList parts = {&options,   &businessProfiles, &backup,  &contactImport,
                                    &companionPrograms, &webAccess, &startup, &autorun,
                                    &emailSettings};
    return parts;
}
