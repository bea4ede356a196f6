#include "quarn/ui/pages/WizardSheet.h"

#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/GdiHolders.h"
#include "quarn/ui/frame/LMainFrame.h"
#include "quarn/ui/pages/PropertySheetFont.h"

#include <commctrl.h>

#include <memory>

namespace {

// A hidden top-level window that owns a sheet while it runs.
class LHiddenOwnerWindow {
public:
    LHiddenOwnerWindow()
        : m_window(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr)) {}
    ~LHiddenOwnerWindow() {
        if (m_window)
            DestroyWindow(m_window);
    }
    LHiddenOwnerWindow(const LHiddenOwnerWindow&) = delete;
    LHiddenOwnerWindow& operator=(const LHiddenOwnerWindow&) = delete;
    HWND Handle() const { return m_window; }

private:
    HWND m_window;
};

HBITMAP CreateWindowColourPixel() {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
    if (bitmap) {
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SetPixel(dc, 0, 0, GetSysColor(COLOR_WINDOW));
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    ReleaseDC(nullptr, screen);
    return bitmap;
}

LWizardPage* PageOf(const PROPSHEETPAGEW& descriptor) {
    return reinterpret_cast<LWizardPage*>(descriptor.lParam);
}

} // namespace

bool RunWizardSheet(HWND owner, PROPSHEETPAGEW* pages, int count, const wchar_t* title) {
    if (count < 1)
        return false;
    if (!title)
        title = L"Corvane Customer Database";
    bool help = false;
    for (int i = 0; i < count; ++i) {
        // A wizard's frame shows the page's title.
        if (!(pages[i].dwFlags & PSP_USETITLE)) {
            pages[i].dwFlags |= PSP_USETITLE;
            pages[i].pszTitle = title;
        }
        DWORD buttons = i == count - 1 ? PSWIZB_FINISH : PSWIZB_NEXT;
        if (i > 0)
            buttons |= PSWIZB_BACK;
        PageOf(pages[i])->SetAllowedButtons(buttons);
        PageOf(pages[i])->ResetFinished();
        help = help || (pages[i].dwFlags & PSP_HASHELP);
    }
    std::unique_ptr<LHiddenOwnerWindow> hiddenOwner;
    if (!owner && IsWindowsVersionAtLeast(6, 4)) {
        hiddenOwner = std::make_unique<LHiddenOwnerWindow>();
        owner = hiddenOwner->Handle();
    }
    LGdiObject header(CreateWindowColourPixel());

    PROPSHEETHEADERW sheet = {};
    sheet.dwSize = sizeof sheet;
    sheet.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_USEHICON;
    if (IsWindowsVistaOrLater()) {
        sheet.dwFlags |= PSH_WIZARD | PSH_AEROWIZARD;
    } else {
        sheet.dwFlags |= PSH_WIZARD97 | PSH_HEADER | PSH_USEHBMHEADER;
        sheet.hbmHeader = static_cast<HBITMAP>(header.Get());
    }
    if (help)
        sheet.dwFlags |= PSH_HASHELP;
    sheet.hwndParent = owner;
    sheet.hInstance = GetModuleHandleW(nullptr);
    sheet.hIcon = LoadIconResource(kProgramIconId);
    sheet.pszCaption = title;
    sheet.nPages = count;
    sheet.ppsp = pages;
    sheet.pfnCallback = PropertySheetCallback;
    PropertySheetW(&sheet);

    for (int i = 0; i < count; ++i) {
        if (PageOf(pages[i])->HasFinished())
            return true;
    }
    return false;
}
