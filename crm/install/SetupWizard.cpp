#include "crm/install/SetupWizard.h"

#include "crm/install/InstallThread.h"
#include "crm/install/InstallerWizardIds.h"
#include "crm/install/LicenceText.h"

#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/pages/WizardSheet.h"

#include <commctrl.h>

const wchar_t kSetupWizardTitle[] = L"Installing Corvane v 3.01";

namespace {

constexpr UINT_PTR kEndCheckTimer = 1;
constexpr int kNextButtonId = 0x3024;

const wchar_t kExitSetupText[] =
    L"Setup is not complete. If you quit now, Corvane will not be installed.\r\n\r\nYou may run "
    L"the setup program again at another time to complete the installation.\r\n\r\nExit Setup?";

} // namespace

bool RunSetupWizard(InstallThread& thread) {
    LicenceAgreementPage licence(thread);
    InstallingPage installing(thread);
    PROPSHEETPAGEW pages[2];
    licence.Describe(pages[0]);
    installing.Describe(pages[1]);
    RunWizardSheet(nullptr, pages, 2, kSetupWizardTitle);
    return licence.StartedInstall();
}

bool ConfirmExitSetup(HWND owner) {
    return AskOkCancel(L"Exit Setup", L"Cancel", owner, kExitSetupText, L"Exit Setup");
}

void LicenceAgreementPage::Describe(PROPSHEETPAGEW& descriptor) {
    const wchar_t* page = MAKEINTRESOURCEW(IDD_INSTALL_LICENCE_PAGE);
    if (IsWindowsVistaOrLater())
        FillResourcePageDescriptor(this, &descriptor, page, L"Corvane by Vantor Software", L"");
    else
        FillResourcePageDescriptor(this, &descriptor, page, L"Corvane", L"by Vantor Software");
}

void LicenceAgreementPage::OnInitDialog() {
    SetControlText(IDC_INSTALL_LICENCE_TEXT, kLicenceAgreementText);
    CheckButton(IDC_INSTALL_ACCEPT, true);
}

void LicenceAgreementPage::OnSetActive() {
    CenterParentOnDesktop(this);
    UpdateNextCaption();
}

void LicenceAgreementPage::OnCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    if ((id == IDC_INSTALL_ACCEPT || id == IDC_INSTALL_DECLINE) && notification == BN_CLICKED)
        UpdateNextCaption();
}

void LicenceAgreementPage::UpdateNextCaption() {
    const wchar_t* caption = IsButtonChecked(IDC_INSTALL_ACCEPT) ? L"Next >" : L"Finish";
    HWND sheet = GetParent(m_window);
    if (IsWindowsVistaOrLater())
        SendMessageW(sheet, PSM_SETBUTTONTEXTW, PSWIZB_NEXT, reinterpret_cast<LPARAM>(caption));
    if (HWND next = GetDlgItem(sheet, kNextButtonId))
        SetWindowTextW(next, caption);
}

bool LicenceAgreementPage::ValidateOk() {
    if (IsButtonChecked(IDC_INSTALL_ACCEPT) && StartInstallThread(m_thread)) {
        m_started = true;
        return true;
    }
    // Declined, or the install could not start (already reported): the wizard ends unfinished.
    m_leaving = true;
    PostMessageW(GetParent(m_window), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    return false;
}

bool LicenceAgreementPage::ValidateCancel() {
    return m_leaving || ConfirmExitSetup(GetWizardFrameWindow(this));
}

void InstallingPage::Describe(PROPSHEETPAGEW& descriptor) {
    FillResourcePageDescriptor(this, &descriptor, MAKEINTRESOURCEW(IDD_INSTALL_PROGRESS_PAGE),
                               L"Installing Corvane", L"");
}

void InstallingPage::OnInitDialog() {
    SendToItem(IDC_INSTALL_PROGRESS, PBM_SETMARQUEE, TRUE, 100);
}

void InstallingPage::OnSetActive() {
    HWND sheet = GetParent(m_window);
    PostMessageW(sheet, PSM_SETWIZBUTTONS, 0, PSWIZB_DISABLEDFINISH);
    if (HWND cancel = GetDlgItem(sheet, IDCANCEL)) {
        if (IsWindowsVistaOrLater())
            ShowWindow(cancel, SW_HIDE);
        else
            EnableWindow(cancel, FALSE);
    }
    SetTimer(m_window, kEndCheckTimer, 2000, nullptr);
}

bool InstallingPage::ValidateCancel() {
    // Cancel is hidden while the thread writes; the wizard ends only with Finish.
    return false;
}

INT_PTR InstallingPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kEndCheckTimer) {
        if (!m_thread.HasEnded()) {
            SetTimer(m_window, kEndCheckTimer, 200, nullptr);
            return TRUE;
        }
        KillTimer(m_window, kEndCheckTimer);
        HWND sheet = GetParent(m_window);
        SendMessageW(sheet, PSM_SETWIZBUTTONS, 0, PSWIZB_FINISH);
        PressWizardFinish(this);
        return TRUE;
    }
    return LWizardPage::WindowProc(message, wParam, lParam);
}
