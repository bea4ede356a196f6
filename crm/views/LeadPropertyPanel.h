#pragma once
// The detail controls of one lead beside the lead list. The first name is the key field:
// typing it with no lead shown creates the lead; every other field waits for it.

#include "crm/views/EntityPropertyPanel.h"
#include "quarn/ui/LWindow.h"

class LeadListWindow;

enum LeadPanelControl {
    kLeadFirstDetail = 3000,
    kLeadPrefixEdit = 3001,
    kLeadTitleEdit = 3003,
    kLeadFirstNameEdit = 3005,
    kLeadLastNameEdit = 3007,
    kLeadSalespersonCombo = 3009,
    kLeadDepartmentEdit = 3011,
    kLeadCompanyEdit = 3013,
    kLeadOpenCompanyButton = 3014,
    kLeadIndustryCombo = 3016,
    kLeadSourceCombo = 3018,
    kLeadStatusList = 3020,
    kLeadEmployeesEdit = 3022,
    kLeadRevenueEdit = 3024,
    kLeadReferredByEdit = 3026,
    kLeadDescriptionEdit = 3028,
    kLeadPrimaryAddressEdit = 3030,
    kLeadSecondaryAddressEdit = 3032,
    kLeadHomePhoneEdit = 3034,
    kLeadMobileEdit = 3036,
    kLeadWorkPhoneEdit = 3038,
    kLeadDoNotCallCheck = 3040,
    kLeadEmailEdit = 3042,
    kLeadFaxEdit = 3044,
    kLeadLastDetail = 3044,
    kLeadGeneralGroup = 3049,
    kLeadAddressGroup = 3050,
};

// The save commands of the controls (the check box saves under its own id).
enum LeadSaveCommand {
    kSaveLeadPrefix = 2021,
    kSaveLeadTitle,
    kSaveLeadFirstName,
    kSaveLeadLastName,
    kSaveLeadSalesperson,
    kSaveLeadDepartment,
    kSaveLeadCompany,
    kSaveLeadIndustry,
    kSaveLeadSource,
    kSaveLeadStatus,
    kSaveLeadEmployees,
    kSaveLeadRevenue,
    kSaveLeadReferredBy,
    kSaveLeadDescription,
    kSaveLeadPrimaryAddress,
    kSaveLeadSecondaryAddress,
    kSaveLeadHomePhone,
    kSaveLeadMobile,
    kSaveLeadWorkPhone,
    kSaveLeadEmail,
    kSaveLeadFax, // 2041
};

constexpr int kLeadPanelHeight = 405;
constexpr wchar_t kLeadStatusNew[] = L"New";

class LeadPropertyPanel : public EntityPropertyPanel {
public:
    LeadPropertyPanel(LeadListWindow* window, BusinessOptions* options);

    void OnInitDialog() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    void Layout(int originX, int originY, int clientWidth, int clientHeight) override;
    bool RunSaveCommand(int command) override;

    // Every field in the fixed order; false at the first refused.
    bool SaveAll();
    // Shows the lead (the caller has cleared the panel).
    void LoadLead(LRecord& lead);
    // Empties every control and the shown id.
    void ClearControls();
    // Refills the salesperson combo (the own company's contacts), keeping its text.
    void RefillSalespeople();
    // Selects the status item (the loaded text follows, so nothing is saved for it).
    void ShowStatus(const wchar_t* status, bool asLoaded);
    // The status the list shows.
    void ReadStatus(wchar_t* out) const { ReadComboText(kLeadStatusList, out); }
    void UpdatePanelControls(bool enable);

private:
    void CreateControls();
    bool SaveFirstName();
    bool SaveNamePart(int controlId, const wchar_t* field);
    bool SaveSalesperson();
    bool SaveEmployees();
    bool SaveEmail();
    bool SaveDoNotCall();
    bool SaveGuarded(int controlId, const wchar_t* field, bool whole);
    // Shows the lead's full name in its row.
    void UpdateRow(bool added);
    void UpdateButtons();

    LeadListWindow* m_leads;
    LToolTipHolder m_toolTips;
};
