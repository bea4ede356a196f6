#pragma once
// The uninstall wizard's first page: what the user wants to do. "Uninstall Corvane" goes on to
// the feedback page; Repair, Rollback, "Stop it running automatically" and Nothing act at once
// and finish the wizard.

#include "quarn/files/LPaths.h"
#include "quarn/ui/pages/LWizardPage.h"

class LUninstallSteps;
class LUninstallSystem;

enum UninstallConfirmControl : int {
    kConfirmQuestionId = 1000,
    kConfirmUninstallId = 1001,
    kConfirmRepairId = 1002,
    kConfirmNothingId = 1003,
    kConfirmStopAutorunId = 1004,
    kConfirmRollbackId = 1005,
};

extern const wchar_t kRunOnStartupCaption[]; // "Run On Startup"

class UninstallConfirmPage : public LWizardPage {
public:
    // keepInstalled is shared with the wizard: false once the user chose to uninstall.
    UninstallConfirmPage(bool& keepInstalled, LUninstallSteps& steps, LUninstallSystem& system)
        : m_keepInstalled(keepInstalled), m_steps(steps), m_system(system) {}

    void Describe(PROPSHEETPAGEW& descriptor);
    void OnInitDialog() override;
    void OnSetActive() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    bool ValidateOk() override;

private:
    int CheckedChoice() const;
    void UpdateWizardButtons();
    bool RestartSetup(const wchar_t* valueName);

    bool& m_keepInstalled;
    LUninstallSteps& m_steps;
    LUninstallSystem& m_system;
    wchar_t m_installFolder[kPathSize] = {};
};
