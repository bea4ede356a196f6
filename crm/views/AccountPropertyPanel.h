#pragma once
// The detail controls of one account beside the account list: name, type, salesperson,
// revenue, primary contact, industry, employees, description, the two addresses, phones, fax,
// e-mail and website. The name is the key field: typing it with no account shown creates the
// account; every other field waits for it.

#include "crm/views/EntityPropertyPanel.h"
#include "quarn/ui/LWindow.h"

class AccountListWindow;
class LStringList;

enum AccountPanelControl {
    kAccountNameEdit = 3001,
    kSalespersonCombo = 3003,
    kAccountTypeCombo = 3005,
    kIndustryCombo = 3007,
    kEmployeesEdit = 3009,
    kRevenueEdit = 3011,
    kPrimaryContactList = 3013,
    kOpenContactButton = 3014,
    kAccountDescriptionEdit = 3016,
    kBillingAddressEdit = 3018,
    kShippingAddressEdit = 3020,
    kSameAddressCheck = 3021,
    kAccountPhoneEdit = 3023,
    kAccountPhone2Edit = 3025,
    kAccountFaxEdit = 3027,
    kAccountEmailEdit = 3029,
    kWebSiteEdit = 3031,
    kOpenWebSiteButton = 3032,
    kGeneralGroup = 3038,
    kAddressGroup = 3039,
    kAccountFirstDetail = 3000,
    kAccountLastDetail = 3032,
};

// The save commands of the controls.
enum AccountSaveCommand {
    kSaveAccountName = 2021,
    kSaveAccountType = 2022,
    kSaveSalesperson = 2023,
    kSaveRevenue = 2024,
    kSavePrimaryContact = 2025,
    kSaveIndustry = 2026,
    kSaveEmployees = 2027,
    kSaveDescription = 2028,
    kSaveBillingAddress = 2029,
    kSaveShippingAddress = 2030,
    kSavePhone = 2031,
    kSavePhone2 = 2032,
    kSaveFax = 2033,
    kSaveEmail = 2034,
    kSaveWebSite = 2035,
};

// The icon of the panels' open buttons.
constexpr int kOpenButtonIcon = 5;
constexpr int kAccountPanelHeight = 388;

class AccountPropertyPanel : public EntityPropertyPanel {
public:
    AccountPropertyPanel(AccountListWindow* window, BusinessOptions* options);

    void OnInitDialog() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    void Layout(int originX, int originY, int clientWidth, int clientHeight) override;
    bool RunSaveCommand(int command) override;

    // Every field in the fixed order; false at the first refused.
    bool SaveAll() override;
    // Shows the account (the caller has cleared the panel).
    void LoadAccount(LRecord& account);
    // Empties every control and the shown id.
    void ClearControls() override;
    // Refills the salesperson combo (the own company's contacts), keeping its text.
    void RefillSalespeople() override;
    void RefillPrimaryContacts();
    // Enables the controls (several selected accounts disable them), then the shipping box and
    // the two open buttons by their contents.
    void UpdatePanelControls(bool enable) override;

private:
    void CreateControls();
    bool SaveName();
    bool SaveSalesperson();
    bool SavePrimaryContact();
    bool SaveEmployees();
    bool SaveEmail();
    bool SaveWebSite();
    bool SaveBillingAddress();
    bool SaveShippingAddress();
    bool StoreShippingAddress(bool ticked, const wchar_t* text);
    // A single-line or combo field with the key-field guard.
    bool SaveGuardedLine(int controlId, const wchar_t* field, bool combo);
    bool SaveGuardedWhole(int controlId, const wchar_t* field);
    // Renames the company too when the account carries its name; true when it did.
    bool RenameOwnCompany(const wchar_t* oldName, const wchar_t* newName);
    void OpenPrimaryContact();
    void OpenWebSite();
    void UpdateButtons();
    bool IsSameAddressTicked() const { return IsButtonChecked(kSameAddressCheck); }

    AccountListWindow* m_accounts;
    LToolTipHolder m_toolTips;
};
