// The frame's own commands: exit, the Help menu's pages and dialogs, the command bar's share
// links; everything else goes to the main window and is counted.
#include "quarn/base/LTextBuffer.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/frame/CommandUsage.h"
#include "quarn/ui/frame/FrameAddresses.h"
#include "quarn/ui/frame/FrameMenus.h"
#include "quarn/ui/frame/LMainFrame.h"

#include <cwchar>

namespace {

// Ids that the command bar's share links may use.
bool IsShareRange(int id) {
    return id == 9000 || id == 9013 || (id >= 9015 && id <= 9029) || (id >= 9033 && id <= 9089) ||
           (id >= 9091 && id <= 9999);
}

// A title-less link becomes "Video Tutorials" before the support page; an empty title a
// separator.
struct LHelpLink {
    const wchar_t* title;
    const wchar_t* address;
};
constexpr LHelpLink* kHelpLinks = nullptr;
constexpr int kHelpLinkCount = 0;

// Days after the build date during which a version is marked "Beta".
int BetaDays(int major) {
    if (major < 1)
        return -1;
    return major == 1 ? 17 : major == 2 ? 10 : 6;
}

bool IsBetaPeriod(LFrameProductInfo* info) {
    int major = _wtoi(kProgramVersion);
    if (major < 1)
        return true;
    SYSTEMTIME built;
    if (!info->GetBuildDate(&built))
        return false;
    FILETIME builtTime, now;
    SystemTimeToFileTime(&built, &builtTime);
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER b = {{builtTime.dwLowDateTime, builtTime.dwHighDateTime}};
    ULARGE_INTEGER n = {{now.dwLowDateTime, now.dwHighDateTime}};
    const unsigned long long day = 24ull * 3600 * 10000000;
    return n.QuadPart < b.QuadPart + BetaDays(major) * day;
}

} // namespace

void LMainFrame::OnFrameCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    switch (id) {
    case kCmdHelpContents:
        OnHelp();
        return;
    case kCmdSuite:
        parts.relatedPrograms->ShowSuiteDialog(m_window, L"Business");
        return;
    case kCmdExitTurnOff:
        if (ValidateCancel()) {
            parts.crashReports->OfferCrashReport(m_window);
            PostMessageW(m_window, kExitRequestMessage, 0, 1);
        }
        return;
    case kCmdExitToTray:
        HideToTray();
        return;
    case kCmdDistributorHome: {
        wchar_t address[kSettingTextSize];
        ReadSetting(L"Distributor", L"URL", m_homePage, address);
        OpenWebAddress(address);
        return;
    }
    case kCmdOptionalPrograms:
        parts.relatedPrograms->RunRelatedProgramsWizard(m_window);
        return;
    case kCmdUpdateCheck:
        parts.productInfo->ShowUpdateCheckResult(m_window);
        return;
    case kCmdHomePage:
        ShellOpenFile(m_homePage);
        return;
    case kCmdSupportPage:
        OpenMakerPage(kSupportPath);
        return;
    case kCmdSuggestions:
        parts.feedback->OpenSuggestionsPage(m_window);
        return;
    case kCmdBugReport: {
        wchar_t path[260];
        FormatEscaped(path, 260, kBugReportPath, kProgramVersion);
        OpenMakerPage(path);
        return;
    }
    case kCmdMakerHomePage:
        parts.webLinks->OpenProductWebPage(L"+index");
        return;
    case kCmdNewsletter:
        parts.webLinks->OpenNewsletterPage();
        return;
    case kCmdReportProblem:
        parts.feedback->ShowReportProblemChoices(m_window);
        return;
    case kCmdCatalogue:
        OpenMakerPage(kCataloguePath);
        return;
    case kCmdForum:
        OpenMakerPage(kForumPath);
        return;
    case kCmdFacebookPage:
        OpenMakerPage(kFacebookPage);
        return;
    case kCmdTwitterPage:
        OpenMakerPage(kTwitterPage);
        return;
    case kCmdGooglePlusPage:
        OpenMakerPage(kGooglePlusPage);
        return;
    case kCmdAbout:
        parts.productInfo->ShowAboutBox(m_window);
        return;
    default:
        break;
    }
    if (id >= kCmdFirstHelpLink && id - kCmdFirstHelpLink < kHelpLinkCount) {
        OpenWebAddress(kHelpLinks[id - kCmdFirstHelpLink].address);
        return;
    }
    if (IsShareRange(id)) {
        if (!m_commandBar.OnShareCommand(id, m_homePage))
            OnCommand(wParam, notification);
        return;
    }
    if (parts.pushNotify->OnCommand(id))
        return;
    OnCommand(wParam, notification);
    CountCommandUse(uint32_t(id));
}

void LMainFrame::BuildHelpMenu() {
    HMENU menu = GetFrameMenu();
    if (!menu)
        return;
    HMENU help = CreatePopupMenu();
    int cursor = 0;
    AppendMenuEntries(help, kHelpMenuEntries, &cursor, kHelpMenuEntryCount, m_accelerators,
                      m_acceleratorCount);
    wchar_t distributor[kSettingTextSize];
    ReadSetting(L"Distributor", L"Name", L"", distributor);
    if (distributor[0]) {
        wchar_t text[kSettingTextSize + 16];
        FormatEscaped(text, kSettingTextSize + 16, L"%s Home Page", distributor);
        InsertMenuW(help, kCmdHomePage, MF_BYCOMMAND | MF_STRING, kCmdDistributorHome, text);
    }
    AddHelpMenuLinks(help);
    if (!parts.relatedPrograms->HasRelatedProgramsToOffer())
        DeleteMenu(help, kCmdOptionalPrograms, MF_BYCOMMAND);
    AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(help), L"Help");
    if (HMENU file = GetSubMenu(menu, 0)) {
        AppendMenuW(file, MF_STRING, kCmdExitToTray, L"Exit (Close to Tray)");
        AppendMenuW(file, MF_STRING, kCmdExitTurnOff, L"Exit (Turn Off)");
    }
    if (IsBetaPeriod(parts.productInfo))
        AppendMenuW(menu, MF_RIGHTJUSTIFY | MF_STRING, kCmdReportProblem, L"Beta");
    if (m_window && ::GetMenu(m_window) == menu)
        DrawMenuBar(m_window);
}

void LMainFrame::AddHelpMenuLinks(HMENU help) {
    for (int i = 0; i < kHelpLinkCount; ++i) {
        const LHelpLink& link = kHelpLinks[i];
        UINT id = UINT(kCmdFirstHelpLink + i);
        if (!link.title)
            InsertMenuW(help, kCmdSupportPage, MF_BYCOMMAND | MF_STRING, id, L"Video Tutorials");
        else if (!link.title[0])
            InsertMenuW(help, kCmdAbout, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
        else
            InsertMenuW(help, kCmdAbout, MF_BYCOMMAND | MF_STRING, id, link.title);
    }
    if (kHelpLinkCount > 0)
        InsertMenuW(help, kCmdAbout, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
}
