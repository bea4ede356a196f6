#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/ContactWebPage.h"

#include "crm/records/AddressFolding.h"
#include "crm/records/ChoiceLists.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"

#include <cwchar>

namespace {

const RecordPageSpec kSpec = {kContactsTable, L"main?type=2", true, L"Add New Contact",
                              L"help/contactweb.html"};

const FieldBinding kFields[] = {
    {101, kContactSalutation, FieldKind::Trimmed},
    {102, kContactFirstName, FieldKind::Trimmed},
    {103, kContactLastName, FieldKind::Trimmed},
    {104, kContactAssignedTo, FieldKind::Text},
    {105, kContactTitle, FieldKind::Text},
    {106, kContactDepartment, FieldKind::Text},
    {107, kContactDescription, FieldKind::Text},
    {108, kContactLeadSource, FieldKind::Select},
    {111, kContactPrimaryAddress, FieldKind::Text},
    {112, kContactSecondaryAddress, FieldKind::Text},
    {117, kContactPhoneHome, FieldKind::Text},
    {119, kContactPhoneWork, FieldKind::Text},
    {118, kContactPhoneMobile, FieldKind::Text},
    {116, kContactDoNotCall, FieldKind::Check},
    {120, kContactFax, FieldKind::Text},
    {121, kContactEmail, FieldKind::Text},
};

} // namespace

ContactWebPage::ContactWebPage(WebRequest& request) : RelatedItemsWebPage(request, kSpec) {}

void ContactWebPage::GetRecordName(const LRecord& record, wchar_t* out) {
    GetContactFullName(record, out);
}

void ContactWebPage::JoinOlderFields(LRecord& record) {
    JoinContactAddress(record);
}

void ContactWebPage::LoadValues() {
    if (!m_exists)
        return;
    JoinOlderFields(m_record);
    m_record.DropChanges();
    LoadFields(kFields, sizeof kFields / sizeof kFields[0]);
    wchar_t accountId[260], name[260];
    m_record.GetString(accountId, kContactAccountID, L"");
    GetAccountNameById(m_business, accountId, name);
    ShowSelectText(109, name);
}

void ContactWebPage::WriteBody() {
    IncludeScriptFile(L"combobox.js");
    WriteRecordId();
    WriteTextBox(101, L"Prefix:");
    WriteTextBox(102, L"First Name:");
    WriteTextBox(103, L"Last Name:");
    LStringList names;
    ListOwnCompanyContactNames(m_business, names);
    WriteEditableNames(104, L"Salesperson:", names);
    WriteTextBox(105, L"Title:");
    WriteTextBox(106, L"Department:");
    WriteTextArea(107, L"Description:", 2);
    WriteChoiceSelect(108, L"Lead Source:", kLeadSources);
    ListAccountNames(m_business, names);
    WriteNameSelect(109, L"Account:", names);
    WriteSpacer();
    WriteTextArea(111, L"Primary Address:", 5);
    WriteTextArea(112, L"Secondary Address:", 5);
    WriteSpacer();
    WriteTextBox(117, L"Home Phone:");
    WriteTextBox(119, L"Work Phone:");
    WriteTextBox(118, L"Mobile:");
    WriteCheckBox(116, L"Do not call");
    WriteTextBox(120, L"Fax:");
    WriteTextBox(121, L"Email:");
    FillRows(m_exists ? m_record.Id() : L"", kRelatedContact, false);
    WriteRelatedTable(kNoteRows);
    WriteRelatedTable(kTodoRows);
    WriteRelatedTable(kEventRows);
    WriteUploadId();
    WriteShownValues();
}

bool ContactWebPage::CheckValues() {
    LString prefix, first, last;
    GetTrimmedValue(101, prefix);
    GetTrimmedValue(102, first);
    GetTrimmedValue(103, last);
    if (first.IsEmpty()) {
        ShowError(102, L"Please enter a name.");
        return false;
    }
    if (!CheckEmailControl(121) || !CheckRows(false))
        return false;
    wchar_t fullName[800];
    FormatStringW(fullName, 800, L"%s %s %s", prefix.Text(), first.Text(), last.Text());
    TrimSpaces(fullName);
    wchar_t oldName[260] = {};
    if (m_exists)
        GetContactFullName(m_record, oldName);
    if ((!m_exists || wcscmp(oldName, fullName) != 0) &&
        AnotherRecordHasName(m_folder, m_exists ? m_record.Id() : nullptr, GetContactFullName,
                             fullName)) {
        ShowError(102, L"A contact already exists with same name. Please edit name details.");
        return false;
    }
    return true;
}

void ContactWebPage::StoreValues(LRecord& record) {
    StoreFields(record, kFields, sizeof kFields / sizeof kFields[0]);
    AddSalesperson(104);
    if (Changed(109, FieldKind::Select)) {
        wchar_t id[260];
        FindAccountIdByName(m_business, GetSelectText(109), id);
        record.SetString(kContactAccountID, id);
    }
}

void ContactWebPage::SaveRelated(LRecord& record) {
    SaveRows(record.Id(), kRelatedContact, false);
}

void HandleContactProp(WebRequest& request) {
    ContactWebPage page(request);
    page.Process();
}
