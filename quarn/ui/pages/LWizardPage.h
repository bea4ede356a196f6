#pragma once
// Wizard pages: the Back, Next and Finish buttons a page allows, validation before moving on,
// installer-style pages with in-memory templates and header texts, and helpers that drive the
// wizard's buttons from a page.

#include "quarn/ui/pages/LPropertyPage.h"

// Names of the Vista wizard that the cross headers lack.
#ifndef PSH_AEROWIZARD
#define PSH_AEROWIZARD 0x00004000
#endif
#ifndef PSWIZB_CANCEL
#define PSWIZB_CANCEL 0x00000010
#endif
#ifndef PSM_ENABLEWIZBUTTONS
#define PSM_ENABLEWIZBUTTONS (WM_USER + 139)
#endif
#ifndef PSM_SETBUTTONTEXTW
#define PSM_SETBUTTONTEXTW (WM_USER + 140)
#endif

class LWizardPage : public LPropertyPage {
public:
    LWizardPage() = default;
    ~LWizardPage() override;

    // Ending a wizard page cancels the wizard.
    void EndDialog(INT_PTR result) override;
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Binds the page to the descriptor (LPropertyPage::FillDescriptor); the page then allows
    // Back and Next.
    static void FillPageDescriptor(LWizardPage* page, PROPSHEETPAGEW* descriptor, DWORD flags,
                                   const wchar_t* templateName);
    // The same for a page made from the dialog template resource, with the header's title and
    // subtitle and without a Help button.
    static void FillResourcePageDescriptor(LWizardPage* page, PROPSHEETPAGEW* descriptor,
                                           const wchar_t* templateName, const wchar_t* title,
                                           const wchar_t* subtitle);

    DWORD AllowedButtons() const { return m_allowedButtons; }
    void SetAllowedButtons(DWORD buttons) { m_allowedButtons = buttons; }
    void SetHelpAllowed(bool allowed) { m_helpAllowed = allowed; }
    bool IsHelpAllowed() const { return m_helpAllowed; }
    // The in-memory template of an installer-style page (owned, locked while the page lives).
    bool BuildTemplate(int width, int height);
    const DLGTEMPLATE* Template() const { return m_template; }
    // Finish was pressed on this page and its validation passed.
    bool HasFinished() const { return m_finished; }
    void ResetFinished() { m_finished = false; }

protected:
    DWORD m_allowedButtons = PSWIZB_NEXT;
    HGLOBAL m_templateBlock = nullptr;
    DLGTEMPLATE* m_template = nullptr;
    bool m_helpAllowed = true;
    bool m_finished = false;
};

// The descriptors of one sheet, filled in page order.
struct LPageDescriptors {
    static constexpr int kCapacity = 32;
    PROPSHEETPAGEW pages[kCapacity] = {};
    int count = 0;
};

// An installer-style page: an in-memory template of width x height dialog units titled
// "Corvane Customer Database", the two header texts, help off. False when the list is full.
bool AddWizardPage(LWizardPage* page, LPageDescriptors* descriptors, const wchar_t* headerTitle,
                   const wchar_t* headerSubtitle, int width, int height);

// Helpers for a page whose parent is the sheet.
void SetWizardFinishText(LWindow* page, const wchar_t* text);
void SetWizardCancelText(LWindow* page, const wchar_t* text);
void EnableWizardNext(bool enable, LWizardPage* page);
void EnableWizardBack(LWizardPage* page, bool enable);
void PressWizardFinish(LWindow* page);
// The wizard's frame: its top-level window (an Aero wizard nests the page deeper).
HWND GetWizardFrameWindow(LWindow* page);
// Centres the wizard on the desktop, keeping its size; where it is larger, at 10.
void CenterParentOnDesktop(LWindow* page);
