#include "crm/install/UninstallWizard.h"

#include "crm/install/UninstallConfirmPage.h"
#include "crm/install/UninstallFeedbackPage.h"
#include "quarn/ui/frame/InstanceWindows.h"
#include "quarn/ui/pages/WizardSheet.h"

const wchar_t kUninstallWizardCaption[] = L"Uninstalling Corvane Customer Database v 3.01";

namespace {

// The hidden instance window for as long as the wizard runs.
class UninstallInstanceWindow {
public:
    UninstallInstanceWindow() { CreateInstanceWindow(&m_window, nullptr, kUninstallInstanceClass); }
    ~UninstallInstanceWindow() {
        if (m_window)
            DestroyWindow(m_window);
    }
    UninstallInstanceWindow(const UninstallInstanceWindow&) = delete;
    UninstallInstanceWindow& operator=(const UninstallInstanceWindow&) = delete;

private:
    HWND m_window = nullptr;
};

} // namespace

bool RunUninstallWizard(LUninstallSteps& steps, LUninstallSystem& system) {
    UninstallInstanceWindow instance;
    bool keepInstalled = true;
    UninstallConfirmPage confirm(keepInstalled, steps, system);
    UninstallFeedbackPage feedback(keepInstalled);
    PROPSHEETPAGEW pages[2];
    confirm.Describe(pages[0]);
    feedback.Describe(pages[1]);
    bool finished = RunWizardSheet(nullptr, pages, 2, kUninstallWizardCaption);
    return finished && !keepInstalled;
}
