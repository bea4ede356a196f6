#pragma once
// The visual-styles and composition functions, looked up at run time so the program still
// runs where a library or an export is missing (every pointer is then null).

#include <windows.h>
#include <uxtheme.h>

class LThemeApi {
public:
    LThemeApi();
    ~LThemeApi();
    LThemeApi(const LThemeApi&) = delete;
    LThemeApi& operator=(const LThemeApi&) = delete;

    // Closes any open theme and opens the class for the window, when the core functions exist.
    bool Open(HWND window, const wchar_t* themeClass);
    void Close();
    bool IsOpen() const { return m_theme != nullptr; }
    HTHEME Theme() const { return m_theme; }
    // GetThemeColor of the part, state 1, TMT_TEXTCOLOR; 0 without the API or an open theme.
    COLORREF GetTextColor(int part) const;

    using OpenThemeDataFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
    using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME);
    using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCRECT, LPCRECT);
    using GetThemeColorFn = HRESULT(WINAPI*)(HTHEME, int, int, int, COLORREF*);
    using GetThemePartSizeFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCRECT, THEMESIZE, SIZE*);
    using GetThemeBackgroundContentRectFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCRECT,
                                                             LPRECT);
    using GetThemeFontFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, int, LOGFONTW*);
    using IsAppThemedFn = BOOL(WINAPI*)();
    using DrawThemeParentBackgroundFn = HRESULT(WINAPI*)(HWND, HDC, const RECT*);
    using SetWindowThemeFn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
    using IsThemeBackgroundPartiallyTransparentFn = BOOL(WINAPI*)(HTHEME, int, int);
    using DrawThemeTextExFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT,
                                               const DTTOPTS*);
    using GetThemeSysFontFn = HRESULT(WINAPI*)(HTHEME, int, LOGFONTW*);
    using IsThemeActiveFn = BOOL(WINAPI*)();
    using DrawThemeIconFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCRECT, HIMAGELIST, int);
    using EnableThemeDialogTextureFn = HRESULT(WINAPI*)(HWND, DWORD);
    using DwmIsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);
    using DwmExtendFrameIntoClientAreaFn = HRESULT(WINAPI*)(HWND, const MARGINS*);

    OpenThemeDataFn openThemeData = nullptr;
    CloseThemeDataFn closeThemeData = nullptr;
    DrawThemeBackgroundFn drawThemeBackground = nullptr;
    GetThemeColorFn getThemeColor = nullptr;
    GetThemePartSizeFn getThemePartSize = nullptr;
    GetThemeBackgroundContentRectFn getThemeBackgroundContentRect = nullptr;
    GetThemeFontFn getThemeFont = nullptr;
    IsAppThemedFn isAppThemed = nullptr;
    DrawThemeParentBackgroundFn drawThemeParentBackground = nullptr;
    SetWindowThemeFn setWindowTheme = nullptr;
    IsThemeBackgroundPartiallyTransparentFn isThemeBackgroundPartiallyTransparent = nullptr;
    DrawThemeTextExFn drawThemeTextEx = nullptr;
    GetThemeSysFontFn getThemeSysFont = nullptr;
    IsThemeActiveFn isThemeActive = nullptr;
    DrawThemeIconFn drawThemeIcon = nullptr;
    EnableThemeDialogTextureFn enableThemeDialogTexture = nullptr;
    DwmIsCompositionEnabledFn dwmIsCompositionEnabled = nullptr;
    DwmExtendFrameIntoClientAreaFn dwmExtendFrameIntoClientArea = nullptr;

private:
    HWND m_window = nullptr;
    HMODULE m_uxTheme = nullptr;
    HMODULE m_dwm = nullptr;
    HTHEME m_theme = nullptr;
    wchar_t m_themeClass[64] = {};
};

// The process-wide binding, loaded on first use and freed at exit.
LThemeApi& ThemeApi();

// On Windows Vista or later: SetWindowTheme(window, "explorer").
void SetExplorerTheme(HWND window);
