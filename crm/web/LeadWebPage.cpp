#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/LeadWebPage.h"

#include "crm/records/AddressFolding.h"
#include "crm/records/ChoiceLists.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "quarn/base/LStringList.h"

namespace {

const RecordPageSpec kSpec = {kLeadsTable, L"main?type=3", true, L"Add New Lead",
                              L"help/leadweb.html"};

const FieldBinding kFields[] = {
    {101, kLeadSalutation, FieldKind::Trimmed},
    {102, kLeadFirstName, FieldKind::Trimmed},
    {103, kLeadLastName, FieldKind::Text},
    {104, kLeadAssignedTo, FieldKind::Text},
    {105, kLeadTitle, FieldKind::Text},
    {111, kLeadCompany, FieldKind::Text},
    {110, kLeadIndustry, FieldKind::Text},
    {106, kLeadDepartment, FieldKind::Text},
    {112, kLeadEmployees, FieldKind::Number},
    {113, kLeadAnnualRevenue, FieldKind::Text},
    {107, kLeadDescription, FieldKind::Text},
    {114, kLeadReferedBy, FieldKind::Text},
    {108, kLeadSource, FieldKind::Select},
    {109, kLeadStatus, FieldKind::Select},
    {116, kLeadPrimaryAddress, FieldKind::Text},
    {117, kLeadSecondaryAddress, FieldKind::Text},
    {121, kLeadDoNotCall, FieldKind::Check},
    {122, kLeadPhoneHome, FieldKind::Text},
    {124, kLeadPhoneWork, FieldKind::Text},
    {123, kLeadPhoneMobile, FieldKind::Text},
    {125, kLeadFax, FieldKind::Text},
    {126, kLeadEmail, FieldKind::Text},
};

} // namespace

LeadWebPage::LeadWebPage(WebRequest& request) : RelatedItemsWebPage(request, kSpec) {}

void LeadWebPage::GetRecordName(const LRecord& record, wchar_t* out) {
    GetLeadFullName(record, out);
}

void LeadWebPage::JoinOlderFields(LRecord& record) {
    JoinLeadAddress(record);
}

void LeadWebPage::LoadValues() {
    if (!m_exists)
        return;
    JoinOlderFields(m_record);
    m_record.DropChanges();
    LoadFields(kFields, sizeof kFields / sizeof kFields[0]);
}

void LeadWebPage::WriteBody() {
    IncludeScriptFile(L"combobox.js");
    WriteRecordId();
    WriteTextBox(101, L"Prefix:");
    WriteTextBox(102, L"First Name:");
    WriteTextBox(103, L"Last Name:");
    LStringList names;
    ListOwnCompanyContactNames(m_business, names);
    WriteEditableNames(104, L"Salesperson:", names);
    WriteTextBox(105, L"Title:");
    WriteTextBox(111, L"Company:");
    WriteEditableChoices(110, L"Industry:", kIndustries);
    WriteTextBox(106, L"Department:");
    WriteTextBox(112, L"No. of Employees:");
    WriteTextBox(113, L"Annual Revenue:");
    WriteTextArea(107, L"Description:", 2);
    WriteTextBox(114, L"Referred By:");
    WriteChoiceSelect(108, L"Lead Source:", kLeadSources);
    WriteChoiceSelect(109, L"Lead Status:", kLeadStatuses);
    WriteSpacer();
    WriteTextArea(116, L"Primary Address:", 5);
    WriteTextArea(117, L"Secondary Address:", 5);
    WriteSpacer();
    WriteCheckBox(121, L"Do not call");
    WriteTextBox(122, L"Home Phone:");
    WriteTextBox(124, L"Work Phone:");
    WriteTextBox(123, L"Mobile:");
    WriteTextBox(125, L"Fax:");
    WriteTextBox(126, L"Email:");
    FillRows(m_exists ? m_record.Id() : L"", kRelatedLead, false);
    WriteRelatedTable(kNoteRows);
    WriteRelatedTable(kTodoRows);
    WriteRelatedTable(kEventRows);
    WriteUploadId();
    WriteShownValues();
}

bool LeadWebPage::CheckValues() {
    LString first;
    GetTrimmedValue(102, first);
    if (first.IsEmpty()) {
        ShowError(102, L"Please enter a name.");
        return false;
    }
    return CheckEmailControl(126) &&
           CheckOptionalNumber(112, L"Number of Employees should be numerical.") &&
           CheckRows(false);
}

void LeadWebPage::StoreValues(LRecord& record) {
    StoreFields(record, kFields, sizeof kFields / sizeof kFields[0]);
    AddSalesperson(104);
}

void LeadWebPage::SaveRelated(LRecord& record) {
    SaveRows(record.Id(), kRelatedLead, false);
}

void HandleLeadProp(WebRequest& request) {
    LeadWebPage page(request);
    page.Process();
}
