#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include "quarn/base/TextConvert.h"
#include "quarn/ui/DialogTemplate.h"
#include "quarn/ui/LWindow.h"

#include <commctrl.h>

#include <stdio.h>
#include <stdlib.h>

#include <map>

namespace {

std::map<UINT_PTR, std::function<void()>>& PendingActions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

void CALLBACK RunAction(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    auto& actions = PendingActions();
    auto found = actions.find(id);
    if (found == actions.end())
        return;
    std::function<void()> action = std::move(found->second);
    actions.erase(found);
    action();
}

struct FindData {
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK FindByTitle(HWND window, LPARAM lParam) {
    auto* data = reinterpret_cast<FindData*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window))
        return TRUE;
    wchar_t title[256];
    GetWindowTextW(window, title, 256);
    if (wcscmp(title, data->title) == 0) {
        data->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectButtons(HWND child, LPARAM lParam) {
    wchar_t className[32];
    GetClassNameW(child, className, 32);
    if (_wcsicmp(className, L"Button") == 0 && IsWindowVisible(child)) {
        LONG kind = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
        if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_COMMANDLINK ||
            kind == BS_DEFCOMMANDLINK)
            reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(child);
    }
    return TRUE;
}

} // namespace

void RunSoon(std::function<void()> action, UINT delayMs) {
    UINT_PTR id = SetTimer(nullptr, 0, delayMs, RunAction);
    PendingActions()[id] = std::move(action);
}

namespace {

// Looks for the window at each tick instead of waiting inside one: a timer can fire in a loop
// that runs before the code that makes the window, and a wait there would keep that code from
// ever running.
void PollForWindow(std::wstring title, std::function<void(HWND)> action, ULONGLONG deadline) {
    RunSoon(
        [title, action, deadline] {
            if (HWND window = FindProcessWindow(title.c_str())) {
                PumpFor(100);
                action(window);
            } else if (GetTickCount64() > deadline) {
                ADD_FAILURE() << "the window did not show";
            } else {
                PollForWindow(title, action, deadline);
            }
        },
        50);
}

} // namespace

void WhenWindowShows(const wchar_t* title, std::function<void(HWND)> action, DWORD timeoutMs) {
    PollForWindow(title, std::move(action), GetTickCount64() + timeoutMs);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void PumpFor(DWORD ms) {
    DWORD start = GetTickCount();
    PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

HWND FindProcessWindow(const wchar_t* title) {
    FindData data = {title, nullptr};
    EnumWindows(FindByTitle, reinterpret_cast<LPARAM>(&data));
    return data.found;
}

std::vector<HWND> ButtonsOf(HWND window) {
    std::vector<HWND> buttons;
    EnumChildWindows(window, CollectButtons, reinterpret_cast<LPARAM>(&buttons));
    return buttons;
}

std::vector<std::wstring> CaptionsOf(HWND window) {
    std::vector<std::wstring> captions;
    for (HWND button : ButtonsOf(window))
        captions.push_back(TextOf(button));
    return captions;
}

HWND FindButton(HWND window, const wchar_t* caption) {
    for (HWND button : ButtonsOf(window))
        if (TextOf(button) == caption)
            return button;
    return nullptr;
}

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = L"";
    // Through the window procedure, so subclassed controls answer as they do to users.
    SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

void ClickButton(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
}

namespace {

// Saves the display, or the part of it in crop ("WxH+X+Y"), as <CORVANE_ARTIFACTS>/<name>.png.
bool SaveDisplay(const char* name, const wchar_t* crop) {
    const char* folder = getenv("CORVANE_ARTIFACTS");
    if (!folder || !*folder)
        return false;
    // The folder is a Linux path: the Linux program writes there, and Wine sees it through
    // its Z: drive.
    wchar_t command[1024];
    FormatStringW(command, 1024,
                  L"C:\\windows\\system32\\start.exe /wait /unix /usr/bin/import -window root "
                  L"%s%s%s\"%hs/%hs.png\"",
                  crop[0] ? L"-crop " : L"", crop, crop[0] ? L" +repage " : L"", folder, name);
    wchar_t windowsPath[1024];
    FormatStringW(windowsPath, 1024, L"Z:%hs/%hs.png", folder, name);
    // A picture left from an earlier run must not count as this one.
    DeleteFileW(windowsPath);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        return false;
    // The X server draws what Wine's windows painted; keep them painting while import runs.
    PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The Linux program may still be writing when Wine's start returns.
    return PumpUntil([&] { return GetFileAttributesW(windowsPath) != INVALID_FILE_ATTRIBUTES; },
                     10000);
}

} // namespace

bool SaveScreenshot(const char* name) {
    return SaveDisplay(name, L"");
}

bool SaveScreenRectScreenshot(const RECT& screen, const char* name) {
    wchar_t crop[64];
    FormatStringW(crop, 64, L"%dx%d+%d+%d", int(screen.right - screen.left),
                  int(screen.bottom - screen.top), int(screen.left), int(screen.top));
    return SaveDisplay(name, crop);
}

bool SaveWindowScreenshot(HWND window, const char* name) {
    // Above whatever the tests running beside this one show.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(300);
    bool saved = SaveScreenshot(name);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return saved;
}

LShellOpenRecorder::LShellOpenRecorder() {
    SetShellOpener(this);
}

LShellOpenRecorder::~LShellOpenRecorder() {
    SetShellOpener(nullptr);
}

bool LShellOpenRecorder::Open(const wchar_t* target) {
    opened.push_back(target);
    return true;
}

HWND CreateModelessTestDialog(LWindow* object) {
    HGLOBAL block = nullptr;
    if (!BuildDialogTemplate(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, &block, 0, 0,
                             L"Modeless", 0))
        return nullptr;
    HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                             static_cast<DLGTEMPLATE*>(GlobalLock(block)), nullptr,
                                             LWindow::DialogProc, reinterpret_cast<LPARAM>(object));
    GlobalUnlock(block);
    GlobalFree(block);
    return window;
}

std::wstring ToolTipText(HWND tip, HWND owner, UINT_PTR toolId) {
    wchar_t text[400] = L"";
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = owner;
    tool.uId = toolId;
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 400, reinterpret_cast<LPARAM>(&tool));
    return text;
}

namespace {

std::vector<HWND> ToolTipsOwnedBy(HWND window) {
    struct Search {
        HWND owner;
        std::vector<HWND> tips;
    } search = {GetAncestor(window, GA_ROOT), {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND tip, LPARAM lParam) -> BOOL {
            auto* found = reinterpret_cast<Search*>(lParam);
            wchar_t name[64];
            GetClassNameW(tip, name, 64);
            if (_wcsicmp(name, TOOLTIPS_CLASSW) == 0 && GetWindow(tip, GW_OWNER) == found->owner)
                found->tips.push_back(tip);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.tips;
}

// The balloon tip whose tool is the control (the balloons of LWindow name the control).
HWND BalloonAt(HWND window, int controlId, std::wstring* text) {
    for (HWND tip : ToolTipsOwnedBy(window)) {
        std::wstring shown =
            ToolTipText(tip, window, reinterpret_cast<UINT_PTR>(GetDlgItem(window, controlId)));
        if (!shown.empty()) {
            *text = shown;
            return tip;
        }
    }
    return nullptr;
}

} // namespace

std::wstring BalloonTextOf(HWND window, int controlId) {
    std::wstring text;
    BalloonAt(window, controlId, &text);
    return text;
}

std::wstring BalloonTitleOf(HWND window, int controlId) {
    std::wstring text;
    HWND tip = BalloonAt(window, controlId, &text);
    if (!tip)
        return L"";
    // Wine 8 leaves the buffer as it was: it does not answer TTM_GETTITLE.
    wchar_t title[200] = L"\x1";
    TTGETTITLE get = {};
    get.dwSize = sizeof get;
    get.pszTitle = title;
    get.cch = 200;
    SendMessageW(tip, TTM_GETTITLE, 0, reinterpret_cast<LPARAM>(&get));
    return title[0] == 1 ? std::wstring(kTitleNotReadable) : std::wstring(title);
}
