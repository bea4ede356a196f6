#pragma once
// Pages of Win32 property sheets as LWindow objects: the sheet's notifications become the
// window operations (Apply validates, Cancel may be refused, Help opens the help), the page
// paints the white tab-page background under visual styles and enables the sheet with itself.

#include "quarn/ui/LWindow.h"

#include <prsht.h>

class LPropertyPage : public LWindow {
public:
    LPropertyPage() = default;

    // Presses the sheet's button: IDOK its OK, IDCANCEL its Cancel.
    void EndDialog(INT_PTR result) override;
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnSetActive() {}
    virtual void OnKillActive() {}

    // Zeroes the descriptor and binds this page to it: the template of this module (a resource
    // name or id; null when the caller sets pResource instead) with the flags, and DialogProc.
    void FillDescriptor(PROPSHEETPAGEW& descriptor, DWORD flags, const wchar_t* templateName);

    // The DLGPROC of every page: WM_INITDIALOG brings the PROPSHEETPAGE whose lParam is the
    // page object.
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Brings the page to the front of its sheet, then a warning balloon at the control.
    static void ShowValidationError(LPropertyPage* page, int controlId, const wchar_t* text,
                                    const wchar_t* title);

    bool HasThemedBackground() const { return m_themedBackground; }

protected:
    // Answers a notification through DWLP_MSGRESULT.
    INT_PTR AnswerNotify(LONG_PTR answer);
    // The WM_CTLCOLOR... answer: the base answer, or under visual styles the window colour.
    INT_PTR ControlColor(UINT message, WPARAM wParam, LPARAM lParam);

    bool m_themeChecked = false;
    bool m_themedBackground = false;
};
