#pragma once
// The uninstall wizard: the confirmation page, then the feedback page. While it runs, a hidden
// window of class "VantorSoftware_InstanceUninst" tells other parts that an uninstall is under
// way.

#include "quarn/system/InstanceWindow.h" // kUninstallInstanceClass

class LUninstallSteps;
class LUninstallSystem;

extern const wchar_t kUninstallWizardCaption[]; // "Uninstalling Corvane Customer Database v 3.01"

// True when the user chose "Uninstall Corvane" and finished the wizard.
bool RunUninstallWizard(LUninstallSteps& steps, LUninstallSystem& system);
