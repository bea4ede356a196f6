#pragma once
// The setup wizard: the licence-agreement page, whose Next with the terms accepted starts the
// "Install" thread, and the installing page, which finishes the wizard once the thread ends.

#include "quarn/ui/pages/LWizardPage.h"

class InstallThread;

class LicenceAgreementPage : public LWizardPage {
public:
    explicit LicenceAgreementPage(InstallThread& thread) : m_thread(thread) {}
    void Describe(PROPSHEETPAGEW& descriptor);
    // Next was pressed with the terms accepted and the thread started.
    bool StartedInstall() const { return m_started; }

    void OnInitDialog() override;
    void OnSetActive() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    bool ValidateOk() override;
    bool ValidateCancel() override;

private:
    void UpdateNextCaption();

    InstallThread& m_thread;
    bool m_started = false;
    bool m_leaving = false; // ending the wizard without the exit question
};

class InstallingPage : public LWizardPage {
public:
    explicit InstallingPage(InstallThread& thread) : m_thread(thread) {}
    void Describe(PROPSHEETPAGEW& descriptor);

    void OnInitDialog() override;
    void OnSetActive() override;
    bool ValidateCancel() override;
    INT_PTR WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    InstallThread& m_thread;
};

// Runs the wizard; true when its licence page started the thread (which may still run).
bool RunSetupWizard(InstallThread& thread);

// Asks "Exit Setup?"; true when the user chose to leave.
bool ConfirmExitSetup(HWND owner);

extern const wchar_t kSetupWizardTitle[]; // "Installing Corvane v 3.01"
