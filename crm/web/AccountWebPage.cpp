#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/AccountWebPage.h"

#include "crm/business/BusinessFolders.h"
#include "crm/records/AddressFolding.h"
#include "crm/records/ChoiceLists.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "quarn/base/LStringList.h"

#include <cwchar>

namespace {

const RecordPageSpec kSpec = {kAccountsTable, L"main", false, L"Add New Account",
                              L"help/accountweb.html"};

const FieldBinding kFields[] = {
    {101, kAccountName, FieldKind::Trimmed},     {102, kAccountAssignedTo, FieldKind::Text},
    {103, kAccountType, FieldKind::Text},        {104, kAccountIndustry, FieldKind::Text},
    {105, kAccountEmployees, FieldKind::Number}, {106, kAccountAnnualRevenue, FieldKind::Text},
    {107, kAccountDescription, FieldKind::Text}, {110, kAccountBillingAddress, FieldKind::Text},
    {120, kAccountPhone, FieldKind::Text},       {121, kAccountPhone2, FieldKind::Text},
    {122, kAccountFax, FieldKind::Text},         {123, kAccountEmail, FieldKind::Text},
    {124, kAccountWebSite, FieldKind::Text},
};

const char kDisableScript[] =
    "function disableControlOnCheck() {var c = document.getElementById('112');var s = "
    "document.getElementById('111');if (c && s) s.disabled = c.checked;}\n";

void AccountNameOf(const LRecord& record, wchar_t* out) {
    record.GetString(out, kAccountName, L"");
}

} // namespace

AccountWebPage::AccountWebPage(WebRequest& request) : RelatedItemsWebPage(request, kSpec) {
    AddScript(kDisableScript);
    AddEnableScript("disableControlOnCheck();");
}

void AccountWebPage::GetRecordName(const LRecord& record, wchar_t* out) {
    AccountNameOf(record, out);
}

void AccountWebPage::JoinOlderFields(LRecord& record) {
    JoinAccountAddresses(record);
}

void AccountWebPage::LoadValues() {
    if (!m_exists)
        return;
    JoinOlderFields(m_record);
    m_record.DropChanges();
    LoadFields(kFields, sizeof kFields / sizeof kFields[0]);
    wchar_t contactId[260], name[260];
    m_record.GetString(contactId, kPrimaryContactID, L"");
    GetContactNameById(m_business, contactId, name);
    ShowSelectText(108, name);
    bool same = m_record.GetBool(kAccountSSameAsB);
    ShowCheck(112, same);
    LString shipping;
    m_record.GetLString(same ? kAccountBillingAddress : kAccountShippingAddress, shipping);
    ShowValue(111, shipping.Text());
}

void AccountWebPage::WriteBody() {
    IncludeScriptFile(L"combobox.js");
    WriteRecordId();
    WriteTextBox(101, L"Account Name:");
    LStringList names;
    ListOwnCompanyContactNames(m_business, names);
    WriteEditableNames(102, L"Salesperson:", names);
    WriteEditableChoices(103, L"Account Type:", kAccountTypes);
    WriteEditableChoices(104, L"Industry:", kIndustries);
    WriteTextBox(105, L"No. of Employees:");
    WriteTextBox(106, L"Annual Revenue:");
    WriteTextArea(107, L"Description:", 3);
    ListContactNames(m_business, names);
    WriteNameSelect(108, L"Primary Contact:", names);
    WriteSpacer();
    WriteTextArea(110, L"Billing Address:", 5);
    BeginControlRow(0, true, 112);
    m_request.Printf(L"<input type=checkbox title='%H' id=%d name=%d %s onclick='%s'>%H</input>",
                     Tooltip(112), 112, 112, IsChecked(112) ? L" checked" : L"",
                     L"disableControlOnCheck()", L"Shipping address is same as billing address");
    EndControlRow();
    WriteTextArea(111, L"Shipping Address:", 5);
    WriteSpacer();
    WriteTextBox(120, L"Phone:");
    WriteTextBox(121, L"Phone2:");
    WriteTextBox(122, L"Fax:");
    WriteTextBox(123, L"Email:");
    WriteTextBox(124, L"Website:");
    FillRows(m_exists ? m_record.Id() : L"", kRelatedAccount, true);
    WriteRelatedTable(kNoteRows);
    WriteRelatedTable(kTodoRows);
    WriteRelatedTable(kEventRows);
    WriteRelatedTable(kContactRows);
    WriteUploadId();
    WriteShownValues();
}

bool AccountWebPage::CheckValues() {
    LString name;
    GetTrimmedValue(101, name);
    if (name.IsEmpty()) {
        ShowError(101, L"Please enter an account name.");
        return false;
    }
    if (!CheckEmailControl(123) ||
        !CheckOptionalNumber(105, L"Number of Employees should be numerical.") || !CheckRows(true))
        return false;
    if (m_exists)
        AccountNameOf(m_record, m_oldName);
    if ((!m_exists || wcscmp(m_oldName, name.Text()) != 0) &&
        AnotherRecordHasName(m_folder, m_exists ? m_record.Id() : nullptr, AccountNameOf,
                             name.Text())) {
        ShowError(101, L"An account already exists using the same Account Name.  Please use "
                       L"another Account Name.");
        return false;
    }
    return true;
}

void AccountWebPage::StoreValues(LRecord& record) {
    StoreFields(record, kFields, sizeof kFields / sizeof kFields[0]);
    AddSalesperson(102);
    if (Changed(108, FieldKind::Select)) {
        wchar_t id[260];
        FindContactIdByName(m_business, GetSelectText(108), id);
        record.SetString(kPrimaryContactID, id);
    }
    bool sameChanged = Changed(112, FieldKind::Check);
    if (sameChanged)
        record.SetBool(kAccountSSameAsB, IsChecked(112));
    if (!IsChecked(112) && (sameChanged || Changed(111, FieldKind::Text)))
        record.SetString(kAccountShippingAddress, GetValue(111));
}

void AccountWebPage::SaveRelated(LRecord& record) {
    wchar_t company[260], name[260];
    AccountNameOf(record, name);
    if (m_exists && m_oldName[0] && wcscmp(m_oldName, name) != 0 &&
        GetBusinessName(m_business.Folder(), company) && wcscmp(company, m_oldName) == 0) {
        wchar_t misc[260];
        LRecord companyRecord;
        companyRecord.OpenOrCreate(kCompanyRecord, m_business.TableFolder(misc, kMiscTable));
        companyRecord.SetString(kCompanyName, name);
        companyRecord.Flush();
        m_business.Load();
    }
    SaveRows(record.Id(), kRelatedAccount, true);
}

void HandleAccountProp(WebRequest& request) {
    AccountWebPage page(request);
    page.Process();
}
