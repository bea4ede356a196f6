// The account list report and the account detail report.

#include "crm/business/BusinessOptions.h"
#include "crm/records/AddressFolding.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/reports/DetailReportPage.h"
#include "crm/reports/ReportKinds.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/store/LRecord.h"

namespace {

void AddAccountRow(const LRecord& account, ReportTable& table) {
    LString name, description, salesperson;
    account.GetLString(kAccountName, name);
    account.GetLString(kAccountDescription, description);
    account.GetLString(kAccountAssignedTo, salesperson);
    AddReportTableRowV(table, 3, name.Text(), description.Text(), salesperson.Text());
}

} // namespace

void RenderAccountListReport(ReportSurface& surface, const ReportSource& source) {
    ReportTable table(kRecordListColumns);
    FillListReportTable(source, kAccountsTable, table, AddAccountRow);
    DrawListReportPage(surface, *source.business, GetReportDefinition(kAccountListReport).title,
                       table);
}

void RenderAccountDetailReport(ReportSurface& surface, const ReportSource& source) {
    const BusinessOptions& business = *source.business;
    DetailReportPage page(surface, business, GetReportDefinition(kAccountDetailReport).title);
    LRecord account;
    if (!OpenReportRecord(business, kAccountsTable, source.recordId, account))
        return;
    // Older records keep their addresses in separate fields: shown combined, not saved.
    FoldAccountAddresses(account);
    account.DropChanges();

    wchar_t left[kRecordIdSize], right[kRecordIdSize];
    FormatFieldLine(left, L"Account Name: %s", account, kAccountName);
    FormatFieldLine(right, L"Account Type: %s", account, kAccountType);
    page.FieldLines(left, right);
    FormatFieldLine(left, L"Salesperson: %s", account, kAccountAssignedTo);
    FormatFieldLine(right, L"Annual Revenue: %s", account, kAccountAnnualRevenue);
    page.FieldLines(left, right);
    wchar_t contactId[kRecordIdSize], contact[kRecordIdSize] = {};
    account.GetString(contactId, kPrimaryContactID, L"");
    if (contactId[0])
        GetContactNameById(business, contactId, contact);
    FormatEscaped(left, kRecordIdSize, L"Primary Contact: %s", contact);
    FormatFieldLine(right, L"Industry: %s", account, kAccountIndustry);
    page.FieldLines(left, right);
    FormatEscaped(left, kRecordIdSize, L"No. of Employee(s): %d",
                  account.GetInt(kAccountEmployees, 0));
    page.FieldLines(left, nullptr);

    LString description;
    account.GetLString(kAccountDescription, description);
    page.Description(description, page.ContentWidth());

    LString billing, shipping;
    account.GetLString(kAccountBillingAddress, billing);
    account.GetLString(kAccountShippingAddress, shipping);
    if (!billing.IsEmpty() || !shipping.IsEmpty())
        page.Addresses(L"Billing Address: ", billing, L"Shipping Address: ", shipping,
                       account.GetBool(kAccountSSameAsB)
                           ? L"[Shipping Address is same as Billing Address]"
                           : nullptr,
                       L"Shipping Address: ");

    FormatFieldLine(left, L"Phone: %s", account, kAccountPhone);
    FormatFieldLine(right, L"Phone2: %s", account, kAccountPhone2);
    page.FieldLines(left, right);
    FormatFieldLine(left, L"Fax: %s", account, kAccountFax);
    FormatFieldLine(right, L"Email: %s", account, kAccountEmail);
    page.FieldLines(left, right);
    FormatFieldLine(left, L"Web site: %s", account, kAccountWebSite);
    page.FieldLines(left, nullptr);

    page.RelatedLists(kRelatedAccount, account.Id());
}
