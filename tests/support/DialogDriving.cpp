#include "DialogDriving.h"

#include "WindowTestSupport.h"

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
