// Static texts that act as links: underlined, in the theme's link colour, with the hand
// cursor; a click opens the address (web addresses only) or tells the dialog.

#include "quarn/base/TextConvert.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/LThemeApi.h"
#include "quarn/ui/LWindow.h"

#include <wchar.h>
#include <vssym32.h>

namespace {

const size_t kLinkChars = 2085;

void FreeLinkBlock(HWND control) {
    HANDLE block = RemovePropW(control, L"HLLink");
    if (block)
        GlobalFree(block);
}

void StoreLinkBlock(HWND control, const wchar_t* address) {
    FreeLinkBlock(control);
    if (!address)
        return;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, kLinkChars * sizeof(wchar_t));
    if (!block)
        return;
    CopyStringW(address, static_cast<wchar_t*>(block), kLinkChars);
    SetPropW(control, L"HLLink", block);
}

bool CursorOver(HWND control) {
    POINT cursor;
    GetCursorPos(&cursor);
    RECT rect;
    GetWindowRect(control, &rect);
    return PtInRect(&rect, cursor) != FALSE;
}

LRESULT CALLBACK HyperlinkProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_USERDATA));
    switch (message) {
    case WM_NCHITTEST:
        // Static texts are transparent to the mouse unless they say otherwise.
        return HTCLIENT;
    case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        SetCapture(control);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (GetCapture() == control) {
            ReleaseCapture();
            if (CursorOver(control)) {
                auto* address = static_cast<const wchar_t*>(GetPropW(control, L"HLLink"));
                if (address)
                    OpenWebAddress(address);
                else
                    SendMessageW(GetParent(control), WM_COMMAND,
                                 MAKEWPARAM(GetDlgCtrlID(control), 0),
                                 reinterpret_cast<LPARAM>(control));
            }
        }
        return 0;
    case WM_DESTROY: {
        auto font = static_cast<HFONT>(RemovePropW(control, L"HLFont"));
        if (font)
            DeleteObject(font);
        FreeLinkBlock(control);
        RemovePropW(control, L"HLThemeColor");
        RemovePropW(control, L"HLHooked");
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        SetWindowLongPtrW(control, GWLP_USERDATA, 0);
        return CallWindowProcW(previous, control, message, wParam, lParam);
    }
    default:
        break;
    }
    return CallWindowProcW(previous, control, message, wParam, lParam);
}

INT_PTR HyperlinkColorHook(LWindow* window, WPARAM wParam, LPARAM lParam, LMessageHook* hook) {
    auto control = reinterpret_cast<HWND>(lParam);
    if (control != reinterpret_cast<HWND>(hook->argument) || !GetPropW(control, L"HLHooked"))
        return 0;
    auto dc = reinterpret_cast<HDC>(wParam);
    INT_PTR brush = 0;
    // The dialog answers for its other hooks and its own handling; this hook stays out of the
    // nested call.
    static bool asking = false;
    if (!(GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX) && !asking) {
        asking = true;
        brush = static_cast<INT_PTR>(
            SendMessageW(GetParent(control), WM_CTLCOLORSTATIC, wParam, lParam));
        asking = false;
        if (!brush)
            brush = static_cast<INT_PTR>(
                DefWindowProcW(window->Handle(), WM_CTLCOLORSTATIC, wParam, lParam));
    }
    if (asking)
        return 0;
    HANDLE themeColor = GetPropW(control, L"HLThemeColor");
    SetTextColor(dc, themeColor ? static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(themeColor))
                                : RGB(0, 0, 0xC0));
    SetBkMode(dc, TRANSPARENT);
    return brush;
}

} // namespace

void LWindow::MakeHyperlink(int id, const wchar_t* address) {
    HWND control = Item(id);
    if (!control)
        return;
    if (!GetPropW(control, L"HLFont")) {
        LOGFONTW logFont;
        auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        if (!font)
            font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        if (GetObjectW(font, sizeof logFont, &logFont) == sizeof logFont) {
            logFont.lfUnderline = TRUE;
            HFONT underlined = CreateFontIndirectW(&logFont);
            if (underlined) {
                SetPropW(control, L"HLFont", underlined);
                SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(underlined), TRUE);
            }
        }
    }
    // A second call only replaces the address; the old block is freed.
    StoreLinkBlock(control, address);
    if (GetPropW(control, L"HLHooked"))
        return;
    LThemeApi theme;
    if (theme.Open(control, L"TEXTSTYLE")) {
        COLORREF color = theme.GetTextColor(TEXT_HYPERLINKTEXT);
        if (color)
            SetPropW(control, L"HLThemeColor",
                     reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(color)));
    }
    SetWindowLongPtrW(control, GWLP_USERDATA, GetWindowLongPtrW(control, GWLP_WNDPROC));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HyperlinkProc));
    AddMessageHookWithValue(WM_CTLCOLORSTATIC, HyperlinkColorHook,
                            reinterpret_cast<LPARAM>(control), 0);
    SetPropW(control, L"HLHooked", reinterpret_cast<HANDLE>(1));
}

void LWindow::SetHyperlinkUrl(int id, const wchar_t* address) {
    HWND control = Item(id);
    if (control)
        StoreLinkBlock(control, address);
}
