#include "crm/install/UninstallConfirmPage.h"

#include "quarn/install/RecordedSetup.h"
#include "crm/install/RemoveProgram.h"
#include "crm/install/UninstallSteps.h"
#include "crm/install/UninstallSystem.h"
#include "quarn/install/LAutorunSystem.h"
#include "quarn/ui/MessageBoxes.h"

const wchar_t kRunOnStartupCaption[] = L"Run On Startup";

namespace {

const int kChoices[] = {kConfirmUninstallId, kConfirmRepairId, kConfirmNothingId,
                        kConfirmStopAutorunId, kConfirmRollbackId};
constexpr int kFirstChoiceY = 30;
constexpr int kChoiceStep = 14;

const wchar_t kAutorunOffText[] =
    L"The run on startup option of Corvane has been turned off. To make it run automatically on "
    L"startup again, please click on the Options button of Corvane.";
const wchar_t kSetupNotStartedText[] =
    L"The setup file could not be started. It is missing or does not carry the signature of "
    L"Vantor Software.";

} // namespace

void UninstallConfirmPage::Describe(PROPSHEETPAGEW& descriptor) {
    FillResourcePageDescriptor(this, &descriptor, L"LUninstallConfirmDlg", L"Uninstall Software",
                               L"Uninstall Confirmation");
}

void UninstallConfirmPage::OnInitDialog() {
    if (!m_steps.ChooseInstallFolder(m_installFolder))
        m_installFolder[0] = 0;
    wchar_t setup[kPathSize];
    bool offered[] = {true, GetRecordedSetupFile(kRepairSetupValue, m_installFolder, setup), true,
                      true, GetRecordedSetupFile(kRollbackSetupValue, m_installFolder, setup)};
    // The offered choices follow each other without gaps.
    int y = kFirstChoiceY;
    for (size_t i = 0; i < sizeof kChoices / sizeof kChoices[0]; ++i) {
        SetDlgItemVisible(m_window, kChoices[i], offered[i]);
        if (!offered[i])
            continue;
        MoveControlDlu(19, kChoices[i], y, 280, 12);
        y += kChoiceStep;
    }
}

void UninstallConfirmPage::OnSetActive() {
    CenterParentOnDesktop(this);
    UpdateWizardButtons();
}

void UninstallConfirmPage::OnCommand(WPARAM wParam, UINT notification) {
    if (notification == BN_CLICKED && CheckedChoice() != 0)
        UpdateWizardButtons();
    LWizardPage::OnCommand(wParam, notification);
}

int UninstallConfirmPage::CheckedChoice() const {
    for (int id : kChoices) {
        if (IsWindowVisible(Item(id)) && IsButtonChecked(id))
            return id;
    }
    return 0;
}

// Nothing chosen: Next stays disabled; Uninstall: Next; anything else: Finish.
void UninstallConfirmPage::UpdateWizardButtons() {
    int choice = CheckedChoice();
    DWORD buttons = choice == 0 ? 0 : choice == kConfirmUninstallId ? PSWIZB_NEXT : PSWIZB_FINISH;
    SetAllowedButtons(buttons);
    PostMessageW(GetParent(m_window), PSM_SETWIZBUTTONS, 0, buttons);
}

bool UninstallConfirmPage::RestartSetup(const wchar_t* valueName) {
    if (StartRecordedSetup(valueName, m_installFolder))
        return true;
    ShowErrorBox(m_window, kSetupNotStartedText, kUninstallSoftwareCaption);
    return false;
}

bool UninstallConfirmPage::ValidateOk() {
    int choice = CheckedChoice();
    // Set on every press, so that Back and another choice keep the program.
    m_keepInstalled = choice != kConfirmUninstallId;
    switch (choice) {
    case kConfirmUninstallId:
    case kConfirmNothingId:
        return true;
    case kConfirmRepairId:
        return RestartSetup(kRepairSetupValue);
    case kConfirmRollbackId:
        return RestartSetup(kRollbackSetupValue);
    case kConfirmStopAutorunId:
        RemoveRunAtLogonValues(m_system);
        m_system.Autorun().SetServiceStartType(false);
        ShowOneButtonBox(L"Continue", m_window, kAutorunOffText, kRunOnStartupCaption,
                         TD_INFORMATION_ICON, MB_ICONINFORMATION);
        return true;
    default:
        return false;
    }
}
