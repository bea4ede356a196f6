#include "quarn/ui/pages/LWizardPage.h"

#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/DialogTemplate.h"
#include "quarn/ui/TextDrawing.h"

#include <commctrl.h>

namespace {

const DWORD kAllWizardButtons = PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH;

HWND SheetOf(LWindow* page) {
    return GetParent(page->Handle());
}

RECT ChildRect(HWND parent, HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Grows the sheet's button to the width leftwards; the buttons left of it in its row move
// along, so the row keeps its right edge and its gaps.
void WidenSheetButton(HWND sheet, HWND button, int width) {
    RECT own = ChildRect(sheet, button);
    int delta = width - (own.right - own.left);
    if (delta <= 0)
        return;
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT other = ChildRect(sheet, child);
        if (child != button && other.top == own.top && other.right <= own.left)
            SetWindowPos(child, nullptr, other.left - delta, other.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(button, nullptr, own.left - delta, own.top, width, own.bottom - own.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

LWizardPage::~LWizardPage() {
    if (m_templateBlock) {
        GlobalUnlock(m_templateBlock);
        GlobalFree(m_templateBlock);
    }
}

bool LWizardPage::BuildTemplate(int width, int height) {
    HGLOBAL block = nullptr;
    if (!BuildDialogTemplate(WS_CHILD | WS_VISIBLE | WS_CAPTION | DS_3DLOOK | DS_SETFONT, &block,
                             width, height, L"Corvane Customer Database", WS_EX_CONTROLPARENT))
        return false;
    if (m_templateBlock) {
        GlobalUnlock(m_templateBlock);
        GlobalFree(m_templateBlock);
    }
    m_templateBlock = block;
    m_template = static_cast<DLGTEMPLATE*>(GlobalLock(block));
    return m_template != nullptr;
}

void LWizardPage::FillPageDescriptor(LWizardPage* page, PROPSHEETPAGEW* descriptor, DWORD flags,
                                     const wchar_t* templateName) {
    page->FillDescriptor(*descriptor, flags, templateName);
    page->m_allowedButtons = PSWIZB_BACK | PSWIZB_NEXT;
}

INT_PTR LWizardPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ENABLE:
        if (HWND frame = GetWizardFrameWindow(this))
            EnableWindow(frame, wParam != 0);
        return LWindow::WindowProc(message, wParam, lParam);
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom != GetParent(m_window) && header->hwndFrom != m_window)
            break;
        switch (header->code) {
        case PSN_WIZNEXT:
            // Back is never validated; Next and Finish stay on an invalid page.
            return AnswerNotify(ValidateOk() ? 0 : -1);
        case PSN_WIZFINISH:
            m_finished = ValidateOk();
            return AnswerNotify(m_finished ? 0 : -1);
        case PSN_SETACTIVE:
            PostMessageW(GetParent(m_window), PSM_SETWIZBUTTONS, 0, m_allowedButtons);
            OnSetActive();
            UpdateControls();
            return AnswerNotify(0);
        default:
            break;
        }
        break;
    }
    case WM_HELP:
        if (!m_helpAllowed)
            return TRUE;
        break;
    default:
        break;
    }
    return LPropertyPage::WindowProc(message, wParam, lParam);
}

void LWizardPage::FillResourcePageDescriptor(LWizardPage* page, PROPSHEETPAGEW* descriptor,
                                             const wchar_t* templateName, const wchar_t* title,
                                             const wchar_t* subtitle) {
    FillPageDescriptor(page, descriptor, PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE,
                       templateName);
    descriptor->pszHeaderTitle = title;
    descriptor->pszHeaderSubTitle = subtitle;
    page->SetHelpAllowed(false);
}

void LWizardPage::EndDialog(INT_PTR) {
    PostMessageW(GetParent(m_window), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

bool AddWizardPage(LWizardPage* page, LPageDescriptors* descriptors, const wchar_t* headerTitle,
                   const wchar_t* headerSubtitle, int width, int height) {
    if (descriptors->count >= LPageDescriptors::kCapacity || !page->BuildTemplate(width, height))
        return false;
    // A resource page whose template is the one built in memory.
    PROPSHEETPAGEW* descriptor = &descriptors->pages[descriptors->count];
    LWizardPage::FillResourcePageDescriptor(page, descriptor, nullptr, headerTitle,
                                            headerSubtitle);
    descriptor->dwFlags |= PSP_DLGINDIRECT;
    descriptor->pResource = page->Template();
    ++descriptors->count;
    return true;
}

void SetWizardFinishText(LWindow* page, const wchar_t* text) {
    SendMessageW(SheetOf(page), PSM_SETFINISHTEXTW, 0, reinterpret_cast<LPARAM>(text));
}

void SetWizardCancelText(LWindow* page, const wchar_t* text) {
    HWND sheet = SheetOf(page);
    if (IsWindowsVistaOrLater())
        SendMessageW(sheet, PSM_SETBUTTONTEXTW, PSWIZB_CANCEL, reinterpret_cast<LPARAM>(text));
    // A classic wizard (the only kind Wine has) keeps its own Cancel button, as wide as the
    // sheet made it.
    if (HWND cancel = GetDlgItem(sheet, IDCANCEL)) {
        SetWindowTextW(cancel, text);
        WidenSheetButton(sheet, cancel, MeasureControlTextWidth(sheet, IDCANCEL, text));
    }
}

void EnableWizardNext(bool enable, LWizardPage* page) {
    DWORD buttons = enable ? kAllWizardButtons : PSWIZB_BACK;
    PostMessageW(SheetOf(page), PSM_SETWIZBUTTONS, 0, buttons & page->AllowedButtons());
}

void EnableWizardBack(LWizardPage* page, bool enable) {
    HWND sheet = SheetOf(page);
    DWORD buttons = enable ? kAllWizardButtons : kAllWizardButtons & ~PSWIZB_BACK;
    PostMessageW(sheet, PSM_SETWIZBUTTONS, 0, buttons & page->AllowedButtons());
    PostMessageW(sheet, PSM_ENABLEWIZBUTTONS, PSWIZB_BACK, enable ? PSWIZB_BACK : 0);
}

void PressWizardFinish(LWindow* page) {
    PostMessageW(SheetOf(page), PSM_PRESSBUTTON, PSBTN_FINISH, 0);
}

HWND GetWizardFrameWindow(LWindow* page) {
    return GetAncestor(page->Handle(), GA_ROOT);
}

void CenterParentOnDesktop(LWindow* page) {
    HWND frame = GetWizardFrameWindow(page);
    RECT sheet, desktop;
    GetWindowRect(frame, &sheet);
    GetWindowRect(GetDesktopWindow(), &desktop);
    int width = sheet.right - sheet.left;
    int height = sheet.bottom - sheet.top;
    int deskWidth = desktop.right - desktop.left;
    int deskHeight = desktop.bottom - desktop.top;
    int x = width > deskWidth ? 10 : desktop.left + (deskWidth - width) / 2;
    int y = height > deskHeight ? 10 : desktop.top + (deskHeight - height) / 2;
    SetWindowPos(frame, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
