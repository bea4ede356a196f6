#include "quarn/ui/frame/LStatusBar.h"

#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/LThemeApi.h"
#include "quarn/ui/WindowPropertyMirror.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kOldProcProperty[] = L"OldWndProc";
constexpr int kGlyphBitmapId = 931;

// Opened without a window: OpenThemeData(window) also makes the class the window's own theme,
// and a status bar that paints with the theme GetWindowTheme hands it (as Wine's does) then
// draws with a closed "TAB" theme and shows neither its texts nor its grip.
bool IsTabThemeAvailable() {
    LThemeApi& api = ThemeApi();
    if (!api.openThemeData || !api.closeThemeData)
        return false;
    HTHEME theme = api.openThemeData(nullptr, L"TAB");
    if (!theme)
        return false;
    api.closeThemeData(theme);
    return true;
}

void PaintBackground(HWND bar, HDC dc) {
    RECT client;
    GetClientRect(bar, &client);
    if (IsWindows7OrLater()) {
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        return;
    }
    if (HBITMAP glyphs = GetFrameGlyphBitmap())
        StretchBitmapToRect(dc, client, glyphs);
}

LRESULT CALLBACK StatusBarWindowProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    auto oldProc = reinterpret_cast<WNDPROC>(GetMirroredProp(bar, kOldProcProperty));
    auto* holder = reinterpret_cast<LStatusBar*>(GetWindowLongPtrW(bar, GWLP_USERDATA));
    if (holder) {
        for (LStatusBarHook* hook = holder->hooks; hook;) {
            LStatusBarHook* next = hook->next;
            if (hook->message == message &&
                hook->callback(holder, wParam, lParam, hook->object) == 1)
                return 0;
            hook = next;
        }
    }
    if (message == WM_ERASEBKGND && IsTabThemeAvailable()) {
        PaintBackground(bar, reinterpret_cast<HDC>(wParam));
        return 1;
    }
    if (message == WM_DESTROY && oldProc) {
        SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc));
        RemoveMirroredProp(bar, kOldProcProperty);
        SetWindowLongPtrW(bar, GWLP_USERDATA, 0);
        if (holder)
            holder->window = nullptr;
    }
    return oldProc ? CallWindowProcW(oldProc, bar, message, wParam, lParam)
                   : DefWindowProcW(bar, message, wParam, lParam);
}

} // namespace

LStatusBar::~LStatusBar() {
    while (hooks) {
        LStatusBarHook* next = hooks->next;
        delete hooks;
        hooks = next;
    }
}

void LStatusBar::AddHook(UINT message, decltype(LStatusBarHook::callback) callback, void* object) {
    LStatusBarHook** tail = &hooks;
    while (*tail)
        tail = &(*tail)->next;
    *tail = new LStatusBarHook{nullptr, message, callback, object};
}

HWND CreateStatusBar(HWND window, LStatusBar* holder) {
    HWND bar = CreateWindowExW(
        0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | SBARS_TOOLTIPS, 0, 0, 0,
        0, window, reinterpret_cast<HMENU>(INT_PTR(-1)), GetModuleHandleW(nullptr), nullptr);
    holder->window = bar;
    if (!bar)
        return nullptr;
    if (IsWindowsVistaOrLater())
        holder->themed = true;
    if (!GetMirroredProp(bar, kOldProcProperty)) {
        LONG_PTR old =
            SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StatusBarWindowProc));
        SetMirroredProp(bar, kOldProcProperty, reinterpret_cast<HANDLE>(old));
        SetWindowLongPtrW(bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(holder));
    }
    return bar;
}

HBITMAP GetFrameGlyphBitmap() {
    static LBitmapHolder glyphs;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        glyphs.LoadBitmapResource(kGlyphBitmapId);
    }
    return glyphs.Handle();
}
