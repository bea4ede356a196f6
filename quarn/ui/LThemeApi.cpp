#include "quarn/ui/LThemeApi.h"

#include "quarn/base/TextConvert.h"

#include "quarn/system/WindowsVersion.h"

#include <wchar.h>

template <class Fn> static void Resolve(HMODULE library, const char* name, Fn* out) {
    *out = library ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                   : nullptr;
}

LThemeApi::LThemeApi() {
    m_uxTheme = LoadLibraryW(L"uxtheme.dll");
    m_dwm = LoadLibraryW(L"dwmapi.dll");
    Resolve(m_uxTheme, "OpenThemeData", &openThemeData);
    Resolve(m_uxTheme, "CloseThemeData", &closeThemeData);
    Resolve(m_uxTheme, "DrawThemeBackground", &drawThemeBackground);
    Resolve(m_uxTheme, "GetThemeColor", &getThemeColor);
    Resolve(m_uxTheme, "GetThemePartSize", &getThemePartSize);
    Resolve(m_uxTheme, "GetThemeBackgroundContentRect", &getThemeBackgroundContentRect);
    Resolve(m_uxTheme, "GetThemeFont", &getThemeFont);
    Resolve(m_uxTheme, "IsAppThemed", &isAppThemed);
    Resolve(m_uxTheme, "DrawThemeParentBackground", &drawThemeParentBackground);
    Resolve(m_uxTheme, "SetWindowTheme", &setWindowTheme);
    Resolve(m_uxTheme, "IsThemeBackgroundPartiallyTransparent",
            &isThemeBackgroundPartiallyTransparent);
    Resolve(m_uxTheme, "DrawThemeTextEx", &drawThemeTextEx);
    Resolve(m_uxTheme, "GetThemeSysFont", &getThemeSysFont);
    Resolve(m_uxTheme, "IsThemeActive", &isThemeActive);
    Resolve(m_uxTheme, "DrawThemeIcon", &drawThemeIcon);
    Resolve(m_uxTheme, "EnableThemeDialogTexture", &enableThemeDialogTexture);
    Resolve(m_dwm, "DwmIsCompositionEnabled", &dwmIsCompositionEnabled);
    Resolve(m_dwm, "DwmExtendFrameIntoClientArea", &dwmExtendFrameIntoClientArea);
}

LThemeApi::~LThemeApi() {
    Close();
    if (m_uxTheme)
        FreeLibrary(m_uxTheme);
    if (m_dwm)
        FreeLibrary(m_dwm);
}

bool LThemeApi::Open(HWND window, const wchar_t* themeClass) {
    Close();
    if (!openThemeData || !closeThemeData || !drawThemeBackground || !getThemeColor ||
        !getThemePartSize || !getThemeBackgroundContentRect || !getThemeFont)
        return false;
    m_window = window;
    CopyStringW(themeClass, m_themeClass, 64);
    m_theme = openThemeData(window, m_themeClass);
    return m_theme != nullptr;
}

void LThemeApi::Close() {
    if (m_theme && closeThemeData)
        closeThemeData(m_theme);
    m_theme = nullptr;
}

COLORREF LThemeApi::GetTextColor(int part) const {
    COLORREF color = 0;
    if (!m_theme || !getThemeColor || FAILED(getThemeColor(m_theme, part, 1, 3803, &color)))
        return 0;
    return color;
}

LThemeApi& ThemeApi() {
    static LThemeApi api;
    return api;
}

void SetExplorerTheme(HWND window) {
    if (!IsWindowsVistaOrLater())
        return;
    HMODULE uxTheme = LoadLibraryW(L"uxtheme.dll");
    LThemeApi::SetWindowThemeFn setWindowTheme;
    Resolve(uxTheme, "SetWindowTheme", &setWindowTheme);
    if (setWindowTheme)
        setWindowTheme(window, L"explorer", nullptr);
    if (uxTheme)
        FreeLibrary(uxTheme);
}
