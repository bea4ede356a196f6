#include "crm/views/LeadPropertyPanel.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/AddressFolding.h"
#include "crm/records/ChoiceLists.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/views/LeadListWindow.h"
#include "crm/views/ViewParts.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/net/EmailAddress.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kKeyFieldText[] = L"Please enter First Name before entering any other details.";

// The order SavePending saves in (0: the check box).
const int kSaveOrder[] = {
    kSaveLeadPrefix,      kSaveLeadTitle,       kSaveLeadFirstName,      kSaveLeadLastName,
    kSaveLeadSalesperson, kSaveLeadDepartment,  kSaveLeadCompany,        kSaveLeadIndustry,
    kSaveLeadSource,      kSaveLeadStatus,      kSaveLeadEmployees,      kSaveLeadRevenue,
    kSaveLeadReferredBy,  kSaveLeadDescription, kSaveLeadPrimaryAddress, kSaveLeadSecondaryAddress,
    kSaveLeadHomePhone,   kSaveLeadMobile,      kSaveLeadWorkPhone,      kLeadDoNotCallCheck,
    kSaveLeadEmail,       kSaveLeadFax,
};

// The fields saved as they are, behind the key-field guard.
struct PlainField {
    int command;
    int control;
    const wchar_t* field;
    bool whole; // multi-line: the whole text; else trimmed (edits) or as shown (combo boxes)
};

const PlainField kPlainFields[] = {
    {kSaveLeadTitle, kLeadTitleEdit, kLeadTitle, false},
    {kSaveLeadDepartment, kLeadDepartmentEdit, kLeadDepartment, false},
    {kSaveLeadCompany, kLeadCompanyEdit, kLeadCompany, false},
    {kSaveLeadIndustry, kLeadIndustryCombo, kLeadIndustry, false},
    {kSaveLeadSource, kLeadSourceCombo, kLeadSource, false},
    {kSaveLeadStatus, kLeadStatusList, kLeadStatus, false},
    {kSaveLeadRevenue, kLeadRevenueEdit, kLeadAnnualRevenue, false},
    {kSaveLeadReferredBy, kLeadReferredByEdit, kLeadReferedBy, false},
    {kSaveLeadDescription, kLeadDescriptionEdit, kLeadDescription, true},
    {kSaveLeadPrimaryAddress, kLeadPrimaryAddressEdit, kLeadPrimaryAddress, true},
    {kSaveLeadSecondaryAddress, kLeadSecondaryAddressEdit, kLeadSecondaryAddress, true},
    {kSaveLeadHomePhone, kLeadHomePhoneEdit, kLeadPhoneHome, false},
    {kSaveLeadMobile, kLeadMobileEdit, kLeadPhoneMobile, false},
    {kSaveLeadWorkPhone, kLeadWorkPhoneEdit, kLeadPhoneWork, false},
    {kSaveLeadFax, kLeadFaxEdit, kLeadFax, false},
};

// Each control's save trigger.
const struct {
    int control;
    int notification;
    int command;
} kSaveBindings[] = {
    {kLeadPrefixEdit, EN_KILLFOCUS, kSaveLeadPrefix},
    {kLeadTitleEdit, EN_KILLFOCUS, kSaveLeadTitle},
    {kLeadFirstNameEdit, EN_KILLFOCUS, kSaveLeadFirstName},
    {kLeadLastNameEdit, EN_KILLFOCUS, kSaveLeadLastName},
    {kLeadSalespersonCombo, CBN_KILLFOCUS, kSaveLeadSalesperson},
    {kLeadDepartmentEdit, EN_KILLFOCUS, kSaveLeadDepartment},
    {kLeadCompanyEdit, EN_KILLFOCUS, kSaveLeadCompany},
    {kLeadIndustryCombo, CBN_KILLFOCUS, kSaveLeadIndustry},
    {kLeadSourceCombo, CBN_KILLFOCUS, kSaveLeadSource},
    {kLeadStatusList, CBN_KILLFOCUS, kSaveLeadStatus},
    {kLeadEmployeesEdit, EN_KILLFOCUS, kSaveLeadEmployees},
    {kLeadRevenueEdit, EN_KILLFOCUS, kSaveLeadRevenue},
    {kLeadReferredByEdit, EN_KILLFOCUS, kSaveLeadReferredBy},
    {kLeadDescriptionEdit, EN_KILLFOCUS, kSaveLeadDescription},
    {kLeadPrimaryAddressEdit, EN_KILLFOCUS, kSaveLeadPrimaryAddress},
    {kLeadSecondaryAddressEdit, EN_KILLFOCUS, kSaveLeadSecondaryAddress},
    {kLeadHomePhoneEdit, EN_KILLFOCUS, kSaveLeadHomePhone},
    {kLeadMobileEdit, EN_KILLFOCUS, kSaveLeadMobile},
    {kLeadWorkPhoneEdit, EN_KILLFOCUS, kSaveLeadWorkPhone},
    {kLeadEmailEdit, EN_KILLFOCUS, kSaveLeadEmail},
    {kLeadFaxEdit, EN_KILLFOCUS, kSaveLeadFax},
};

const LButtonArgs kCheckBox = {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX};
const LButtonArgs kIconButton = {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_ICON};
const LButtonArgs kGroupBox = {WS_CHILD | WS_VISIBLE | BS_GROUPBOX};
constexpr int kOpenButtonIcon = 5;

void FillChoices(LWindow& window, int id, const ChoiceList& choices) {
    LStringList items;
    FillChoiceList(items, choices);
    window.FillComboBox(id, items.Items());
}

bool IsComboControl(int id) {
    return id == kLeadSalespersonCombo || id == kLeadIndustryCombo || id == kLeadSourceCombo ||
           id == kLeadStatusList;
}

} // namespace

LeadPropertyPanel::LeadPropertyPanel(LeadListWindow* window, BusinessOptions* options)
    : EntityPropertyPanel(window, options, kLeadsTable, kLeadFirstDetail, kLeadLastDetail),
      m_leads(window) {}

void LeadPropertyPanel::CreateControls() {
    CreateButton(kLeadGeneralGroup, L"General", kGroupBox);
    CreateButton(kLeadAddressGroup, L"Address", kGroupBox);
    const DWORD edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    auto line = [&](int label, const wchar_t* text, int id, DWORD extra) {
        CreateStatic(label, text);
        CreateChildControl(id, L"Edit", L"", edit | extra, WS_EX_CLIENTEDGE);
    };
    auto box = [&](int label, const wchar_t* text, int id) {
        CreateStatic(label, text);
        CreateMultilineEdit(id);
    };
    line(3000, L"Prefix:", kLeadPrefixEdit, 0);
    line(3002, L"Title:", kLeadTitleEdit, 0);
    line(3004, L"First Name:", kLeadFirstNameEdit, 0);
    line(3006, L"Last Name:", kLeadLastNameEdit, 0);
    CreateStatic(3008, L"Salesperson:");
    CreateDropDownCombo(kLeadSalespersonCombo);
    line(3010, L"Department:", kLeadDepartmentEdit, 0);
    line(3012, L"Company:", kLeadCompanyEdit, 0);
    CreateButton(kLeadOpenCompanyButton, L"", kIconButton);
    CreateStatic(3015, L"Industry:");
    CreateDropDownCombo(kLeadIndustryCombo);
    CreateStatic(3017, L"Lead Source:");
    CreateDropDownCombo(kLeadSourceCombo);
    CreateStatic(3019, L"Lead Status:");
    CreateDropDownList(kLeadStatusList);
    line(3023, L"Annual Revenue:", kLeadRevenueEdit, 0);
    line(3021, L"No. of Employees:", kLeadEmployeesEdit, ES_NUMBER);
    line(3025, L"Referred By:", kLeadReferredByEdit, 0);
    box(3027, L"Description:", kLeadDescriptionEdit);
    box(3029, L"Primary Address:", kLeadPrimaryAddressEdit);
    box(3031, L"Secondary Address:", kLeadSecondaryAddressEdit);
    line(3033, L"Home Phone:", kLeadHomePhoneEdit, 0);
    line(3035, L"Mobile:", kLeadMobileEdit, 0);
    line(3037, L"Work Phone:", kLeadWorkPhoneEdit, 0);
    CreateButton(kLeadDoNotCallCheck, L"Do not call", kCheckBox);
    line(3041, L"Email:", kLeadEmailEdit, 0);
    line(3043, L"Fax:", kLeadFaxEdit, 0);
    SetButtonIcon(kLeadOpenCompanyButton, kOpenButtonIcon);
    AddToolTip(&m_toolTips, kLeadOpenCompanyButton, L"Open this company (account)");
}

void LeadPropertyPanel::OnInitDialog() {
    AttachBackground();
    CreateControls();
    FillChoices(*this, kLeadIndustryCombo, kIndustries);
    FillChoices(*this, kLeadSourceCombo, kLeadSources);
    FillChoices(*this, kLeadStatusList, kLeadStatuses);
    for (int id : {kLeadSalespersonCombo, kLeadIndustryCombo, kLeadSourceCombo})
        SendToItem(id, CB_LIMITTEXT, kRecordIdSize - 1, 0);
    for (const auto& save : kSaveBindings)
        ForwardCommandNotification(save.control, save.notification, save.command);
    SetContentHeight(kLeadPanelHeight);
    RefillSalespeople();
    ShowStatus(kLeadStatusNew, false);
    UpdateButtons();
}

void LeadPropertyPanel::OnCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    if (id >= kSaveLeadPrefix && id <= kSaveLeadFax) {
        RunSaveCommand(id);
        return;
    }
    switch (id) {
    case kLeadOpenCompanyButton: {
        wchar_t company[kRecordIdSize];
        ReadLineText(kLeadCompanyEdit, company);
        if (company[0])
            ViewParts().relatedLists->OpenRelatedRecord(2, *Owner(), company);
        return;
    }
    case kLeadDoNotCallCheck:
        if (notification == BN_CLICKED)
            SaveDoNotCall();
        return;
    default:
        LScrollPage::OnCommand(wParam, notification);
        return;
    }
}

bool LeadPropertyPanel::RunSaveCommand(int command) {
    switch (command) {
    case kSaveLeadPrefix:
        return SaveNamePart(kLeadPrefixEdit, kLeadSalutation);
    case kSaveLeadFirstName:
        return SaveFirstName();
    case kSaveLeadLastName:
        return SaveNamePart(kLeadLastNameEdit, kLeadLastName);
    case kSaveLeadSalesperson:
        return SaveSalesperson();
    case kSaveLeadEmployees:
        return SaveEmployees();
    case kSaveLeadEmail:
        return SaveEmail();
    case kLeadDoNotCallCheck:
        return SaveDoNotCall();
    default:
        break;
    }
    for (const PlainField& plain : kPlainFields) {
        if (plain.command != command)
            continue;
        bool saved = SaveGuarded(plain.control, plain.field, plain.whole);
        if (command == kSaveLeadCompany)
            UpdateButtons();
        return saved;
    }
    return true;
}

bool LeadPropertyPanel::SaveAll() {
    return RunFieldSaves(kSaveOrder, int(sizeof kSaveOrder / sizeof kSaveOrder[0]));
}

bool LeadPropertyPanel::SaveGuarded(int controlId, const wchar_t* field, bool whole) {
    LString text;
    if (whole) {
        ReadWholeText(controlId, text);
    } else {
        wchar_t line[kRecordIdSize];
        if (IsComboControl(controlId))
            ReadComboText(controlId, line);
        else
            ReadLineText(controlId, line);
        text.Assign(line);
    }
    switch (RequireKeyField(text.Text(), kLeadFirstNameEdit, kKeyFieldText)) {
    case Guard::kNothingToSave:
        return true;
    case Guard::kRefused:
        return false;
    case Guard::kRecordShown:
        break;
    }
    if (controlId == kLeadPrimaryAddressEdit)
        return SaveControl(controlId, text.Text(),
                           [&](LRecord& lead) { SetLeadPrimaryAddress(text.Text(), lead); });
    return SaveString(controlId, field, text.Text());
}

bool LeadPropertyPanel::SaveFirstName() {
    wchar_t name[kRecordIdSize];
    ReadLineText(kLeadFirstNameEdit, name);
    bool shown = IsShowingRecord();
    if (!name[0]) {
        if (!shown)
            return true;
        ShowBalloonTip(kLeadFirstNameEdit,
                       L"Empty first name not allowed. Please enter a valid first name.",
                       TTI_WARNING, L"Invalid First Name");
        return false;
    }
    if (shown) {
        bool saved = SaveString(kLeadFirstNameEdit, kLeadFirstName, name);
        if (saved && IsShowingRecord())
            UpdateRow(false);
        return saved;
    }
    wchar_t folder[kRecordIdSize];
    LRecord lead;
    lead.CreateNew(TableFolder(folder));
    lead.SetString(kLeadFirstName, name);
    if (!FlushRecord(lead, kLeadFirstNameEdit))
        return false;
    SetShownId(lead.Id());
    RememberLoaded(kLeadFirstNameEdit, name);
    lead.Close();
    Owner()->SetPending(false);
    UpdateRow(true);
    // The status the list shows ("New" after New) is the new lead's, so that the dashboard's
    // new leads show it; the same for whatever else was typed before the first name.
    SaveGuarded(kLeadStatusList, kLeadStatus, false);
    return true;
}

bool LeadPropertyPanel::SaveNamePart(int controlId, const wchar_t* field) {
    bool shownBefore = IsShowingRecord();
    bool saved = SaveGuarded(controlId, field, false);
    if (saved && shownBefore && IsShowingRecord())
        UpdateRow(false);
    return saved;
}

void LeadPropertyPanel::UpdateRow(bool added) {
    wchar_t folder[kRecordIdSize];
    LRecord lead;
    wchar_t name[kRecordIdSize] = {};
    if (lead.Open(ShownId(), TableFolder(folder)))
        GetLeadFullName(lead, name);
    m_leads->UpdateListRow(added, ShownId(), name);
}

bool LeadPropertyPanel::SaveSalesperson() {
    if (!IsShowingRecord())
        return true;
    wchar_t text[kRecordIdSize];
    ReadComboText(kLeadSalespersonCombo, text);
    if (IsLoadedText(kLeadSalespersonCombo, text)) {
        Owner()->SetPending(false);
        return true;
    }
    if (text[0] && AddOwnCompanyContact(*Options(), text))
        RefillSalespeople();
    return SaveString(kLeadSalespersonCombo, kLeadAssignedTo, text);
}

bool LeadPropertyPanel::SaveEmployees() {
    wchar_t text[kRecordIdSize];
    ReadLineText(kLeadEmployeesEdit, text);
    int employees = _wtoi(text);
    return SaveBehindKeyField(text, kLeadFirstNameEdit, kKeyFieldText, [&] {
        return SaveControl(kLeadEmployeesEdit, text,
                           [&](LRecord& lead) { lead.SetInt(kLeadEmployees, employees); });
    });
}

bool LeadPropertyPanel::SaveEmail() {
    wchar_t text[kRecordIdSize];
    ReadLineText(kLeadEmailEdit, text);
    if (!CheckEmailText(kLeadEmailEdit, text))
        return false;
    return SaveGuarded(kLeadEmailEdit, kLeadEmail, false);
}

bool LeadPropertyPanel::SaveDoNotCall() {
    if (!IsShowingRecord())
        return true;
    bool ticked = IsButtonChecked(kLeadDoNotCallCheck);
    return SaveControl(kLeadDoNotCallCheck, ticked ? L"1" : L"0",
                       [&](LRecord& lead) { lead.SetBool(kLeadDoNotCall, ticked); });
}

void LeadPropertyPanel::LoadLead(LRecord& lead) {
    SetShownId(lead.Id());
    wchar_t text[kRecordIdSize];
    LoadControlText(kLeadPrefixEdit, lead.GetString(text, kLeadSalutation, L""));
    LoadControlText(kLeadTitleEdit, lead.GetString(text, kLeadTitle, L""));
    LoadControlText(kLeadFirstNameEdit, lead.GetString(text, kLeadFirstName, L""));
    LoadControlText(kLeadLastNameEdit, lead.GetString(text, kLeadLastName, L""));
    RefillSalespeople();
    LoadControlText(kLeadSalespersonCombo, lead.GetString(text, kLeadAssignedTo, L""));
    LoadControlText(kLeadDepartmentEdit, lead.GetString(text, kLeadDepartment, L""));
    LoadControlText(kLeadCompanyEdit, lead.GetString(text, kLeadCompany, L""));
    LoadControlText(kLeadIndustryCombo, lead.GetString(text, kLeadIndustry, L""));
    LoadControlText(kLeadSourceCombo, lead.GetString(text, kLeadSource, L""));
    ShowStatus(lead.GetString(text, kLeadStatus, L""), true);
    FormatStringW(text, kRecordIdSize, L"%d", lead.GetInt(kLeadEmployees, 0));
    LoadControlText(kLeadEmployeesEdit, text);
    LoadControlText(kLeadRevenueEdit, lead.GetString(text, kLeadAnnualRevenue, L""));
    LoadControlText(kLeadReferredByEdit, lead.GetString(text, kLeadReferedBy, L""));
    LString whole;
    lead.GetLString(kLeadDescription, whole);
    LoadControlText(kLeadDescriptionEdit, whole.Text());
    if (FoldLeadAddress(lead))
        lead.Flush();
    lead.GetLString(kLeadPrimaryAddress, whole);
    LoadControlText(kLeadPrimaryAddressEdit, whole.Text());
    lead.GetLString(kLeadSecondaryAddress, whole);
    LoadControlText(kLeadSecondaryAddressEdit, whole.Text());
    LoadControlText(kLeadHomePhoneEdit, lead.GetString(text, kLeadPhoneHome, L""));
    LoadControlText(kLeadMobileEdit, lead.GetString(text, kLeadPhoneMobile, L""));
    LoadControlText(kLeadWorkPhoneEdit, lead.GetString(text, kLeadPhoneWork, L""));
    bool doNotCall = lead.GetInt(kLeadDoNotCall, 0) != 0;
    CheckButton(kLeadDoNotCallCheck, doNotCall);
    RememberLoaded(kLeadDoNotCallCheck, doNotCall ? L"1" : L"0");
    LoadControlText(kLeadEmailEdit, lead.GetString(text, kLeadEmail, L""));
    LoadControlText(kLeadFaxEdit, lead.GetString(text, kLeadFax, L""));
    UpdateButtons();
}

void LeadPropertyPanel::ShowStatus(const wchar_t* status, bool asLoaded) {
    int index = int(SendToItem(kLeadStatusList, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(status)));
    SetComboSelection(kLeadStatusList, status[0] ? index : -1);
    if (asLoaded) {
        wchar_t shown[kRecordIdSize];
        ReadStatus(shown);
        RememberLoaded(kLeadStatusList, shown);
    }
}

void LeadPropertyPanel::ClearControls() {
    for (int id = kLeadFirstDetail; id <= kLeadLastDetail; ++id) {
        wchar_t className[16] = {};
        GetClassNameW(Item(id), className, 16);
        if (_wcsicmp(className, L"Edit") == 0 || _wcsicmp(className, WC_COMBOBOXW) == 0)
            SetControlText(id, L"");
    }
    for (int id : {kLeadSalespersonCombo, kLeadIndustryCombo, kLeadSourceCombo, kLeadStatusList})
        SetComboSelection(id, -1);
    CheckButton(kLeadDoNotCallCheck, false);
    ForgetLoadedTexts();
    RememberLoaded(kLeadDoNotCallCheck, L"0");
    SetShownId(L"");
    UpdateButtons();
}

void LeadPropertyPanel::RefillSalespeople() {
    RefillCombo(kLeadSalespersonCombo, ListOwnCompanyContactNames, true);
}

void LeadPropertyPanel::UpdateButtons() {
    bool enabled = IsWindowEnabled(Item(kLeadFirstNameEdit)) != FALSE;
    wchar_t company[kRecordIdSize];
    ReadLineText(kLeadCompanyEdit, company);
    EnableControl(kLeadOpenCompanyButton, enabled && company[0]);
}

void LeadPropertyPanel::UpdatePanelControls(bool enable) {
    EnableControlRange(kLeadFirstDetail, kLeadLastDetail, enable);
    EnableControl(kLeadGeneralGroup, enable);
    EnableControl(kLeadAddressGroup, enable);
    UpdateButtons();
}

void LeadPropertyPanel::Layout(int originX, int originY, int clientWidth, int) {
    PanelGrid g(*this, originX, originY, clientWidth);
    g.Cell(0, 3000, kLeadPrefixEdit, g.editHeight);
    g.Cell(1, 3002, kLeadTitleEdit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3004, kLeadFirstNameEdit, g.editHeight);
    g.Cell(1, 3006, kLeadLastNameEdit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3008, kLeadSalespersonCombo, g.comboHeight);
    g.Cell(1, 3010, kLeadDepartmentEdit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3012, 0, 0);
    g.ValueWithButton(kLeadCompanyEdit, g.editHeight, kLeadOpenCompanyButton);
    g.Cell(1, 3015, kLeadIndustryCombo, g.comboHeight);
    g.y += g.pitch;
    g.Cell(0, 3017, kLeadSourceCombo, g.comboHeight);
    g.Cell(1, 3019, kLeadStatusList, g.comboHeight);
    g.y += g.pitch;
    g.Cell(0, 3021, kLeadEmployeesEdit, g.editHeight);
    g.Cell(1, 3023, kLeadRevenueEdit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3027, 0, 0);
    g.Cell(1, 3025, kLeadReferredByEdit, g.editHeight);
    g.y += g.pitch;
    const int descriptionHeight = 2 * g.pitch;
    MoveControl(kLeadDescriptionEdit, g.labelX[0], g.y, g.w - 3 * g.margin, descriptionHeight);
    g.y += descriptionHeight + DluToPixelsY(6);
    MoveControl(kLeadGeneralGroup, originX + g.margin / 2, g.generalTop, g.w - g.margin,
                g.y - g.generalTop);

    g.y += DluToPixelsY(12);
    const int addressTop = g.y - DluToPixelsY(8);
    const int addressHeight = 4 * g.pitch;
    g.Cell(0, 3029, kLeadPrimaryAddressEdit, addressHeight);
    g.Cell(1, 3031, kLeadSecondaryAddressEdit, addressHeight);
    g.y += addressHeight + 6;
    g.Cell(0, 3033, kLeadHomePhoneEdit, g.editHeight);
    g.Cell(1, 3035, kLeadMobileEdit, g.editHeight);
    g.y += g.pitch;
    g.Cell(0, 3037, kLeadWorkPhoneEdit, g.editHeight);
    MoveControl(kLeadDoNotCallCheck, g.valueX[1], g.y, g.columnWidth, g.lineHeight);
    g.y += g.pitch;
    g.Cell(0, 3041, kLeadEmailEdit, g.editHeight);
    g.Cell(1, 3043, kLeadFaxEdit, g.editHeight);
    g.y += g.pitch + DluToPixelsY(4);
    MoveControl(kLeadAddressGroup, originX + g.margin / 2, addressTop, g.w - g.margin,
                g.y - addressTop);
}
