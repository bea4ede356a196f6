#include "crm/records/LeadConversion.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "crm/records/RelatedItems.h"
#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/store/LRecord.h"
#include "quarn/store/LRecordIterator.h"

namespace {

const wchar_t kCannotOpenLead[] = L"Convert failed. Can not open lead record.";
const wchar_t kCannotSave[] = L"Convert failed. The new account or contact could not be saved.";

struct FieldPair {
    const wchar_t* from;
    const wchar_t* to;
};

const FieldPair kLeadToAccount[] = {
    {kLeadCompany, kAccountName},
    {kLeadAssignedTo, kAccountAssignedTo},
    {kLeadDescription, kAccountDescription},
    {kLeadAnnualRevenue, kAccountAnnualRevenue},
    {kLeadIndustry, kAccountIndustry},
    {kLeadPrimaryAddress, kAccountBillingAddress},
    {kLeadSecondaryAddress, kAccountShippingAddress},
    {kLeadPhoneWork, kAccountPhone},
    {kLeadFax, kAccountFax},
    {kLeadEmail, kAccountEmail},
};

const FieldPair kLeadToContact[] = {
    {kLeadSalutation, kContactSalutation},
    {kLeadFirstName, kContactFirstName},
    {kLeadLastName, kContactLastName},
    {kLeadTitle, kContactTitle},
    {kLeadDepartment, kContactDepartment},
    {kLeadAssignedTo, kContactAssignedTo},
    {kLeadDescription, kContactDescription},
    {kLeadSource, kContactLeadSource},
    {kLeadPrimaryAddress, kContactPrimaryAddress},
    {kLeadSecondaryAddress, kContactSecondaryAddress},
    {kLeadPhoneHome, kContactPhoneHome},
    {kLeadPhoneMobile, kContactPhoneMobile},
    {kLeadPhoneWork, kContactPhoneWork},
    {kLeadFax, kContactFax},
    {kLeadEmail, kContactEmail},
};

template <size_t N> void CopyFields(const LRecord& from, LRecord& to, const FieldPair (&pairs)[N]) {
    LString value;
    for (const FieldPair& pair : pairs) {
        from.GetLString(pair.from, value);
        to.SetString(pair.to, value.Text());
    }
}

// Moves the lead's notes, to-dos and events to the contact; false when one could not be saved
// (it stays with the lead).
bool MoveRelatedItems(const BusinessOptions& options, const wchar_t* leadId,
                      const wchar_t* contactId) {
    bool allSaved = true;
    for (const RelatedTable& table : kRelatedTables) {
        wchar_t folder[kRecordIdSize];
        options.TableFolder(folder, table.name);
        for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
            if (!IsRelatedTo(it.current, table, kRelatedLead, leadId))
                continue;
            it.current.SetInt(table.typeField, kRelatedContact);
            it.current.SetString(table.idField, contactId);
            if (!it.current.Flush()) {
                // Keep the item with its lead rather than half moved.
                it.current.SetInt(table.typeField, kRelatedLead);
                it.current.SetString(table.idField, leadId);
                it.current.DropChanges();
                allSaved = false;
            }
        }
    }
    return allSaved;
}

bool Fail(wchar_t* result, const wchar_t* text) {
    CopyStringW(text, result, kConvertResultSize);
    return false;
}

} // namespace

bool ConvertLead(const BusinessOptions& options, const wchar_t* leadId, wchar_t* result) {
    result[0] = 0;
    wchar_t leads[kRecordIdSize], accounts[kRecordIdSize], contacts[kRecordIdSize];
    GetLeadsFolder(options, leads);
    LRecord lead;
    if (!leadId || !leadId[0] || !LRecord::Exists(leads, leadId) || !lead.Open(leadId, leads))
        return Fail(result, kCannotOpenLead);

    // The account: found by the company name, else created (not for an empty company).
    wchar_t company[kRecordIdSize], accountId[kRecordIdSize] = {};
    lead.GetString(company, kLeadCompany, L"");
    if (company[0])
        FindAccountIdByName(options, company, accountId);
    LRecord account;
    bool accountCreated = false;
    if (company[0] && !accountId[0]) {
        account.CreateNew(GetAccountsFolder(options, accounts));
        CopyFields(lead, account, kLeadToAccount);
        account.SetInt(kAccountEmployees, lead.GetInt(kLeadEmployees, 0));
        if (!account.Flush()) {
            account.DropChanges();
            return Fail(result, kCannotSave);
        }
        CopyStringW(account.Id(), accountId, kRecordIdSize);
        accountCreated = true;
    } else if (accountId[0]) {
        account.Open(accountId, GetAccountsFolder(options, accounts));
    }

    // The contact: found by the lead's full name, else created.
    wchar_t fullName[kRecordIdSize], contactId[kRecordIdSize];
    GetLeadFullName(lead, fullName);
    FindContactIdByName(options, fullName, contactId);
    LRecord contact;
    bool contactCreated = false;
    if (!contactId[0]) {
        contact.CreateNew(GetContactsFolder(options, contacts));
        CopyFields(lead, contact, kLeadToContact);
        contact.SetBool(kContactDoNotCall, lead.GetBool(kLeadDoNotCall));
        if (!contact.Flush()) {
            contact.DropChanges();
            if (accountCreated) {
                account.DropChanges();
                LRecord::Delete(accounts, accountId);
                account.Close();
            }
            return Fail(result, kCannotSave);
        }
        CopyStringW(contact.Id(), contactId, kRecordIdSize);
        contactCreated = true;
    }

    bool allSaved = !contactCreated || MoveRelatedItems(options, leadId, contactId);
    wchar_t accountName[kRecordIdSize];
    account.GetString(accountName, kAccountName, L"");
    if (contactCreated && accountCreated) {
        account.SetString(kPrimaryContactID, contactId);
        contact.SetString(kContactAccountID, accountId);
        FormatStringW(result, kConvertResultSize,
                      L"A new account %s and contact %s have been created successfully!",
                      accountName, fullName);
    } else if (contactCreated) {
        contact.SetString(kContactAccountID, accountId);
        FormatStringW(result, kConvertResultSize,
                      L"A new contact %s has been created successfully!", fullName);
    } else if (accountCreated) {
        FormatStringW(result, kConvertResultSize,
                      L"A new account %s has been created successfully!", accountName);
    } else {
        CopyStringW(L"No Account or Contact is created. The Account and Contact may already "
                    L"exist or the company name is empty!",
                    result, kConvertResultSize);
    }
    lead.SetString(kLeadStatus, kLeadStatusConverted);
    allSaved = contact.Flush() && allSaved;
    allSaved = account.Flush() && allSaved;
    allSaved = lead.Flush() && allSaved;
    if (!allSaved)
        return Fail(result, kCannotSave);
    return true;
}
