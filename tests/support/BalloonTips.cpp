#include "BalloonTips.h"

#include <commctrl.h>

#include <vector>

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

