#pragma once
// The detail controls of one contact beside the contact list. The name (prefix, first and last
// name) is the key: typing a first name with no contact shown creates the contact, and the
// full name must stay unique; every other field waits for it.

#include "crm/views/EntityPropertyPanel.h"
#include "quarn/ui/LWindow.h"

class ContactListWindow;

enum ContactPanelControl {
    kContactPrefixEdit = 3001,
    kContactTitleEdit = 3003,
    kContactFirstNameEdit = 3005,
    kContactLastNameEdit = 3007,
    kContactSalespersonCombo = 3009,
    kContactDepartmentEdit = 3011,
    kContactAccountList = 3013,
    kOpenAccountButton = 3014,
    kContactLeadSourceList = 3016,
    kContactDescriptionEdit = 3018,
    kContactPrimaryAddressEdit = 3020,
    kContactSecondaryAddressEdit = 3022,
    kContactHomePhoneEdit = 3024,
    kContactMobileEdit = 3026,
    kContactWorkPhoneEdit = 3028,
    kContactDoNotCallCheck = 3030,
    kContactEmailEdit = 3032,
    kContactFaxEdit = 3034,
    kContactGeneralGroup = 3039,
    kContactAddressGroup = 3040,
    kContactFirstDetail = 3000,
    kContactLastDetail = 3034,
};

enum ContactSaveCommand {
    kSaveContactPrefix = 2021,
    kSaveContactTitle = 2022,
    kSaveContactFirstName = 2023,
    kSaveContactLastName = 2024,
    kSaveContactSalesperson = 2025,
    kSaveContactDepartment = 2026,
    kSaveContactAccount = 2027,
    kSaveContactLeadSource = 2028,
    kSaveContactDescription = 2029,
    kSaveContactPrimaryAddress = 2031,
    kSaveContactSecondaryAddress = 2032,
    kSaveContactHomePhone = 2033,
    kSaveContactMobile = 2034,
    kSaveContactWorkPhone = 2035,
    kSaveContactFax = 2036,
    kSaveContactEmail = 2037,
};

constexpr int kContactPanelHeight = 388;

class ContactPropertyPanel : public EntityPropertyPanel {
public:
    ContactPropertyPanel(ContactListWindow* window, BusinessOptions* options);

    void OnInitDialog() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    void Layout(int originX, int originY, int clientWidth, int clientHeight) override;
    bool RunSaveCommand(int command) override;

    // Every field in the fixed order; false at the first refused.
    bool SaveAll() override;
    // Shows the contact (the caller has cleared the panel).
    void LoadContact(LRecord& contact);
    void ClearControls() override;
    void RefillSalespeople() override;
    // The empty item and every account name in folder order, keeping the selection.
    void RefillAccounts();
    // Enables the controls (several selected contacts disable them), then the open button
    // while the account list shows a name.
    void UpdatePanelControls(bool enable) override;

private:
    void CreateControls();
    void BindSaves();
    // The name rule of prefix, first and last name.
    bool SaveName();
    bool SaveSalesperson();
    bool SaveAccount();
    bool SaveDoNotCall();
    bool SaveEmail();
    // A field behind the key-field guard: single-line, combo text or whole text.
    enum class Read { kLine, kCombo, kWhole };
    bool SaveGuarded(int controlId, const wchar_t* field, Read read);
    void OpenAccount();
    void UpdateButtons();

    ContactListWindow* m_contacts;
    LToolTipHolder m_toolTips;
};
