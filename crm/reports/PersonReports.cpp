// The contact and lead reports: one family that differs only in fields, titles and the
// related-to type of its notes, to-dos and events.

#include "crm/business/BusinessOptions.h"
#include "crm/records/AddressFolding.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/reports/DetailReportPage.h"
#include "crm/reports/ReportKinds.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/store/LRecord.h"

namespace {

struct PersonFamily {
    ReportKind listKind;
    ReportKind detailKind;
    const wchar_t* table;
    int relatedType;
    void (*fullName)(const LRecord& record, wchar_t* out);
    bool (*foldAddress)(LRecord& record);
    const wchar_t* description;
    const wchar_t* assignedTo;
    const wchar_t* primaryAddress;
    const wchar_t* secondaryAddress;
    const wchar_t* doNotCall;
    const wchar_t* phoneHome;
    const wchar_t* fax;
    const wchar_t* phoneMobile;
    const wchar_t* email;
    const wchar_t* phoneWork;
    // The lines between the name and the description.
    void (*fieldLines)(DetailReportPage& page, const LRecord& record,
                       const BusinessOptions& business);
};

void ContactFieldLines(DetailReportPage& page, const LRecord& contact,
                       const BusinessOptions& business) {
    wchar_t left[kRecordIdSize], right[kRecordIdSize];
    FormatFieldLine(left, L"Salesperson: %s", contact, kContactAssignedTo);
    FormatFieldLine(right, L"Department: %s", contact, kContactDepartment);
    page.FieldLines(left, right);
    wchar_t accountId[kRecordIdSize], account[kRecordIdSize] = {};
    contact.GetString(accountId, kContactAccountID, L"");
    if (accountId[0])
        GetAccountNameById(business, accountId, account);
    FormatEscaped(left, kRecordIdSize, L"Account: %s", account);
    FormatFieldLine(right, L"Lead Source: %s", contact, kContactLeadSource);
    page.FieldLines(left, right);
}

void LeadFieldLines(DetailReportPage& page, const LRecord& lead, const BusinessOptions&) {
    wchar_t left[kRecordIdSize], right[kRecordIdSize];
    FormatFieldLine(left, L"Salesperson: %s", lead, kLeadAssignedTo);
    FormatFieldLine(right, L"Industry: %s", lead, kLeadIndustry);
    page.FieldLines(left, right);
    FormatFieldLine(left, L"Company: %s", lead, kLeadCompany);
    FormatFieldLine(right, L"Department: %s", lead, kLeadDepartment);
    page.FieldLines(left, right);
    FormatFieldLine(left, L"Annual Revenue: %s", lead, kLeadAnnualRevenue);
    FormatEscaped(right, kRecordIdSize, L"No. of Employee(s): %d", lead.GetInt(kLeadEmployees, 0));
    page.FieldLines(left, right);
    FormatFieldLine(left, L"Lead Source: %s", lead, kLeadSource);
    FormatFieldLine(right, L"Lead Status: %s", lead, kLeadStatus);
    page.FieldLines(left, right);
    FormatFieldLine(left, L"Referred By: %s", lead, kLeadReferedBy);
    page.FieldLines(left, nullptr);
}

const PersonFamily kContacts = {
    kContactListReport,
    kContactDetailReport,
    kContactsTable,
    kRelatedContact,
    GetContactFullName,
    FoldContactAddress,
    kContactDescription,
    kContactAssignedTo,
    kContactPrimaryAddress,
    kContactSecondaryAddress,
    kContactDoNotCall,
    kContactPhoneHome,
    kContactFax,
    kContactPhoneMobile,
    kContactEmail,
    kContactPhoneWork,
    ContactFieldLines,
};

const PersonFamily kLeads = {
    kLeadListReport, kLeadDetailReport, kLeadsTable,     kRelatedLead,        GetLeadFullName,
    FoldLeadAddress, kLeadDescription,  kLeadAssignedTo, kLeadPrimaryAddress, kLeadSecondaryAddress,
    kLeadDoNotCall,  kLeadPhoneHome,    kLeadFax,        kLeadPhoneMobile,    kLeadEmail,
    kLeadPhoneWork,  LeadFieldLines,
};

template <const PersonFamily& family> void AddPersonRow(const LRecord& record, ReportTable& table) {
    wchar_t name[kRecordIdSize];
    family.fullName(record, name);
    LString description, salesperson;
    record.GetLString(family.description, description);
    record.GetLString(family.assignedTo, salesperson);
    AddReportTableRowV(table, 3, name, description.Text(), salesperson.Text());
}

template <const PersonFamily& family>
void RenderPersonList(ReportSurface& surface, const ReportSource& source) {
    ReportTable table(kRecordListColumns);
    FillListReportTable(source, family.table, table, AddPersonRow<family>);
    DrawListReportPage(surface, *source.business, GetReportDefinition(family.listKind).title,
                       table);
}

void RenderPersonDetail(const PersonFamily& family, const wchar_t* nameFormat,
                        const wchar_t* titleField, ReportSurface& surface,
                        const ReportSource& source) {
    const BusinessOptions& business = *source.business;
    DetailReportPage page(surface, business, GetReportDefinition(family.detailKind).title);
    LRecord record;
    if (!OpenReportRecord(business, family.table, source.recordId, record))
        return;
    family.foldAddress(record);
    record.DropChanges();

    wchar_t name[kRecordIdSize], left[kRecordIdSize], right[kRecordIdSize];
    family.fullName(record, name);
    FormatEscaped(left, kRecordIdSize, nameFormat, name);
    FormatFieldLine(right, L"Title: %s", record, titleField);
    page.FieldLines(left, right);
    family.fieldLines(page, record, business);

    LString description;
    record.GetLString(family.description, description);
    page.Description(description, page.HalfWidth());

    LString primary, secondary;
    record.GetLString(family.primaryAddress, primary);
    record.GetLString(family.secondaryAddress, secondary);
    if (!primary.IsEmpty() || !secondary.IsEmpty())
        page.Addresses(L"Primary Address: ", primary, L"Secondary Address: ", secondary, nullptr,
                       L"Secondary Address: ");

    FormatFieldLine(right, L"Home Phone: %s", record, family.phoneHome);
    page.FieldLines(record.GetBool(family.doNotCall) ? L"Do Not call: Yes" : L"Do Not call: No",
                    right);
    FormatFieldLine(left, L"Fax: %s", record, family.fax);
    FormatFieldLine(right, L"Mobile: %s", record, family.phoneMobile);
    page.FieldLines(left, right);
    FormatFieldLine(left, L"Email: %s", record, family.email);
    FormatFieldLine(right, L"Work Phone: %s", record, family.phoneWork);
    page.FieldLines(left, right);

    page.RelatedLists(family.relatedType, record.Id());
}

} // namespace

void RenderContactListReport(ReportSurface& surface, const ReportSource& source) {
    RenderPersonList<kContacts>(surface, source);
}

void RenderLeadListReport(ReportSurface& surface, const ReportSource& source) {
    RenderPersonList<kLeads>(surface, source);
}

void RenderContactDetailReport(ReportSurface& surface, const ReportSource& source) {
    RenderPersonDetail(kContacts, L"Contact Name: %s", kContactTitle, surface, source);
}

void RenderLeadDetailReport(ReportSurface& surface, const ReportSource& source) {
    RenderPersonDetail(kLeads, L"Lead Name: %s", kLeadTitle, surface, source);
}
