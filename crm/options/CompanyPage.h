#pragma once
// The options sheet's "Company" page: the own company's record Misc\Company (name, number,
// address, contact details, logo file) and running the program at logon.

#include "crm/options/OptionsPages.h"

class BusinessOptions;

enum CompanyPageControl : int {
    kCompanyNameId = 105,
    kCompanyNumberId = 107,
    kCompanyAddressId = 110,
    kCompanyContactId = 112,
    kCompanyLogoId = 117,
    kCompanyLogoBrowseId = 119,
};

extern const wchar_t kEnterBusinessNameText[];  // "Please enter your business name."
extern const wchar_t kLogoFileMissingText[];
extern const wchar_t kBusinessNameExistsText[]; // "Business name already exists."

class CompanyPage : public OptionsPage {
public:
    explicit CompanyPage(BusinessOptions& options) : m_options(options) {}

    void OnInitDialog() override;
    bool ValidateOk() override;
    void OnHelp() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    void UpdateControls() override;

private:
    void BrowseForLogo();
    // The own company's account follows a new name, unless an account has that name already.
    void RenameOwnAccount(const wchar_t* oldName, const wchar_t* newName, const LString& address);

    BusinessOptions& m_options;
    bool m_unreadable = false;
};
