#include "quarn/ui/taskpane/LExplorerTheme.h"

#include "quarn/system/WindowsVersion.h"

#include <vssym32.h>

namespace {

LOGFONTW SystemFont(int weight, bool underline) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    font.lfWeight = weight;
    font.lfUnderline = underline ? TRUE : FALSE;
    return font;
}

void Make(LFont* font, LOGFONTW description) {
    font->Reset(CreateFontIndirectW(&description));
}

} // namespace

void LExplorerTheme::Create(HWND window) {
    unsigned major = 0, minor = 0;
    GetWindowsVersion(&major, &minor);
    m_controlPanel = major == 6 && minor == 0;
    api.Open(window, m_controlPanel ? L"CONTROLPANEL" : L"EXPLORERBAR");
    MakeFonts(window);
}

void LExplorerTheme::Reopen(HWND window) {
    api.Close();
    Create(window);
}

bool LExplorerTheme::ThemeFont(HDC dc, int part, int state, LOGFONTW* font) const {
    return api.IsOpen() && api.getThemeFont &&
           SUCCEEDED(api.getThemeFont(api.Theme(), dc, part, state, TMT_FONT, font));
}

void LExplorerTheme::MakeFonts(HWND window) {
    HDC dc = GetDC(window);
    LOGFONTW link = SystemFont(FW_NORMAL, false), hot = SystemFont(FW_NORMAL, true),
             header = SystemFont(FW_BOLD, false);
    bool themed = false;
    if (m_controlPanel) {
        themed = ThemeFont(dc, 8, 1, &link);
        if (!ThemeFont(dc, 8, 2, &hot))
            hot = link;
        ThemeFont(dc, 3, 1, &header);
    } else if (ThemeFont(dc, 5, 0, &link)) {
        themed = true;
        hot = link;
        hot.lfUnderline = TRUE;
        ThemeFont(dc, 8, 0, &header);
    }
    ReleaseDC(window, dc);
    // Without a theme the bold link is a plain copy of the link font.
    LOGFONTW bold = link;
    if (themed)
        bold.lfWeight = FW_BOLD;
    Make(&linkFont, link);
    Make(&hotLinkFont, hot);
    Make(&boldLinkFont, bold);
    Make(&headerFont, header);
}

COLORREF LExplorerTheme::ThemeTextColor(int part) const {
    COLORREF color = api.GetTextColor(part);
    return color == RGB(255, 255, 255) ? RGB(50, 50, 50) : color;
}
