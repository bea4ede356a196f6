#include "quarn/report/LModelessFrame.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/frame/FrameAddresses.h"
#include "quarn/ui/frame/LFrameBusyScope.h"
#include "quarn/ui/frame/FrameMenus.h"

#include <commctrl.h>

namespace {

// Formatted with the program version, as the bug-report page.
constexpr wchar_t kSuggestionPath[] = L"software/suggestion.html?software=Corvane&version=%s";

void OpenMakerPageWithVersion(const wchar_t* format) {
    wchar_t path[260];
    FormatEscaped(path, 260, format, kProgramVersion);
    OpenMakerPage(path);
}

} // namespace

LModelessFrame::LModelessFrame(const wchar_t* placementSection, LFrameParts& parts)
    : m_parts(parts), m_placementSection(placementSection) {}

void LModelessFrame::EndDialog(INT_PTR) {
    HWND window = m_window;
    if (!window)
        return;
    OnDestroy();
    // The owner comes back first, so that it is the window activated when this one goes.
    if (reenableOwner && m_ownerRoot)
        EnableWindow(m_ownerRoot, TRUE);
    // Cleared first, so that WM_DESTROY no longer reaches the object and OnDestroy runs once.
    m_window = nullptr;
    DestroyWindow(window);
}

void LModelessFrame::RunModal(LModelessFrame* frame, HWND owner) {
    frame->m_ownerRoot = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    HWND window = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kFrameTemplateId),
                                     owner, LWindow::DialogProc, reinterpret_cast<LPARAM>(frame));
    if (!window)
        return;
    if (frame->Handle()) {
        SetWindowIcons(window, kProgramIconId);
        SetWindowLongPtrW(window, GWL_STYLE,
                          GetWindowLongPtrW(window, GWL_STYLE) & ~LONG_PTR(WS_MINIMIZEBOX));
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        LResizeListener::BindDefault(frame, frame, frame->m_placementSection);
        SIZE client = GetClientSize(window);
        frame->OnSize(client.cx, client.cy);
    }
    if (frame->m_ownerRoot)
        EnableWindow(frame->m_ownerRoot, FALSE);
    // A nested loop: the main window's reminders and exit commands wait until it ends.
    LFrameBusyScope busy;
    MSG msg;
    while (frame->Handle() && IsWindow(window)) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            frame->EndDialog(IDCANCEL);
            if (got == 0)
                PostQuitMessage(int(msg.wParam));
            break;
        }
        if (frame->PreTranslate(window, msg.message, msg.wParam, msg.lParam)) {
            if (frame->Handle())
                frame->UpdateControls();
        } else if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (frame->m_ownerRoot)
        EnableWindow(frame->m_ownerRoot, TRUE);
    if (IsWindow(window))
        DestroyWindow(window);
}

void LModelessFrame::SetStatusText(int part, const wchar_t* text) {
    if (part < 0 || part >= kFrameStatusParts)
        return;
    FormatEscaped(m_statusTexts[part], 128, L"%s", text);
    if (m_statusBar.window)
        SendMessageW(m_statusBar.window, SB_SETTEXTW, WPARAM(part),
                     reinterpret_cast<LPARAM>(m_statusTexts[part]));
}

const wchar_t* LModelessFrame::StatusText(int part) const {
    return part >= 0 && part < kFrameStatusParts ? m_statusTexts[part] : L"";
}

int LModelessFrame::DockStatusBar(int width) {
    HWND bar = m_statusBar.window;
    if (!bar)
        return 0;
    SendMessageW(bar, WM_SIZE, 0, 0);
    int edges[kFrameStatusParts] = {width * 60 / 100, -1};
    SendMessageW(bar, SB_SETPARTS, kFrameStatusParts, reinterpret_cast<LPARAM>(edges));
    for (int part = 0; part < kFrameStatusParts; ++part)
        SendMessageW(bar, SB_SETTEXTW, WPARAM(part), reinterpret_cast<LPARAM>(m_statusTexts[part]));
    RECT rect = {};
    GetWindowRect(bar, &rect);
    return rect.bottom - rect.top;
}

void HandleStandardCommand(LModelessFrame* frame, int commandId) {
    HWND window = frame->Handle();
    LFrameParts& parts = frame->Parts();
    switch (commandId) {
    case kCmdSuite:
        parts.relatedPrograms->ShowSuiteDialog(window, L"Business");
        break;
    case kCmdExitTurnOff:
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        break;
    case kCmdOptionalPrograms:
        parts.relatedPrograms->RunRelatedProgramsWizard(window);
        break;
    case kCmdHomePage: {
        wchar_t address[260];
        GetProductHomePage(address);
        ShellOpenFile(address);
        break;
    }
    case kCmdSupportPage:
        OpenMakerPage(kSupportPath);
        break;
    case kCmdSuggestions:
        OpenMakerPageWithVersion(kSuggestionPath);
        break;
    case kCmdBugReport:
        OpenMakerPageWithVersion(kBugReportPath);
        break;
    case kCmdMakerHomePage:
        parts.webLinks->OpenProductWebPage(L"+index");
        break;
    case kCmdForum:
        OpenMakerPage(kForumPath);
        break;
    case kCmdAbout:
        parts.productInfo->ShowAboutBox(window);
        break;
    default:
        break;
    }
}
