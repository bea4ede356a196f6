#include "quarn/ui/WindowPlacement.h"

#include "quarn/settings/Settings.h"
#include "quarn/ui/LWindow.h"

SIZE GetClientSize(HWND window) {
    RECT rect = {};
    GetClientRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

SIZE GetWindowSize(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void SetClientSize(HWND window, int width, int height) {
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    int frameX = (outer.right - outer.left) - client.right;
    int frameY = (outer.bottom - outer.top) - client.bottom;
    POINT position = {outer.left, outer.top};
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        ScreenToClient(GetParent(window), &position);
    MoveWindow(window, position.x, position.y, width + frameX, height + frameY, TRUE);
}

void ResizeToDialogUnits(int width, HWND window, int height) {
    RECT rect = {0, 0, width, height};
    MapDialogRect(window, &rect);
    SetClientSize(window, rect.right, rect.bottom);
}

void CenterWindowOnDesktop(HWND window) {
    RECT desktop;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    SIZE size = GetWindowSize(window);
    int deskWidth = desktop.right - desktop.left, deskHeight = desktop.bottom - desktop.top;
    int x = size.cx > deskWidth ? 10 : desktop.left + (deskWidth - size.cx) / 2;
    int y = size.cy > deskHeight ? 10 : desktop.top + (deskHeight - size.cy) / 2;
    if (x + size.cx > desktop.right)
        x = desktop.right - size.cx;
    if (y + size.cy > desktop.bottom)
        y = desktop.bottom - size.cy;
    if (x < desktop.left)
        x = desktop.left;
    if (y < desktop.top)
        y = desktop.top;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RestoreWindowPlacement(HWND window, const wchar_t* section, int defaultWidth,
                            int defaultHeight) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    placement.showCmd =
        ReadUserSettingBool(section, L"Maximized", false) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    int left = ReadUserSettingInt(section, L"X", 160);
    int top = ReadUserSettingInt(section, L"Y", 80);
    int width = ReadUserSettingInt(section, L"Width", defaultWidth);
    int height = ReadUserSettingInt(section, L"Height", defaultHeight);
    RECT rect = {left, top, left + width, top + height};

    HWND parent = GetParent(window);
    HMONITOR parentMonitor =
        MonitorFromWindow(parent ? parent : GetDesktopWindow(), MONITOR_DEFAULTTOPRIMARY);
    HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONULL);
    if (monitor != parentMonitor) {
        MONITORINFO info = {};
        info.cbSize = sizeof info;
        GetMonitorInfoW(parentMonitor, &info);
        const RECT& work = info.rcWork;
        rect.left = work.left + ((work.right - work.left) - width) / 2;
        rect.top = work.top + ((work.bottom - work.top) - height) / 2;
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    }
    placement.rcNormalPosition = rect;
    SetWindowPlacement(window, &placement);
}

void SaveWindowPlacement(HWND window, const wchar_t* section) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement))
        return;
    const RECT& rect = placement.rcNormalPosition;
    WriteUserSettingBool(section, L"Maximized", placement.showCmd == SW_SHOWMAXIMIZED);
    WriteUserSettingInt(section, L"X", rect.left);
    WriteUserSettingInt(section, L"Y", rect.top);
    WriteUserSettingInt(section, L"Width", rect.right - rect.left);
    WriteUserSettingInt(section, L"Height", rect.bottom - rect.top);
}

void LResizeListener::GetMinTrackSize(int* width, int* height) {
    *width = minimumWidth;
    *height = minimumHeight;
}

namespace {

INT_PTR SizeHook(LWindow* window, WPARAM wParam, LPARAM lParam, LMessageHook* hook) {
    if (wParam == SIZE_MINIMIZED)
        return 0;
    static_cast<LResizeListener*>(hook->object)->OnSize(LOWORD(lParam), HIWORD(lParam));
    InvalidateRect(window->Handle(), nullptr, FALSE);
    return 0;
}

INT_PTR SizingHook(LWindow*, WPARAM wParam, LPARAM lParam, LMessageHook* hook) {
    int minWidth, minHeight;
    static_cast<LResizeListener*>(hook->object)->GetMinTrackSize(&minWidth, &minHeight);
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (rect->right - rect->left < minWidth) {
        if (wParam == WMSZ_LEFT || wParam == WMSZ_TOPLEFT || wParam == WMSZ_BOTTOMLEFT)
            rect->left = rect->right - minWidth;
        else
            rect->right = rect->left + minWidth;
    }
    if (rect->bottom - rect->top < minHeight) {
        if (wParam == WMSZ_TOP || wParam == WMSZ_TOPLEFT || wParam == WMSZ_TOPRIGHT)
            rect->top = rect->bottom - minHeight;
        else
            rect->bottom = rect->top + minHeight;
    }
    return 0;
}

INT_PTR PosChangingHook(LWindow* window, WPARAM, LPARAM lParam, LMessageHook* hook) {
    auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
    if (position->flags & SWP_NOSIZE)
        return 0;
    int minWidth, minHeight;
    static_cast<LResizeListener*>(hook->object)->GetMinTrackSize(&minWidth, &minHeight);
    if (position->cx < minWidth) {
        RECT current;
        GetWindowRect(window->Handle(), &current);
        POINT origin = {current.left, current.top};
        if (GetWindowLongW(window->Handle(), GWL_STYLE) & WS_CHILD)
            ScreenToClient(GetParent(window->Handle()), &origin);
        // The left edge moved right: keep the right edge where it was.
        if (!(position->flags & SWP_NOMOVE) && position->x > origin.x)
            position->x -= minWidth - position->cx;
        position->cx = minWidth;
    }
    return 0;
}

} // namespace

void LResizeListener::Bind(LResizeListener* listener, LWindow* window, const wchar_t* section,
                           int defaultWidth, int defaultHeight, int minimumWidth,
                           int minimumHeight) {
    if (ReadUserSettingInt(section, L"Width", defaultWidth) < minimumWidth)
        WriteUserSettingInt(section, L"Width", minimumWidth);
    if (ReadUserSettingInt(section, L"Height", defaultHeight) < minimumHeight)
        WriteUserSettingInt(section, L"Height", minimumHeight);
    listener->minimumWidth = minimumWidth;
    listener->minimumHeight = minimumHeight;
    window->AddMessageHookSimple(WM_SIZE, SizeHook, listener);
    window->AddMessageHookSimple(WM_SIZING, SizingHook, listener);
    window->AddMessageHookSimple(WM_WINDOWPOSCHANGING, PosChangingHook, listener);
    RestoreWindowPlacement(window->Handle(), section, defaultWidth, defaultHeight);
}

void LResizeListener::BindDefault(LResizeListener* listener, LWindow* window,
                                  const wchar_t* section) {
    RECT minimum = {0, 0, 240, 160}, standard = {0, 0, 520, 360};
    MapDialogRect(window->Handle(), &minimum);
    MapDialogRect(window->Handle(), &standard);
    Bind(listener, window, section, standard.right, standard.bottom, minimum.right, minimum.bottom);
}
