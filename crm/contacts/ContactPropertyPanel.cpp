#include "crm/contacts/ContactPropertyPanel.h"

#include "crm/business/BusinessOptions.h"
#include "crm/contacts/ContactListWindow.h"
#include "crm/records/AddressFolding.h"
#include "crm/records/ChoiceLists.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "crm/related/QuickAddDialogs.h"
#include "crm/views/AccountPropertyPanel.h"
#include "crm/views/ViewParts.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/net/EmailAddress.h"

#include <commctrl.h>

#include <cwchar>

namespace {

constexpr wchar_t kKeyFieldText[] = L"Please enter First Name before entering any other details.";

// The order SavePending saves in.
const int kSaveOrder[] = {
    kSaveContactPrefix,
    kSaveContactTitle,
    kSaveContactFirstName,
    kSaveContactLastName,
    kSaveContactSalesperson,
    kSaveContactDepartment,
    kSaveContactAccount,
    kSaveContactLeadSource,
    kSaveContactDescription,
    kSaveContactPrimaryAddress,
    kSaveContactSecondaryAddress,
    kSaveContactHomePhone,
    kSaveContactMobile,
    kSaveContactWorkPhone,
    kContactDoNotCallCheck,
    kSaveContactEmail,
    kSaveContactFax,
};

struct SaveBinding {
    int control;
    int notification;
    int command;
};

const SaveBinding kSaves[] = {
    {kContactFirstNameEdit, EN_KILLFOCUS, kSaveContactFirstName},
    {kContactLastNameEdit, EN_KILLFOCUS, kSaveContactLastName},
    {kContactPrefixEdit, EN_KILLFOCUS, kSaveContactPrefix},
    {kContactTitleEdit, EN_KILLFOCUS, kSaveContactTitle},
    {kContactSalespersonCombo, CBN_KILLFOCUS, kSaveContactSalesperson},
    {kContactDepartmentEdit, EN_KILLFOCUS, kSaveContactDepartment},
    {kContactAccountList, CBN_SELCHANGE, kSaveContactAccount},
    {kContactLeadSourceList, CBN_KILLFOCUS, kSaveContactLeadSource},
    {kContactDescriptionEdit, EN_KILLFOCUS, kSaveContactDescription},
    {kContactPrimaryAddressEdit, EN_KILLFOCUS, kSaveContactPrimaryAddress},
    {kContactSecondaryAddressEdit, EN_KILLFOCUS, kSaveContactSecondaryAddress},
    {kContactHomePhoneEdit, EN_KILLFOCUS, kSaveContactHomePhone},
    {kContactMobileEdit, EN_KILLFOCUS, kSaveContactMobile},
    {kContactWorkPhoneEdit, EN_KILLFOCUS, kSaveContactWorkPhone},
    {kContactFaxEdit, EN_KILLFOCUS, kSaveContactFax},
    {kContactEmailEdit, EN_KILLFOCUS, kSaveContactEmail},
};

// The plain fields behind the key-field guard, by save command.
struct PlainField {
    int command;
    int control;
    const wchar_t* field;
};

const PlainField kPlainFields[] = {
    {kSaveContactTitle, kContactTitleEdit, kContactTitle},
    {kSaveContactDepartment, kContactDepartmentEdit, kContactDepartment},
    {kSaveContactSecondaryAddress, kContactSecondaryAddressEdit, kContactSecondaryAddress},
    {kSaveContactHomePhone, kContactHomePhoneEdit, kContactPhoneHome},
    {kSaveContactMobile, kContactMobileEdit, kContactPhoneMobile},
    {kSaveContactWorkPhone, kContactWorkPhoneEdit, kContactPhoneWork},
    {kSaveContactFax, kContactFaxEdit, kContactFax},
};

const LButtonArgs kCheckBox = {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX};
const LButtonArgs kIconButton = {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_ICON};
const LButtonArgs kGroupBox = {WS_CHILD | WS_VISIBLE | BS_GROUPBOX};

bool IsMultiLine(int control) {
    return control == kContactDescriptionEdit || control == kContactPrimaryAddressEdit ||
           control == kContactSecondaryAddressEdit;
}

} // namespace

ContactPropertyPanel::ContactPropertyPanel(ContactListWindow* window, BusinessOptions* options)
    : EntityPropertyPanel(window, options, kContactsTable, kContactFirstDetail, kContactLastDetail),
      m_contacts(window) {}

void ContactPropertyPanel::CreateControls() {
    CreateButton(kContactGeneralGroup, L"General", kGroupBox);
    CreateButton(kContactAddressGroup, L"Address", kGroupBox);
    const DWORD edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    // In tab order.
    const struct {
        int label;
        const wchar_t* text;
        int control;
    } lines[] = {
        {3004, L"First Name:", kContactFirstNameEdit},
        {3006, L"Last Name:", kContactLastNameEdit},
        {3000, L"Prefix:", kContactPrefixEdit},
        {3002, L"Title:", kContactTitleEdit},
        {3008, L"Salesperson:", kContactSalespersonCombo},
        {3010, L"Department:", kContactDepartmentEdit},
        {3012, L"Account:", kContactAccountList},
        {3015, L"Lead Source:", kContactLeadSourceList},
        {3017, L"Description:", kContactDescriptionEdit},
        {3019, L"Primary Address:", kContactPrimaryAddressEdit},
        {3021, L"Secondary Address:", kContactSecondaryAddressEdit},
        {3023, L"Home Phone:", kContactHomePhoneEdit},
        {3025, L"Mobile:", kContactMobileEdit},
        {3027, L"Work Phone:", kContactWorkPhoneEdit},
        {3033, L"Fax:", kContactFaxEdit},
        {3031, L"Email:", kContactEmailEdit},
    };
    for (const auto& line : lines) {
        CreateStatic(line.label, line.text);
        if (line.control == kContactSalespersonCombo)
            CreateDropDownCombo(line.control);
        else if (line.control == kContactAccountList || line.control == kContactLeadSourceList)
            CreateDropDownList(line.control);
        else if (IsMultiLine(line.control))
            CreateMultilineEdit(line.control);
        else
            CreateChildControl(line.control, L"Edit", L"", edit, WS_EX_CLIENTEDGE);
        if (line.control == kContactAccountList)
            CreateButton(kOpenAccountButton, L"", kIconButton);
        if (line.control == kContactWorkPhoneEdit)
            CreateButton(kContactDoNotCallCheck, L"Do not call", kCheckBox);
    }
    SetButtonIcon(kOpenAccountButton, kOpenButtonIcon);
    AddToolTip(&m_toolTips, kOpenAccountButton, L"Open this account");
}

void ContactPropertyPanel::BindSaves() {
    for (const SaveBinding& save : kSaves)
        ForwardCommandNotification(save.control, save.notification, save.command);
}

void ContactPropertyPanel::OnInitDialog() {
    AttachBackground();
    CreateControls();
    LStringList sources;
    FillChoiceList(sources, kLeadSources);
    FillComboBox(kContactLeadSourceList, sources.Items());
    SendToItem(kContactSalespersonCombo, CB_LIMITTEXT, kRecordIdSize - 1, 0);
    BindSaves();
    SetContentHeight(kContactPanelHeight);
    RefillSalespeople();
    RefillAccounts();
    UpdateButtons();
}

void ContactPropertyPanel::OnCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    if (id >= kSaveContactPrefix && id <= kSaveContactEmail) {
        RunSaveCommand(id);
        return;
    }
    if (id == kOpenAccountButton) {
        OpenAccount();
        return;
    }
    if (id == kContactDoNotCallCheck && notification == BN_CLICKED) {
        SaveDoNotCall();
        return;
    }
    LScrollPage::OnCommand(wParam, notification);
}

bool ContactPropertyPanel::RunSaveCommand(int command) {
    switch (command) {
    case kSaveContactPrefix:
    case kSaveContactFirstName:
    case kSaveContactLastName:
        return SaveName();
    case kSaveContactSalesperson:
        return SaveSalesperson();
    case kSaveContactAccount:
        return SaveAccount();
    case kContactDoNotCallCheck:
        return SaveDoNotCall();
    case kSaveContactEmail:
        return SaveEmail();
    case kSaveContactLeadSource:
        return SaveGuarded(kContactLeadSourceList, kContactLeadSource, Read::kCombo);
    case kSaveContactDescription:
        return SaveGuarded(kContactDescriptionEdit, kContactDescription, Read::kWhole);
    case kSaveContactPrimaryAddress:
        return SaveGuarded(kContactPrimaryAddressEdit, kContactPrimaryAddress, Read::kWhole);
    default:
        for (const PlainField& plain : kPlainFields)
            if (plain.command == command)
                return SaveGuarded(plain.control, plain.field,
                                   IsMultiLine(plain.control) ? Read::kWhole : Read::kLine);
        return true;
    }
}

bool ContactPropertyPanel::SaveAll() {
    return RunFieldSaves(kSaveOrder, int(sizeof kSaveOrder / sizeof kSaveOrder[0]));
}

bool ContactPropertyPanel::SaveGuarded(int controlId, const wchar_t* field, Read read) {
    LString whole;
    wchar_t line[kRecordIdSize];
    const wchar_t* text = line;
    if (read == Read::kWhole) {
        ReadWholeText(controlId, whole);
        text = whole.Text();
    } else if (read == Read::kCombo) {
        ReadComboText(controlId, line);
    } else {
        ReadLineText(controlId, line);
    }
    Guard guard = RequireKeyField(text, kContactFirstNameEdit, kKeyFieldText);
    if (guard != Guard::kRecordShown)
        return guard == Guard::kNothingToSave;
    return SaveControl(controlId, text, [&](LRecord& contact) {
        if (field == kContactDescription)
            SetContactDescription(text, contact);
        else if (field == kContactPrimaryAddress)
            SetContactPrimaryAddress(text, contact);
        else
            contact.SetString(field, text);
    });
}

bool ContactPropertyPanel::SaveName() {
    wchar_t prefix[kRecordIdSize], first[kRecordIdSize], last[kRecordIdSize];
    ReadLineText(kContactPrefixEdit, prefix);
    ReadLineText(kContactFirstNameEdit, first);
    ReadLineText(kContactLastNameEdit, last);
    bool shown = IsShowingRecord();
    if (!first[0]) {
        if (!shown)
            return true; // a last name or prefix alone creates nothing
        ShowBalloonTip(kContactFirstNameEdit,
                       L"Empty first name not allowed. Please enter a valid first name.",
                       TTI_WARNING, L"Invalid First Name");
        return false;
    }
    if (shown && IsLoadedText(kContactPrefixEdit, prefix) &&
        IsLoadedText(kContactFirstNameEdit, first) && IsLoadedText(kContactLastNameEdit, last)) {
        Owner()->SetPending(false);
        return true;
    }
    wchar_t fullName[kRecordIdSize], existing[kRecordIdSize];
    FormatStringW(fullName, kRecordIdSize, L"%s %s %s", prefix, first, last);
    TrimSpaces(fullName);
    FindContactIdByName(*Options(), fullName, existing);
    if (existing[0] && (!shown || _wcsicmp(existing, ShownId()) != 0)) {
        ShowBalloonTip(kContactFirstNameEdit,
                       L"A contact already exists with same name. Please edit name details.",
                       TTI_WARNING, L"Invalid Contact Name");
        return false;
    }
    LRecord contact;
    if (shown) {
        if (OpenShownRecord(contact, kContactFirstNameEdit) != OpenResult::kOpened)
            return !IsShowingRecord();
    } else {
        wchar_t folder[kRecordIdSize];
        contact.CreateNew(TableFolder(folder));
    }
    contact.SetString(kContactFirstName, first);
    contact.SetString(kContactLastName, last);
    contact.SetString(kContactSalutation, prefix);
    if (!FlushRecord(contact, kContactFirstNameEdit))
        return false;
    SetShownId(contact.Id());
    RememberLoaded(kContactPrefixEdit, prefix);
    RememberLoaded(kContactFirstNameEdit, first);
    RememberLoaded(kContactLastNameEdit, last);
    Owner()->SetPending(false);
    m_contacts->UpdateListRow(!shown, contact.Id(), fullName);
    return true;
}

bool ContactPropertyPanel::SaveSalesperson() {
    if (!IsShowingRecord())
        return true;
    wchar_t text[kRecordIdSize];
    ReadComboText(kContactSalespersonCombo, text);
    if (IsLoadedText(kContactSalespersonCombo, text)) {
        Owner()->SetPending(false);
        return true;
    }
    bool added = text[0] && AddOwnCompanyContact(*Options(), text);
    bool saved = SaveString(kContactSalespersonCombo, kContactAssignedTo, text);
    if (added) {
        // The new own-company contact gets its row: the list is read again.
        RefillSalespeople();
        m_contacts->FillList();
    }
    return saved;
}

bool ContactPropertyPanel::SaveAccount() {
    if (!IsShowingRecord())
        return true;
    wchar_t name[kRecordIdSize], id[kRecordIdSize] = L"";
    ReadComboText(kContactAccountList, name);
    if (name[0])
        FindAccountIdByName(*Options(), name, id);
    bool saved = SaveControl(kContactAccountList, name,
                             [&](LRecord& contact) { contact.SetString(kContactAccountID, id); });
    UpdateButtons();
    return saved;
}

bool ContactPropertyPanel::SaveDoNotCall() {
    if (!IsShowingRecord())
        return true;
    bool ticked = IsButtonChecked(kContactDoNotCallCheck);
    return SaveControl(kContactDoNotCallCheck, ticked ? L"1" : L"0",
                       [&](LRecord& contact) { contact.SetBool(kContactDoNotCall, ticked); });
}

bool ContactPropertyPanel::SaveEmail() {
    wchar_t text[kRecordIdSize];
    ReadLineText(kContactEmailEdit, text);
    if (!CheckEmailText(kContactEmailEdit, text))
        return false;
    return SaveGuarded(kContactEmailEdit, kContactEmail, Read::kLine);
}

void ContactPropertyPanel::LoadContact(LRecord& contact) {
    SetShownId(contact.Id());
    wchar_t text[kRecordIdSize];
    const struct {
        int control;
        const wchar_t* field;
    } lines[] = {
        {kContactPrefixEdit, kContactSalutation},
        {kContactTitleEdit, kContactTitle},
        {kContactFirstNameEdit, kContactFirstName},
        {kContactLastNameEdit, kContactLastName},
    };
    for (const auto& line : lines)
        LoadControlText(line.control, contact.GetString(text, line.field, L""));
    RefillSalespeople();
    LoadControlText(kContactSalespersonCombo, contact.GetString(text, kContactAssignedTo, L""));
    LoadControlText(kContactDepartmentEdit, contact.GetString(text, kContactDepartment, L""));
    RefillAccounts();
    wchar_t accountId[kRecordIdSize], accountName[kRecordIdSize] = L"";
    contact.GetString(accountId, kContactAccountID, L"");
    if (accountId[0])
        GetAccountNameById(*Options(), accountId, accountName);
    if (accountName[0])
        SelectExactComboItem(Item(kContactAccountList), accountName);
    else
        SetComboSelection(kContactAccountList, -1);
    ReadComboText(kContactAccountList, text);
    RememberLoaded(kContactAccountList, text);
    SelectExactComboItem(Item(kContactLeadSourceList),
                         contact.GetString(text, kContactLeadSource, L""));
    ReadComboText(kContactLeadSourceList, text);
    RememberLoaded(kContactLeadSourceList, text);
    LString whole;
    contact.GetLString(kContactDescription, whole);
    LoadControlText(kContactDescriptionEdit, whole.Text());
    FoldContactAddress(contact);
    contact.GetLString(kContactPrimaryAddress, whole);
    LoadControlText(kContactPrimaryAddressEdit, whole.Text());
    contact.GetLString(kContactSecondaryAddress, whole);
    LoadControlText(kContactSecondaryAddressEdit, whole.Text());
    const struct {
        int control;
        const wchar_t* field;
    } phones[] = {
        {kContactHomePhoneEdit, kContactPhoneHome},
        {kContactMobileEdit, kContactPhoneMobile},
        {kContactWorkPhoneEdit, kContactPhoneWork},
        {kContactEmailEdit, kContactEmail},
        {kContactFaxEdit, kContactFax},
    };
    for (const auto& phone : phones)
        LoadControlText(phone.control, contact.GetString(text, phone.field, L""));
    bool doNotCall = contact.GetInt(kContactDoNotCall, 0) != 0;
    CheckButton(kContactDoNotCallCheck, doNotCall);
    RememberLoaded(kContactDoNotCallCheck, doNotCall ? L"1" : L"0");
    UpdateButtons();
}

void ContactPropertyPanel::ClearControls() {
    for (const SaveBinding& save : kSaves)
        SetControlText(save.control, L"");
    for (int id : {kContactSalespersonCombo, kContactAccountList, kContactLeadSourceList})
        SetComboSelection(id, -1);
    CheckButton(kContactDoNotCallCheck, false);
    ForgetLoadedTexts();
    RememberLoaded(kContactDoNotCallCheck, L"0");
    SetShownId(L"");
    UpdateButtons();
}

void ContactPropertyPanel::RefillSalespeople() {
    RefillCombo(kContactSalespersonCombo, ListOwnCompanyContactNames, true);
}

void ContactPropertyPanel::RefillAccounts() {
    wchar_t text[kRecordIdSize];
    int selected = int(SendToItem(kContactAccountList, CB_GETCURSEL, 0, 0));
    ReadComboText(kContactAccountList, text);
    LStringList names;
    ListAccountNames(*Options(), names);
    ClearComboBox(kContactAccountList);
    FillComboBox(kContactAccountList, names.Items());
    if (selected >= 0)
        SelectExactComboItem(Item(kContactAccountList), text);
}

void ContactPropertyPanel::UpdateButtons() {
    bool enabled = IsWindowEnabled(Item(kContactFirstNameEdit)) != FALSE;
    wchar_t text[kRecordIdSize];
    ReadComboText(kContactAccountList, text);
    EnableControl(kOpenAccountButton, enabled && text[0]);
}

void ContactPropertyPanel::UpdatePanelControls(bool enable) {
    EnableControlRange(kContactFirstDetail, kContactLastDetail, enable);
    UpdateButtons();
}

void ContactPropertyPanel::OpenAccount() {
    wchar_t name[kRecordIdSize];
    ReadComboText(kContactAccountList, name);
    if (name[0])
        ViewParts().relatedLists->OpenRelatedRecord(2, *Owner(), name);
}

void ContactPropertyPanel::Layout(int originX, int originY, int clientWidth, int) {
    PanelGrid g(*this, originX, originY, clientWidth);
    g.Cell(0, 3004, kContactFirstNameEdit, g.editHeight);
    g.Cell(1, 3006, kContactLastNameEdit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3000, kContactPrefixEdit, g.editHeight);
    g.Cell(1, 3002, kContactTitleEdit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3008, kContactSalespersonCombo, g.comboHeight);
    g.Cell(1, 3010, kContactDepartmentEdit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3012, kContactAccountList, g.comboHeight);
    g.ValueWithButton(kContactAccountList, g.comboHeight, kOpenAccountButton);
    g.Cell(1, 3015, kContactLeadSourceList, g.comboHeight);
    g.y += g.pitch;
    MoveControl(3017, g.labelX[0], g.y + 3, g.columnWidth, g.lineHeight);
    g.y += g.pitch;
    const int descriptionHeight = DluToPixelsY(30);
    MoveControl(kContactDescriptionEdit, g.labelX[0], g.y, g.w - 3 * g.margin, descriptionHeight);
    g.y += descriptionHeight + DluToPixelsY(6);
    MoveControl(kContactGeneralGroup, originX + g.margin / 2, g.generalTop, g.w - g.margin,
                g.y - g.generalTop);

    g.y += DluToPixelsY(4);
    const int addressTop = g.y;
    g.y += DluToPixelsY(12);
    const int addressHeight = DluToPixelsY(50);
    g.Cell(0, 3019, kContactPrimaryAddressEdit, addressHeight);
    g.Cell(1, 3021, kContactSecondaryAddressEdit, addressHeight);
    g.y += addressHeight + 8;
    g.Cell(0, 3023, kContactHomePhoneEdit, g.editHeight);
    g.Cell(1, 3025, kContactMobileEdit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3027, kContactWorkPhoneEdit, g.editHeight);
    MoveControl(kContactDoNotCallCheck, g.valueX[1], g.y, g.w / 2 - DluToPixelsX(14), g.lineHeight);
    g.y += g.pitch;
    g.Cell(0, 3031, kContactEmailEdit, g.editHeight);
    g.Cell(1, 3033, kContactFaxEdit, g.editHeight);
    g.y += g.pitch;
    MoveControl(kContactAddressGroup, originX + g.margin / 2, addressTop, g.w - g.margin,
                g.y - addressTop);
    int height = g.y - originY + DluToPixelsY(4);
    if (height > kContactPanelHeight && height != ContentHeight())
        SetContentHeight(height);
}
