#include "crm/views/AccountPropertyPanel.h"

#include "crm/business/BusinessOptions.h"
#include "crm/main/MainWindow.h"
#include "crm/records/AddressFolding.h"
#include "crm/records/ChoiceLists.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "crm/views/AccountListWindow.h"
#include "crm/views/ViewParts.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/system/ShellOpen.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kKeyFieldText[] = L"Please enter Account Name before entering any other details.";

// The order SavePending saves in.
const int kSaveOrder[] = {
    kSaveAccountName, kSaveAccountType, kSaveSalesperson, kSaveRevenue,        kSavePrimaryContact,
    kSaveIndustry,    kSaveEmployees,   kSaveDescription, kSaveBillingAddress, kSaveShippingAddress,
    kSavePhone,       kSavePhone2,      kSaveFax,         kSaveEmail,          kSaveWebSite,
};

struct LineField {
    int command;
    int control;
    const wchar_t* field;
};

// Plain text fields behind the key-field guard.
const LineField kLineFields[] = {
    {kSaveRevenue, kRevenueEdit, kAccountAnnualRevenue},
    {kSavePhone, kAccountPhoneEdit, kAccountPhone},
    {kSavePhone2, kAccountPhone2Edit, kAccountPhone2},
    {kSaveFax, kAccountFaxEdit, kAccountFax},
};

const LButtonArgs kCheckBox = {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX};
const LButtonArgs kIconButton = {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_ICON};
const LButtonArgs kGroupBox = {WS_CHILD | WS_VISIBLE | BS_GROUPBOX};

void FillChoices(LWindow& window, int id, const ChoiceList& choices) {
    LStringList items;
    FillChoiceList(items, choices);
    window.FillComboBox(id, items.Items());
}

} // namespace

AccountPropertyPanel::AccountPropertyPanel(AccountListWindow* window, BusinessOptions* options)
    : EntityPropertyPanel(window, options, kAccountsTable, kAccountFirstDetail, kAccountLastDetail),
      m_accounts(window) {}

void AccountPropertyPanel::CreateControls() {
    CreateButton(kGeneralGroup, L"General", kGroupBox);
    CreateButton(kAddressGroup, L"Address", kGroupBox);
    const DWORD edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    CreateStatic(3000, L"Account Name:");
    CreateChildControl(kAccountNameEdit, L"Edit", L"", edit, WS_EX_CLIENTEDGE);
    CreateStatic(3004, L"Account Type:");
    CreateDropDownCombo(kAccountTypeCombo);
    CreateStatic(3002, L"Salesperson:");
    CreateDropDownCombo(kSalespersonCombo);
    CreateStatic(3010, L"Annual Revenue:");
    CreateChildControl(kRevenueEdit, L"Edit", L"", edit, WS_EX_CLIENTEDGE);
    CreateStatic(3012, L"Primary Contact:");
    CreateDropDownList(kPrimaryContactList);
    CreateButton(kOpenContactButton, L"", kIconButton);
    CreateStatic(3006, L"Industry:");
    CreateDropDownCombo(kIndustryCombo);
    CreateStatic(3008, L"No. of Employees:");
    CreateChildControl(kEmployeesEdit, L"Edit", L"", edit | ES_NUMBER, WS_EX_CLIENTEDGE);
    CreateStatic(3015, L"Description:");
    CreateMultilineEdit(kAccountDescriptionEdit);
    CreateStatic(3017, L"Billing Address:");
    CreateMultilineEdit(kBillingAddressEdit);
    CreateStatic(3019, L"Shipping Address:");
    CreateMultilineEdit(kShippingAddressEdit);
    CreateButton(kSameAddressCheck, L"Shipping address is same as billing address", kCheckBox);
    CreateStatic(3022, L"Phone:");
    CreateChildControl(kAccountPhoneEdit, L"Edit", L"", edit, WS_EX_CLIENTEDGE);
    CreateStatic(3024, L"Phone2:");
    CreateChildControl(kAccountPhone2Edit, L"Edit", L"", edit, WS_EX_CLIENTEDGE);
    CreateStatic(3026, L"Fax:");
    CreateChildControl(kAccountFaxEdit, L"Edit", L"", edit, WS_EX_CLIENTEDGE);
    CreateStatic(3028, L"Email:");
    CreateChildControl(kAccountEmailEdit, L"Edit", L"", edit, WS_EX_CLIENTEDGE);
    CreateStatic(3030, L"Website:");
    CreateChildControl(kWebSiteEdit, L"Edit", L"", edit, WS_EX_CLIENTEDGE);
    CreateButton(kOpenWebSiteButton, L"", kIconButton);
    SetButtonIcon(kOpenContactButton, kOpenButtonIcon);
    SetButtonIcon(kOpenWebSiteButton, kOpenButtonIcon);
    AddToolTip(&m_toolTips, kOpenContactButton, L"Open this contact");
    AddToolTip(&m_toolTips, kOpenWebSiteButton, L"Open this website");
}

void AccountPropertyPanel::OnInitDialog() {
    AttachBackground();
    CreateControls();
    FillChoices(*this, kAccountTypeCombo, kAccountTypes);
    FillChoices(*this, kIndustryCombo, kIndustries);
    for (int id : {kAccountTypeCombo, kSalespersonCombo, kIndustryCombo})
        SendToItem(id, CB_LIMITTEXT, kRecordIdSize - 1, 0);

    // Edit boxes and editable combo boxes save when they lose the focus, the drop-down list
    // on a new selection; the check box and the buttons arrive under their own ids.
    const struct {
        int control;
        int notification;
        int command;
    } saves[] = {
        {kAccountNameEdit, EN_KILLFOCUS, kSaveAccountName},
        {kAccountTypeCombo, CBN_KILLFOCUS, kSaveAccountType},
        {kSalespersonCombo, CBN_KILLFOCUS, kSaveSalesperson},
        {kRevenueEdit, EN_KILLFOCUS, kSaveRevenue},
        {kPrimaryContactList, CBN_SELCHANGE, kSavePrimaryContact},
        {kIndustryCombo, CBN_KILLFOCUS, kSaveIndustry},
        {kEmployeesEdit, EN_KILLFOCUS, kSaveEmployees},
        {kAccountDescriptionEdit, EN_KILLFOCUS, kSaveDescription},
        {kBillingAddressEdit, EN_KILLFOCUS, kSaveBillingAddress},
        {kShippingAddressEdit, EN_KILLFOCUS, kSaveShippingAddress},
        {kAccountPhoneEdit, EN_KILLFOCUS, kSavePhone},
        {kAccountPhone2Edit, EN_KILLFOCUS, kSavePhone2},
        {kAccountFaxEdit, EN_KILLFOCUS, kSaveFax},
        {kAccountEmailEdit, EN_KILLFOCUS, kSaveEmail},
        {kWebSiteEdit, EN_KILLFOCUS, kSaveWebSite},
    };
    for (const auto& save : saves)
        ForwardCommandNotification(save.control, save.notification, save.command);
    SetContentHeight(kAccountPanelHeight);
    RefillSalespeople();
    RefillPrimaryContacts();
    UpdateButtons();
}

void AccountPropertyPanel::OnCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    if (id >= kSaveAccountName && id <= kSaveWebSite) {
        RunSaveCommand(id);
        return;
    }
    switch (id) {
    case kOpenContactButton:
        OpenPrimaryContact();
        return;
    case kSameAddressCheck:
        if (notification == BN_CLICKED)
            SaveShippingAddress();
        return;
    case kOpenWebSiteButton:
        OpenWebSite();
        return;
    default:
        LScrollPage::OnCommand(wParam, notification);
        return;
    }
}

bool AccountPropertyPanel::RunSaveCommand(int command) {
    switch (command) {
    case kSaveAccountName:
        return SaveName();
    case kSaveAccountType:
        // Saved only while an account is shown; with none the choice is simply kept.
        return !IsShowingRecord() || SaveGuardedLine(kAccountTypeCombo, kAccountType, true);
    case kSaveSalesperson:
        return SaveSalesperson();
    case kSavePrimaryContact:
        return SavePrimaryContact();
    case kSaveIndustry:
        return SaveGuardedLine(kIndustryCombo, kAccountIndustry, true);
    case kSaveEmployees:
        return SaveEmployees();
    case kSaveDescription:
        return SaveGuardedWhole(kAccountDescriptionEdit, kAccountDescription);
    case kSaveBillingAddress:
        return SaveBillingAddress();
    case kSaveShippingAddress:
        return SaveShippingAddress();
    case kSaveEmail:
        return SaveEmail();
    case kSaveWebSite:
        return SaveWebSite();
    default:
        for (const LineField& line : kLineFields)
            if (line.command == command)
                return SaveGuardedLine(line.control, line.field, false);
        return true;
    }
}

bool AccountPropertyPanel::SaveAll() {
    return RunFieldSaves(kSaveOrder, int(sizeof kSaveOrder / sizeof kSaveOrder[0]));
}

bool AccountPropertyPanel::SaveGuardedLine(int controlId, const wchar_t* field, bool combo) {
    wchar_t text[kRecordIdSize];
    if (combo)
        ReadComboText(controlId, text);
    else
        ReadLineText(controlId, text);
    return SaveBehindKeyField(text, kAccountNameEdit, kKeyFieldText,
                              [&] { return SaveString(controlId, field, text); });
}

bool AccountPropertyPanel::SaveGuardedWhole(int controlId, const wchar_t* field) {
    LString text;
    ReadWholeText(controlId, text);
    return SaveBehindKeyField(text.Text(), kAccountNameEdit, kKeyFieldText,
                              [&] { return SaveString(controlId, field, text.Text()); });
}

bool AccountPropertyPanel::SaveName() {
    wchar_t name[kRecordIdSize];
    ReadLineText(kAccountNameEdit, name);
    bool shown = IsShowingRecord();
    if (!name[0]) {
        if (!shown)
            return true;
        ShowBalloonTip(kAccountNameEdit,
                       L"Empty account name not allowed. Please enter a valid account name.",
                       TTI_WARNING, L"Invalid Account Name");
        return false;
    }
    if (shown && IsLoadedText(kAccountNameEdit, name)) {
        Owner()->SetPending(false);
        return true;
    }
    wchar_t folder[kRecordIdSize];
    TableFolder(folder);
    LRecord account;
    wchar_t oldName[kRecordIdSize] = L"";
    if (shown) {
        if (OpenShownRecord(account, kAccountNameEdit) != OpenResult::kOpened)
            return !IsShowingRecord(); // gone: the window shows no account now
        account.GetString(oldName, kAccountName, L"");
        // The stored name may differ from what was loaded (a web edit): it decides.
        if (wcscmp(oldName, name) == 0) {
            RememberLoaded(kAccountNameEdit, name);
            Owner()->SetPending(false);
            return true;
        }
    }
    if (AccountNameExists(folder, name)) {
        ShowBalloonTip(kAccountNameEdit,
                       L"An account already exists using the same Account Name. Please use "
                       L"another Account Name.",
                       TTI_WARNING, L"Account Already Exists");
        return false;
    }
    if (!shown)
        account.CreateNew(folder);
    account.SetString(kAccountName, name);
    if (!FlushRecord(account, kAccountNameEdit))
        return false;
    if (shown)
        RenameOwnCompany(oldName, name);
    SetShownId(account.Id());
    RememberLoaded(kAccountNameEdit, name);
    Owner()->SetPending(false);
    m_accounts->UpdateListRow(!shown, account.Id(), name);
    return true;
}

bool AccountPropertyPanel::RenameOwnCompany(const wchar_t* oldName, const wchar_t* newName) {
    wchar_t company[kRecordIdSize];
    GetOwnCompanyName(*Options(), company);
    if (wcscmp(company, oldName) != 0)
        return false;
    wchar_t misc[kRecordIdSize];
    LRecord record;
    record.OpenOrCreate(kCompanyRecord, GetMiscFolder(*Options(), misc));
    record.SetString(kCompanyName, newName);
    if (!record.Flush())
        return false;
    record.Close();
    Options()->Load();
    if (MainWindow* main = Owner()->Main())
        main->RefreshTitle();
    return true;
}

bool AccountPropertyPanel::SaveSalesperson() {
    if (!IsShowingRecord())
        return true;
    wchar_t text[kRecordIdSize];
    ReadComboText(kSalespersonCombo, text);
    if (IsLoadedText(kSalespersonCombo, text)) {
        Owner()->SetPending(false);
        return true;
    }
    if (text[0] && AddOwnCompanyContact(*Options(), text))
        RefillSalespeople();
    return SaveString(kSalespersonCombo, kAccountAssignedTo, text);
}

bool AccountPropertyPanel::SavePrimaryContact() {
    if (!IsShowingRecord())
        return true;
    wchar_t name[kRecordIdSize];
    ReadComboText(kPrimaryContactList, name);
    wchar_t id[kRecordIdSize] = L"";
    if (name[0])
        FindContactIdByName(*Options(), name, id);
    bool saved = SaveControl(kPrimaryContactList, name,
                             [&](LRecord& account) { account.SetString(kPrimaryContactID, id); });
    UpdateButtons();
    return saved;
}

bool AccountPropertyPanel::SaveEmployees() {
    wchar_t text[kRecordIdSize];
    ReadLineText(kEmployeesEdit, text);
    int employees = _wtoi(text);
    return SaveBehindKeyField(text, kAccountNameEdit, kKeyFieldText, [&] {
        return SaveControl(kEmployeesEdit, text,
                           [&](LRecord& account) { account.SetInt(kAccountEmployees, employees); });
    });
}

bool AccountPropertyPanel::SaveEmail() {
    wchar_t text[kRecordIdSize];
    ReadLineText(kAccountEmailEdit, text);
    if (!CheckEmailText(kAccountEmailEdit, text))
        return false;
    return SaveGuardedLine(kAccountEmailEdit, kAccountEmail, false);
}

bool AccountPropertyPanel::SaveWebSite() {
    bool saved = SaveGuardedLine(kWebSiteEdit, kAccountWebSite, false);
    UpdateButtons();
    return saved;
}

bool AccountPropertyPanel::SaveBillingAddress() {
    LString text;
    ReadWholeText(kBillingAddressEdit, text);
    bool saved = SaveBehindKeyField(text.Text(), kAccountNameEdit, kKeyFieldText, [&] {
        return SaveControl(kBillingAddressEdit, text.Text(), [&](LRecord& account) {
            SetAccountBillingAddress(text.Text(), account);
        });
    });
    // With the box ticked the shipping box shows the billing text in its place.
    if (saved && IsSameAddressTicked()) {
        SetControlText(kShippingAddressEdit, text.Text());
        RememberLoaded(kShippingAddressEdit, text.Text());
    }
    return saved;
}

bool AccountPropertyPanel::SaveShippingAddress() {
    bool ticked = IsSameAddressTicked();
    LString text;
    if (ticked) {
        ReadWholeText(kBillingAddressEdit, text);
        SetControlText(kShippingAddressEdit, text.Text());
    } else {
        ReadWholeText(kShippingAddressEdit, text);
    }
    EnableControl(kShippingAddressEdit, !ticked && IsWindowEnabled(Item(kSameAddressCheck)));
    bool empty = !ticked && text.IsEmpty();
    return SaveBehindKeyField(empty ? L"" : L"-", kAccountNameEdit, kKeyFieldText,
                              [&] { return StoreShippingAddress(ticked, text.Text()); });
}

bool AccountPropertyPanel::StoreShippingAddress(bool ticked, const wchar_t* text) {
    const wchar_t* flag = ticked ? L"1" : L"0";
    bool flagChanged = !IsLoadedText(kSameAddressCheck, flag);
    if (ticked && !flagChanged) {
        // A later change of the billing address alone leaves the stored shipping address.
        RememberLoaded(kShippingAddressEdit, text);
        Owner()->SetPending(false);
        return true;
    }
    bool textChanged = !IsLoadedText(kShippingAddressEdit, text);
    if (!flagChanged && !textChanged) {
        Owner()->SetPending(false);
        return true;
    }
    bool written = WriteShownRecord(kShippingAddressEdit, [&](LRecord& account) {
        if (flagChanged)
            account.SetBool(kAccountSSameAsB, ticked);
        SetAccountShippingAddress(text, account);
    });
    if (!written)
        return false;
    if (!IsShowingRecord())
        return true; // it was gone
    RememberLoaded(kSameAddressCheck, flag);
    RememberLoaded(kShippingAddressEdit, text);
    Owner()->SetPending(false);
    return true;
}

void AccountPropertyPanel::LoadAccount(LRecord& account) {
    SetShownId(account.Id());
    wchar_t text[kRecordIdSize];
    LoadControlText(kAccountNameEdit, account.GetString(text, kAccountName, L""));
    RefillSalespeople();
    LoadControlText(kSalespersonCombo, account.GetString(text, kAccountAssignedTo, L""));
    LoadControlText(kAccountTypeCombo, account.GetString(text, kAccountType, L""));
    RefillPrimaryContacts();
    wchar_t contactId[kRecordIdSize], contactName[kRecordIdSize] = L"";
    account.GetString(contactId, kPrimaryContactID, L"");
    if (contactId[0])
        GetContactNameById(*Options(), contactId, contactName);
    int index = contactName[0] ? int(SendToItem(kPrimaryContactList, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                LPARAM(contactName)))
                               : -1;
    SetComboSelection(kPrimaryContactList, index);
    ReadComboText(kPrimaryContactList, text);
    RememberLoaded(kPrimaryContactList, text);
    LoadControlText(kIndustryCombo, account.GetString(text, kAccountIndustry, L""));
    FormatStringW(text, kRecordIdSize, L"%d", account.GetInt(kAccountEmployees, 0));
    LoadControlText(kEmployeesEdit, text);
    LoadControlText(kRevenueEdit, account.GetString(text, kAccountAnnualRevenue, L""));
    LString whole;
    account.GetLString(kAccountDescription, whole);
    LoadControlText(kAccountDescriptionEdit, whole.Text());

    FoldAccountAddresses(account);
    account.GetLString(kAccountBillingAddress, whole);
    LoadControlText(kBillingAddressEdit, whole.Text());
    bool same = account.GetBool(kAccountSSameAsB);
    CheckButton(kSameAddressCheck, same);
    RememberLoaded(kSameAddressCheck, same ? L"1" : L"0");
    if (!same)
        account.GetLString(kAccountShippingAddress, whole);
    LoadControlText(kShippingAddressEdit, whole.Text());

    LoadControlText(kAccountPhoneEdit, account.GetString(text, kAccountPhone, L""));
    LoadControlText(kAccountPhone2Edit, account.GetString(text, kAccountPhone2, L""));
    LoadControlText(kAccountFaxEdit, account.GetString(text, kAccountFax, L""));
    LoadControlText(kAccountEmailEdit, account.GetString(text, kAccountEmail, L""));
    LoadControlText(kWebSiteEdit, account.GetString(text, kAccountWebSite, L""));
    UpdateButtons();
}

void AccountPropertyPanel::ClearControls() {
    for (int id : {kAccountNameEdit, kRevenueEdit, kEmployeesEdit, kAccountDescriptionEdit,
                   kBillingAddressEdit, kShippingAddressEdit, kAccountPhoneEdit, kAccountPhone2Edit,
                   kAccountFaxEdit, kAccountEmailEdit, kWebSiteEdit, kAccountTypeCombo,
                   kSalespersonCombo, kIndustryCombo})
        SetControlText(id, L"");
    for (int id : {kAccountTypeCombo, kSalespersonCombo, kIndustryCombo, kPrimaryContactList})
        SetComboSelection(id, -1);
    CheckButton(kSameAddressCheck, false);
    ForgetLoadedTexts();
    RememberLoaded(kSameAddressCheck, L"0");
    SetShownId(L"");
    UpdateButtons();
}

void AccountPropertyPanel::RefillSalespeople() {
    RefillCombo(kSalespersonCombo, ListOwnCompanyContactNames, true);
}

void AccountPropertyPanel::RefillPrimaryContacts() {
    RefillCombo(kPrimaryContactList, ListContactNames, false);
}

void AccountPropertyPanel::UpdateButtons() {
    bool enabled = IsWindowEnabled(Item(kAccountNameEdit)) != FALSE;
    wchar_t text[kRecordIdSize];
    ReadComboText(kPrimaryContactList, text);
    EnableControl(kOpenContactButton, enabled && text[0]);
    ReadLineText(kWebSiteEdit, text);
    EnableControl(kOpenWebSiteButton, enabled && text[0]);
    EnableControl(kShippingAddressEdit, enabled && !IsSameAddressTicked());
}

void AccountPropertyPanel::UpdatePanelControls(bool enable) {
    EnableControlRange(kAccountFirstDetail, kAccountLastDetail, enable);
    UpdateButtons();
}

void AccountPropertyPanel::OpenPrimaryContact() {
    wchar_t name[kRecordIdSize];
    ReadComboText(kPrimaryContactList, name);
    if (name[0])
        ViewParts().relatedLists->OpenRelatedRecord(3, *Owner(), name);
}

void AccountPropertyPanel::OpenWebSite() {
    wchar_t address[kRecordIdSize];
    ReadLineText(kWebSiteEdit, address);
    if (!address[0])
        return;
    if (!OpenWebAddress(address))
        ShowBalloonTip(kWebSiteEdit,
                       L"Only web addresses that begin with http:// or https:// can be opened.",
                       TTI_WARNING, L"Invalid Website");
}

void AccountPropertyPanel::Layout(int originX, int originY, int clientWidth, int) {
    PanelGrid g(*this, originX, originY, clientWidth);
    g.Cell(0, 3000, kAccountNameEdit, g.editHeight);
    g.Cell(1, 3004, kAccountTypeCombo, g.comboHeight);
    g.y += g.pitch;
    g.Cell(0, 3002, kSalespersonCombo, g.comboHeight);
    g.Cell(1, 3010, kRevenueEdit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3012, kPrimaryContactList, g.comboHeight);
    g.ValueWithButton(kPrimaryContactList, g.comboHeight, kOpenContactButton);
    g.Cell(1, 3006, kIndustryCombo, g.comboHeight);
    g.y += g.pitch;
    MoveControl(3015, g.labelX[0], g.y + 3, g.columnWidth, g.lineHeight);
    g.Cell(1, 3008, kEmployeesEdit, g.editHeight);
    g.y += g.pitch;
    const int descriptionHeight = DluToPixelsY(30);
    MoveControl(kAccountDescriptionEdit, g.labelX[0], g.y, g.w - 2 * g.margin - g.margin,
                descriptionHeight);
    g.y += descriptionHeight + DluToPixelsY(6);
    MoveControl(kGeneralGroup, originX + g.margin / 2, g.generalTop, g.w - g.margin,
                g.y - g.generalTop);

    g.y += DluToPixelsY(4);
    const int addressTop = g.y;
    g.y += DluToPixelsY(8);
    MoveControl(kSameAddressCheck, g.labelX[1], g.y, g.w / 2 - 2 * g.margin, g.lineHeight);
    g.y += g.pitch;
    const int addressHeight = DluToPixelsY(50);
    g.Cell(0, 3017, kBillingAddressEdit, addressHeight);
    g.Cell(1, 3019, kShippingAddressEdit, addressHeight);
    g.y += addressHeight + 8;
    g.Cell(0, 3022, kAccountPhoneEdit, g.editHeight);
    g.Cell(1, 3024, kAccountPhone2Edit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3026, kAccountFaxEdit, g.editHeight);
    g.Cell(1, 3028, kAccountEmailEdit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3030, kWebSiteEdit, g.editHeight);
    g.ValueWithButton(kWebSiteEdit, g.editHeight, kOpenWebSiteButton);
    g.y += g.pitch;
    MoveControl(kAddressGroup, originX + g.margin / 2, addressTop, g.w - g.margin,
                g.y - addressTop);
    int height = g.y - originY + DluToPixelsY(4);
    if (height > kAccountPanelHeight && height != ContentHeight())
        SetContentHeight(height);
}
