#include "crm/csv/CsvColumns.h"

#include "crm/records/RecordFields.h"

#include <iterator>

namespace {

using K = CsvValueKind;

const CsvColumn kAccountColumns[] = {
    {L"Account Name", kAccountName, K::kPlain},
    {L"Account Type", kAccountType, K::kPlain},
    {L"Salesperson", kAccountAssignedTo, K::kSalesperson},
    {L"Annual Revenue", kAccountAnnualRevenue, K::kPlain},
    {L"Primary Contact", kPrimaryContactID, K::kContactLink},
    {L"Industry", kAccountIndustry, K::kPlain},
    {L"Description", kAccountDescription, K::kWhole},
    {L"No. of Employees", kAccountEmployees, K::kNumber},
    {L"Billing Address", kAccountBillingAddress, K::kWhole},
    {L"Shipping Address", kAccountShippingAddress, K::kWhole},
    {L"Is Shipping Same As Billing", kAccountSSameAsB, K::kFlag},
    {L"Phone", kAccountPhone, K::kPlain},
    {L"Phone2", kAccountPhone2, K::kPlain},
    {L"Fax", kAccountFax, K::kPlain},
    {L"Email", kAccountEmail, K::kPlain},
    {L"Website", kAccountWebSite, K::kPlain},
};

const CsvColumn kContactColumns[] = {
    {L"Prefix", kContactSalutation, K::kPlain},
    {L"Title", kContactTitle, K::kPlain},
    {L"First Name", kContactFirstName, K::kPlain},
    {L"Last Name", kContactLastName, K::kPlain},
    {L"Salesperson", kContactAssignedTo, K::kSalesperson},
    {L"Department", kContactDepartment, K::kPlain},
    {L"Account", kContactAccountID, K::kAccountLink},
    {L"Lead Source", kContactLeadSource, K::kPlain},
    {L"Description", kContactDescription, K::kWhole},
    {L"Primary Address", kContactPrimaryAddress, K::kWhole},
    {L"Secondary Address", kContactSecondaryAddress, K::kWhole},
    {L"Do not call", kContactDoNotCall, K::kFlag},
    {L"Home Phone", kContactPhoneHome, K::kPlain},
    {L"Fax", kContactFax, K::kPlain},
    {L"Mobile", kContactPhoneMobile, K::kPlain},
    {L"Email", kContactEmail, K::kPlain},
    {L"Work Phone", kContactPhoneWork, K::kPlain},
};

const CsvColumn kLeadColumns[] = {
    {L"Prefix", kLeadSalutation, K::kPlain},
    {L"Title", kLeadTitle, K::kPlain},
    {L"First Name", kLeadFirstName, K::kPlain},
    {L"Last Name", kLeadLastName, K::kPlain},
    {L"Salesperson", kLeadAssignedTo, K::kSalesperson},
    {L"Industry", kLeadIndustry, K::kPlain},
    {L"Company", kLeadCompany, K::kPlain},
    {L"Department", kLeadDepartment, K::kPlain},
    {L"Annual Revenue", kLeadAnnualRevenue, K::kPlain},
    {L"No. of Employees", kLeadEmployees, K::kNumber},
    {L"Lead Source", kLeadSource, K::kPlain},
    {L"Lead Status", kLeadStatus, K::kPlain},
    {L"Description", kLeadDescription, K::kWhole},
    {L"Referred By", kLeadReferedBy, K::kPlain},
    {L"Primary Address", kLeadPrimaryAddress, K::kWhole},
    {L"Secondary Address", kLeadSecondaryAddress, K::kWhole},
    {L"Do not call", kLeadDoNotCall, K::kFlag},
    {L"Home Phone", kLeadPhoneHome, K::kPlain},
    {L"Fax", kLeadFax, K::kPlain},
    {L"Mobile", kLeadPhoneMobile, K::kPlain},
    {L"Email", kLeadEmail, K::kPlain},
    {L"Work Phone", kLeadPhoneWork, K::kPlain},
};

const CsvKindInfo kKinds[] = {
    {kAccountColumns, std::size(kAccountColumns), kAccountsTable, L"AccountCSVImport",
     L"Account Fields", L"Please select the accounts to export", 0, -1, -1},
    {kContactColumns, std::size(kContactColumns), kContactsTable, L"ContactCSVImport",
     L"Contact Fields", L"Please select the contacts to export", 2, 0, 3},
    {kLeadColumns, std::size(kLeadColumns), kLeadsTable, L"LeadCSVImport", L"Lead Fields",
     L"Please select the leads to export", 2, 0, 3},
};

} // namespace

const CsvKindInfo& CsvKindOf(CsvKind kind) {
    return kKinds[static_cast<int>(kind)];
}

bool CsvKindFromView(int view, CsvKind* kind) {
    if (view < 0 || view >= static_cast<int>(std::size(kKinds)))
        return false;
    *kind = static_cast<CsvKind>(view);
    return true;
}
