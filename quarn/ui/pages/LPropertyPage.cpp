#include "quarn/ui/pages/LPropertyPage.h"

#include "quarn/ui/LThemeApi.h"

#include <commctrl.h>

namespace {

// One brush of the window colour for every themed page of the process.
HBRUSH ThemedPageBrush() {
    static HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    return brush;
}

} // namespace

void LPropertyPage::FillDescriptor(PROPSHEETPAGEW& descriptor, DWORD flags,
                                   const wchar_t* templateName) {
    descriptor = {};
    descriptor.dwSize = sizeof descriptor;
    descriptor.dwFlags = flags;
    descriptor.hInstance = GetModuleHandleW(nullptr);
    descriptor.pszTemplate = templateName;
    descriptor.pfnDlgProc = DialogProc;
    descriptor.lParam = reinterpret_cast<LPARAM>(this);
}

INT_PTR CALLBACK LPropertyPage::DialogProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_INITDIALOG && lParam) {
        auto* sheetPage = reinterpret_cast<PROPSHEETPAGEW*>(lParam);
        auto* page = reinterpret_cast<LPropertyPage*>(sheetPage->lParam);
        SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(page));
        page->BindHandle(window);
        // The base procedure finds the bound object and sends it WM_INITDIALOG.
        return LWindow::DialogProc(window, message, wParam, 0);
    }
    return LWindow::DialogProc(window, message, wParam, lParam);
}

INT_PTR LPropertyPage::AnswerNotify(LONG_PTR answer) {
    SetWindowLongPtrW(m_window, DWLP_MSGRESULT, answer);
    return TRUE;
}

INT_PTR LPropertyPage::ControlColor(UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR base = LWindow::WindowProc(message, wParam, lParam);
    if (!m_themeChecked) {
        m_themeChecked = true;
        LThemeApi& api = ThemeApi();
        m_themedBackground = false;
        if (api.openThemeData && api.closeThemeData) {
            HTHEME theme = api.openThemeData(m_window, L"window");
            if (theme) {
                m_themedBackground = api.isThemeActive && api.isThemeActive();
                api.closeThemeData(theme);
            }
        }
    }
    if (!m_themedBackground)
        return base;
    SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
    return reinterpret_cast<INT_PTR>(ThemedPageBrush());
}

INT_PTR LPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ENABLE:
        if (HWND sheet = GetParent(m_window))
            EnableWindow(sheet, wParam != 0);
        break;
    case WM_NOTIFY:
        switch (reinterpret_cast<NMHDR*>(lParam)->code) {
        case PSN_SETACTIVE:
            OnSetActive();
            UpdateControls();
            return AnswerNotify(0);
        case PSN_KILLACTIVE:
            OnKillActive();
            return AnswerNotify(FALSE);
        case PSN_APPLY:
            return AnswerNotify(ValidateOk() ? PSNRET_NOERROR : PSNRET_INVALID);
        case PSN_HELP:
            OnHelp();
            return TRUE;
        case PSN_QUERYCANCEL:
            return AnswerNotify(ValidateCancel() ? FALSE : TRUE);
        default:
            break;
        }
        break;
    case WM_COMMAND:
        // Enter and Escape inside a page belong to the sheet.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            return TRUE;
        break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return ControlColor(message, wParam, lParam);
    case WM_THEMECHANGED:
        m_themeChecked = false;
        break;
    default:
        break;
    }
    return LWindow::WindowProc(message, wParam, lParam);
}

void LPropertyPage::EndDialog(INT_PTR result) {
    if (HWND sheet = GetParent(m_window))
        SendMessageW(sheet, WM_COMMAND, WPARAM(result), 0);
}

void LPropertyPage::ShowValidationError(LPropertyPage* page, int controlId, const wchar_t* text,
                                        const wchar_t* title) {
    HWND sheet = GetParent(page->Handle());
    for (int index = 0; index < 65; ++index) {
        if (reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) ==
            page->Handle())
            break;
        SendMessageW(sheet, PSM_SETCURSEL, index, 0);
    }
    page->ShowBalloonTip(controlId, text, TTI_WARNING, title);
}
