#include "crm/records/RecordLookups.h"

#include "crm/business/BusinessFolders.h"
#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordNameCache.h"
#include "crm/records/RecordTables.h"
#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/store/LRecord.h"
#include "quarn/store/LRecordIterator.h"

#include <cwchar>

namespace {

using NameOf = void (*)(const LRecord& record, wchar_t* out);

void AccountNameOf(const LRecord& account, wchar_t* out) {
    account.GetString(out, kAccountName, L"");
}

void FullName(const LRecord& record, const wchar_t* salutation, const wchar_t* first,
              const wchar_t* last, wchar_t* out) {
    wchar_t a[kRecordIdSize], b[kRecordIdSize], c[kRecordIdSize];
    record.GetString(a, salutation, L"");
    record.GetString(b, first, L"");
    record.GetString(c, last, L"");
    FormatStringW(out, kRecordIdSize, L"%s %s %s", a, b, c);
    TrimSpaces(out);
}

// The id of the first record in folder order whose name is exactly name; empty when none.
void FindIdByName(const wchar_t* folder, NameOf nameOf, const wchar_t* name, wchar_t* out) {
    out[0] = 0;
    wchar_t recordName[kRecordIdSize];
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        nameOf(it.current, recordName);
        if (CompareWide(recordName, name) == 0) {
            CopyStringW(it.current.Id(), out, kRecordIdSize);
            return;
        }
    }
}

// How each table is kept: its folder and naming. Each table is always kept with the same
// naming, so that whoever reads it first reads it for all.
struct KeptTable {
    wchar_t* (*folderOf)(const BusinessOptions& options, wchar_t* out);
    NameOf nameOf;
    const wchar_t* accountField;
};

const KeptTable kKeptAccounts = {GetAccountsFolder, AccountNameOf, nullptr};
const KeptTable kKeptContacts = {GetContactsFolder, GetContactFullName, kContactAccountID};
const KeptTable kKeptLeads = {GetLeadsFolder, GetLeadFullName, nullptr};

// The kept names of the table while a refresh runs (null otherwise).
const CachedRecordNames* Cached(const BusinessOptions& options, const KeptTable& kept) {
    wchar_t folder[kRecordIdSize];
    return FindCachedRecordNames(kept.folderOf(options, folder), kept.nameOf, kept.accountField);
}

const CachedRecordNames* CachedAccounts(const BusinessOptions& options) {
    return Cached(options, kKeptAccounts);
}

const CachedRecordNames* CachedContacts(const BusinessOptions& options) {
    return Cached(options, kKeptContacts);
}

const CachedRecordNames* CachedLeads(const BusinessOptions& options) {
    return Cached(options, kKeptLeads);
}

void NameById(const CachedRecordNames* cached, const wchar_t* folder, NameOf nameOf,
              const wchar_t* id, wchar_t* out) {
    out[0] = 0;
    if (!id || !id[0])
        return;
    if (cached) {
        if (const CachedRecordName* record = cached->FindById(id))
            CopyStringW(record->name.c_str(), out, kRecordIdSize);
        return;
    }
    LRecord record;
    if (record.OpenIfExists(id, folder))
        nameOf(record, out);
}

void ListNames(const CachedRecordNames* cached, const wchar_t* folder, NameOf nameOf,
               LStringList& out) {
    out.Clear();
    out.Add(L"");
    if (cached) {
        for (const CachedRecordName& record : cached->Records())
            out.Add(record.name.c_str());
        return;
    }
    wchar_t name[kRecordIdSize];
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        nameOf(it.current, name);
        out.Add(name);
    }
}

} // namespace

void GetContactFullName(const LRecord& contact, wchar_t* out) {
    FullName(contact, kContactSalutation, kContactFirstName, kContactLastName, out);
}

void GetLeadFullName(const LRecord& lead, wchar_t* out) {
    FullName(lead, kLeadSalutation, kLeadFirstName, kLeadLastName, out);
}

void FindAccountIdByName(const BusinessOptions& options, const wchar_t* name, wchar_t* out) {
    wchar_t folder[kRecordIdSize];
    FindIdByName(GetAccountsFolder(options, folder), AccountNameOf, name, out);
}

void GetAccountNameById(const BusinessOptions& options, const wchar_t* id, wchar_t* out) {
    wchar_t folder[kRecordIdSize];
    NameById(CachedAccounts(options), GetAccountsFolder(options, folder), AccountNameOf, id, out);
}

bool AccountNameExists(const wchar_t* accountsFolder, const wchar_t* name) {
    wchar_t id[kRecordIdSize];
    FindIdByName(accountsFolder, AccountNameOf, name, id);
    return id[0] != 0;
}

void ListAccountNames(const BusinessOptions& options, LStringList& out) {
    wchar_t folder[kRecordIdSize];
    ListNames(CachedAccounts(options), GetAccountsFolder(options, folder), AccountNameOf, out);
}

void GetContactNameById(const BusinessOptions& options, const wchar_t* id, wchar_t* out) {
    wchar_t folder[kRecordIdSize];
    NameById(CachedContacts(options), GetContactsFolder(options, folder), GetContactFullName, id,
             out);
}

void FindContactIdByName(const BusinessOptions& options, const wchar_t* name, wchar_t* out) {
    wchar_t folder[kRecordIdSize];
    FindIdByName(GetContactsFolder(options, folder), GetContactFullName, name, out);
}

void ListContactNames(const BusinessOptions& options, LStringList& out) {
    wchar_t folder[kRecordIdSize];
    ListNames(CachedContacts(options), GetContactsFolder(options, folder), GetContactFullName, out);
}

void StartReadingAccountAndContactNames(const BusinessOptions& options) {
    wchar_t folder[kRecordIdSize];
    for (const KeptTable* kept : {&kKeptAccounts, &kKeptContacts})
        StartReadingRecordNames(kept->folderOf(options, folder), kept->nameOf,
                                kept->accountField);
}

bool GetOwnCompanyName(const BusinessOptions& options, wchar_t* out) {
    return GetBusinessName(options.Folder(), out) && out[0];
}

void FindOwnCompanyAccountId(const BusinessOptions& options, wchar_t* out) {
    wchar_t name[kRecordIdSize];
    GetOwnCompanyName(options, name);
    FindAccountIdByName(options, name, out);
}

void ListOwnCompanyContactNames(const BusinessOptions& options, LStringList& out) {
    out.Clear();
    out.Add(L"");
    wchar_t name[kRecordIdSize], accountId[kRecordIdSize];
    if (!GetOwnCompanyName(options, name))
        return;
    const CachedRecordNames* accounts = CachedAccounts(options);
    const CachedRecordNames* contacts = CachedContacts(options);
    if (accounts && contacts) {
        const CachedRecordName* company = accounts->FindByName(name);
        if (!company)
            return;
        for (const CachedRecordName& contact : contacts->Records())
            if (contact.accountId == company->id)
                out.Add(contact.name.c_str());
        return;
    }
    FindAccountIdByName(options, name, accountId);
    if (!accountId[0])
        return;
    wchar_t folder[kRecordIdSize], linked[kRecordIdSize], contactName[kRecordIdSize];
    for (LRecordIterator it(GetContactsFolder(options, folder)); it.current.IsBound(); it.Next()) {
        it.current.GetString(linked, kContactAccountID, L"");
        if (CompareWide(linked, accountId) != 0)
            continue;
        GetContactFullName(it.current, contactName);
        out.Add(contactName);
    }
}

bool AddOwnCompanyContact(const BusinessOptions& options, const wchar_t* firstName) {
    if (!firstName || !firstName[0])
        return false;
    wchar_t name[kRecordIdSize], accountId[kRecordIdSize];
    if (!GetOwnCompanyName(options, name))
        return false;
    FindAccountIdByName(options, name, accountId);
    if (!accountId[0])
        return false;
    wchar_t folder[kRecordIdSize], linked[kRecordIdSize], contactName[kRecordIdSize];
    GetContactsFolder(options, folder);
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        it.current.GetString(linked, kContactAccountID, L"");
        GetContactFullName(it.current, contactName);
        if (CompareWide(linked, accountId) == 0 && _wcsicmp(contactName, firstName) == 0)
            return false;
    }
    wchar_t misc[kRecordIdSize];
    LRecord company;
    LString address;
    if (company.OpenIfExists(kCompanyRecord, GetMiscFolder(options, misc)))
        company.GetLString(kCompanyAddress, address);
    LRecord contact;
    contact.CreateNew(folder);
    contact.SetString(kContactFirstName, firstName);
    contact.SetString(kContactAccountID, accountId);
    contact.SetString(kContactPrimaryAddress, address.Text());
    return contact.Flush();
}

void GetLeadNameById(const BusinessOptions& options, const wchar_t* id, wchar_t* out) {
    wchar_t folder[kRecordIdSize];
    NameById(CachedLeads(options), GetLeadsFolder(options, folder), GetLeadFullName, id, out);
}

void GetLeadIdByName(const BusinessOptions& options, const wchar_t* name, wchar_t* out) {
    wchar_t folder[kRecordIdSize];
    FindIdByName(GetLeadsFolder(options, folder), GetLeadFullName, name, out);
}

const wchar_t* GetRelatedTypeName(int type) {
    switch (type) {
    case kRelatedAccount:
        return L"Account";
    case kRelatedContact:
        return L"Contact";
    case kRelatedLead:
        return L"Lead";
    default:
        return L"";
    }
}

int ParseRelatedTypeName(const wchar_t* text) {
    for (int type = kRelatedAccount; type <= kRelatedLead; ++type) {
        if (CompareWide(GetRelatedTypeName(type), text) == 0)
            return type;
    }
    return kRelatedNone;
}

void GetRelatedItemName(const BusinessOptions& options, int type, const wchar_t* id, wchar_t* out) {
    out[0] = 0;
    switch (type) {
    case kRelatedAccount:
        GetAccountNameById(options, id, out);
        break;
    case kRelatedContact:
        GetContactNameById(options, id, out);
        break;
    case kRelatedLead:
        GetLeadNameById(options, id, out);
        break;
    default:
        break;
    }
}

void GetRelatedItemId(const BusinessOptions& options, int type, const wchar_t* name, wchar_t* out) {
    out[0] = 0;
    switch (type) {
    case kRelatedAccount:
        FindAccountIdByName(options, name, out);
        break;
    case kRelatedContact:
        FindContactIdByName(options, name, out);
        break;
    case kRelatedLead:
        GetLeadIdByName(options, name, out);
        break;
    default:
        break;
    }
}

const CachedRecordNames* FindCachedNames(const BusinessOptions& options, const wchar_t* table) {
    if (CompareWide(table, kAccountsTable) == 0)
        return CachedAccounts(options);
    if (CompareWide(table, kContactsTable) == 0)
        return CachedContacts(options);
    if (CompareWide(table, kLeadsTable) == 0)
        return CachedLeads(options);
    return nullptr;
}

bool IsSafeRecordId(const wchar_t* id) {
    return id && id[0] && !wcschr(id, L'\\') && !wcschr(id, L'/') && !wcschr(id, L':') &&
           !wcsstr(id, L"..");
}
