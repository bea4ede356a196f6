#pragma once
// The quick-start wizard's one page: the name, address and contact of the business being set
// up (its Misc\Company); Finish stores them and makes the company's own account.

#include "quarn/ui/pages/LWizardPage.h"

class BusinessOptions;

enum QuickStartControl : int {
    kQuickStartNameId = 105,
    kQuickStartAddressId = 108,
    kQuickStartContactId = 110,
};

extern const wchar_t kInputBusinessNameText[]; // "Please Input Business Name."
extern const wchar_t kQuickStartTitle[];       // "Corvane Wizard"

class QuickStartPage : public LWizardPage {
public:
    explicit QuickStartPage(BusinessOptions& options) : m_options(options) {}

    // Binds the page to the descriptor with its template, header texts and help.
    void Describe(PROPSHEETPAGEW& descriptor);
    void OnInitDialog() override;
    void OnSetActive() override;
    bool ValidateOk() override;
    void OnHelp() override;

private:
    BusinessOptions& m_options;
};

// The quick start for the business of the options; true when it ended with Finish.
bool RunQuickStartWizard(HWND owner, BusinessOptions& options);
