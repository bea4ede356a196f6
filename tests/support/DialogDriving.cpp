#include "DialogDriving.h"

#include "WindowTestSupport.h"

#include <commctrl.h>

#include <vector>

bool ClickButtonWithText(HWND window, const wchar_t* caption) {
    for (HWND button : ButtonsOf(window)) {
        if (TextOf(button) == caption) {
            ClickButton(button);
            return true;
        }
    }
    return false;
}

void SetItemText(HWND dialog, int id, const wchar_t* text) {
    SetDlgItemTextW(dialog, id, text);
}

void PressOk(HWND dialog) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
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
        wchar_t buffer[400] = L"";
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(window, controlId));
        tool.lpszText = buffer;
        SendMessageW(tip, TTM_GETTEXTW, 400, reinterpret_cast<LPARAM>(&tool));
        if (buffer[0]) {
            *text = buffer;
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

void SendCommand(HWND window, int id, int notification) {
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, notification),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

std::wstring StaticTextsOf(HWND window) {
    std::wstring texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32];
        GetClassNameW(child, name, 32);
        if (_wcsicmp(name, L"Static") == 0)
            texts += TextOf(child) + L"\n";
    }
    return texts;
}
