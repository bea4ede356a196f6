// Add-ons of buttons, up-down controls, date and time pickers, tabs, combo boxes and
// tooltips.

#include "quarn/base/TextConvert.h"
#include "quarn/ui/ControlAddons.h"
#include "quarn/ui/ToolTipClicks.h"
#include "quarn/ui/WindowPropertyMirror.h"

#include <time.h>
#include <wchar.h>

namespace {

LHotkeyNamer g_hotkeyNamer = nullptr;

LRESULT CALLBACK ButtonIconProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetMirroredProp(button, L"OCb"));
    if (message == WM_DESTROY) {
        auto icon = reinterpret_cast<HICON>(SendMessageW(button, BM_GETIMAGE, IMAGE_ICON, 0));
        if (icon)
            DestroyIcon(icon);
        RemoveMirroredProp(button, L"OCb");
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return CallWindowProcW(previous, button, message, wParam, lParam);
}

} // namespace

void SetHotkeyNamer(LHotkeyNamer namer) {
    g_hotkeyNamer = namer;
}

bool NameHotkey(UINT key, wchar_t* out) {
    return g_hotkeyNamer && g_hotkeyNamer(key, out);
}

void LWindow::SetButtonIcon(int id, int iconResource) {
    HWND button = Item(id);
    if (!button)
        return;
    // The small icon size: the button sits beside a one-line field, and a larger icon would
    // show only its upper-left corner.
    int size = GetSystemMetrics(SM_CXSMICON);
    auto icon =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconResource),
                                      IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    auto old = reinterpret_cast<HICON>(
        SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    if (old && old != icon)
        DestroyIcon(old);
    if (!GetMirroredProp(button, L"OCb")) {
        SetMirroredProp(button, L"OCb",
                        reinterpret_cast<HANDLE>(GetWindowLongPtrW(button, GWLP_WNDPROC)));
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonIconProc));
    }
}

void LWindow::SetupSpinControl(int step, int id, int minimum, int maximum) {
    HWND spin = Item(id);
    if (!spin)
        return;
    if (!(GetWindowLongW(spin, GWL_STYLE) & UDS_AUTOBUDDY))
        SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Item(id + 1)), 0);
    SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(minimum), maximum);
    UDACCEL acceleration[3] = {{0, static_cast<UINT>(step)},
                               {3, static_cast<UINT>(10 * step)},
                               {5, static_cast<UINT>(100 * step)}};
    SendMessageW(spin, UDM_SETACCEL, 3, reinterpret_cast<LPARAM>(acceleration));
}

void LWindow::SetDatePickerTime(long long time, int id) {
    HWND picker = Item(id);
    if (time == 0) {
        DateTime_SetSystemtime(picker, GDT_NONE, nullptr);
        // Wine 8 leaves the picker's own check box ticked, and then still reports a date.
        SYSTEMTIME check;
        HWND box = FindWindowExW(picker, nullptr, L"Button", nullptr);
        if (box && DateTime_GetSystemtime(picker, &check) == GDT_VALID)
            SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
        return;
    }
    time_t value = static_cast<time_t>(time);
    struct tm local;
    if (localtime_s(&local, &value) != 0)
        return;
    SYSTEMTIME when = {};
    when.wYear = static_cast<WORD>(local.tm_year + 1900);
    when.wMonth = static_cast<WORD>(local.tm_mon + 1);
    when.wDay = static_cast<WORD>(local.tm_mday);
    when.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    when.wHour = static_cast<WORD>(local.tm_hour);
    when.wMinute = static_cast<WORD>(local.tm_min);
    when.wSecond = static_cast<WORD>(local.tm_sec);
    DateTime_SetSystemtime(picker, GDT_VALID, &when);
}

long long LWindow::GetDatePickerTime(int id) const {
    SYSTEMTIME when = {};
    if (DateTime_GetSystemtime(Item(id), &when) != GDT_VALID)
        return 0;
    struct tm local = {};
    local.tm_year = when.wYear - 1900;
    local.tm_mon = when.wMonth - 1;
    local.tm_mday = when.wDay;
    local.tm_hour = when.wHour;
    local.tm_min = when.wMinute;
    local.tm_sec = when.wSecond;
    local.tm_isdst = -1; // the system decides daylight saving
    time_t value = mktime(&local);
    return value == static_cast<time_t>(-1) ? 0 : static_cast<long long>(value);
}

void LWindow::SetTimePickerSeconds(int seconds, int id) {
    SYSTEMTIME when = {};
    when.wYear = 2000;
    when.wMonth = 1;
    when.wDay = 1;
    when.wDayOfWeek = 6;
    when.wHour = static_cast<WORD>((seconds / 3600) % 24);
    when.wMinute = static_cast<WORD>((seconds / 60) % 60);
    when.wSecond = static_cast<WORD>(seconds % 60);
    DateTime_SetSystemtime(Item(id), GDT_VALID, &when);
}

void LWindow::AddTabs(const wchar_t* const* texts, int tabId) {
    HWND tabs = Item(tabId);
    for (int i = 0; texts[i]; ++i) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(texts[i]);
        TabCtrl_InsertItem(tabs, i, &item);
    }
}

void LWindow::FillComboBoxItems(int id, const wchar_t* const* texts) {
    HWND combo = Item(id);
    if (reinterpret_cast<INT_PTR>(GetPropW(combo, L"Extended")) != 1) {
        FillComboBox(id, texts);
        return;
    }
    for (; *texts; ++texts) {
        COMBOBOXEXITEMW item = {};
        item.mask = CBEIF_TEXT;
        item.iItem = -1;
        item.pszText = const_cast<wchar_t*>(*texts);
        SendMessageW(combo, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void LWindow::AddToolTip(LToolTipHolder* holder, int id, const wchar_t* text) {
    HWND control = Item(id);
    if (!control)
        return;
    if (!holder->window) {
        holder->window = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                         WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!holder->window)
            return;
    }
    AddClickAwareTool(holder->window, m_window, control, text);
}

void LWindow::AddToolTips(const LToolTipItem* items, LToolTipHolder* holder, int count) {
    for (int i = 0; i < count; ++i)
        AddToolTip(holder, items[i].controlId, items[i].text);
}

void LWindow::UpdateToolTipText(LToolTipHolder* holder, int id, const wchar_t* text,
                                const LShortcut* shortcuts, int count) {
    HWND control = Item(id);
    if (!holder->window || !control)
        return;
    wchar_t tip[260];
    CopyStringW(text ? text : L"", tip, 260);
    for (int i = 0; i < count; ++i) {
        wchar_t key[64];
        if (static_cast<int>(shortcuts[i].commandId) == id && NameHotkey(shortcuts[i].key, key)) {
            wchar_t combined[260];
            FormatStringW(combined, 260, L"%s (%s)", tip, key);
            wcscpy(tip, combined);
            break;
        }
    }
    SetClickAwareToolText(holder->window, m_window, control, tip);
}

void ClearDlgItemToolTip(LWindow* dialog, LToolTipHolder* holder, int id) {
    dialog->UpdateToolTipText(holder, id, L"", nullptr, 0);
}

void ShowLinkToolTip(LToolTipHolder* holder, HWND window, int screenX, int screenY) {
    static const wchar_t kText[] = L"Click to visit our website";
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE | TTF_PARSELINKS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = const_cast<wchar_t*>(kText);
    if (!holder->window) {
        holder->window = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                         WS_POPUP | TTS_NOPREFIX | TTS_CLOSE, 0, 0, 0, 0, window,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!holder->window)
            return;
        SendMessageW(holder->window, TTM_SETMAXTIPWIDTH, 0, 300);
        SendMessageW(holder->window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (!IsWindowVisible(window) || IsIconic(window)) {
        SendMessageW(holder->window, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    SendMessageW(holder->window, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(holder->window, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    // Keep the bubble's right edge inside the work area of the monitor at the point.
    auto bubble = static_cast<DWORD>(
        SendMessageW(holder->window, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&tool)));
    int width = LOWORD(bubble) ? LOWORD(bubble) : 300;
    POINT point = {screenX, screenY};
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info);
    if (point.x + width > info.rcWork.right)
        point.x = info.rcWork.right - width;
    SendMessageW(holder->window, TTM_TRACKPOSITION, 0, MAKELPARAM(point.x, point.y));
}

void HideLinkToolTip(LToolTipHolder* holder, HWND window) {
    if (!holder->window)
        return;
    TTTOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    SendMessageW(holder->window, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}
