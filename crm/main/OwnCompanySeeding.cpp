#include "crm/main/OwnCompanySeeding.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "quarn/base/LString.h"
#include "quarn/base/LTextBuffer.h"
#include "quarn/settings/Settings.h"
#include "quarn/store/LRecordIterator.h"

#include <cwchar>

namespace {

constexpr wchar_t kSalesPersonSection[] = L"SalesPersonList";

bool ContactFullNameExists(const BusinessOptions& options, const wchar_t* name) {
    wchar_t folder[260];
    GetContactsFolder(options, folder);
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        wchar_t fullName[260];
        GetContactFullName(it.current, fullName);
        if (wcscmp(fullName, name) == 0)
            return true;
    }
    return false;
}

void SeedSalesPeople(const BusinessOptions& options, const wchar_t* accountId,
                     const LString& address) {
    wchar_t contactsFolder[260];
    GetContactsFolder(options, contactsFolder);
    int count = ReadUserSettingInt(kSalesPersonSection, L"Count", 0);
    for (int n = 1; n <= count; ++n) {
        wchar_t item[32], person[kSettingTextSize];
        FormatEscaped(item, 32, L"Item %d", n);
        ReadUserSetting(kSalesPersonSection, item, L"", person);
        if (!person[0] || ContactFullNameExists(options, person))
            continue;
        LRecord contact;
        contact.CreateNew(contactsFolder);
        contact.SetString(kContactFirstName, person);
        contact.SetString(kContactAccountID, accountId);
        if (!address.IsEmpty())
            contact.SetString(kContactPrimaryAddress, address.Text());
        contact.Flush();
    }
}

} // namespace

bool SeedOwnCompany(const BusinessOptions& options) {
    wchar_t name[260];
    GetOwnCompanyName(options, name);
    wchar_t accountsFolder[260];
    GetAccountsFolder(options, accountsFolder);
    if (!name[0] || AccountNameExists(accountsFolder, name))
        return false;

    // The address is kept whole: it may be longer than a line field.
    wchar_t miscFolder[260];
    LString address;
    LRecord company;
    if (company.Open(kCompanyRecord, GetMiscFolder(options, miscFolder)))
        company.GetLString(kCompanyAddress, address);
    company.Close();

    LRecord account;
    account.CreateNew(accountsFolder);
    account.SetString(kAccountName, name);
    if (!address.IsEmpty())
        account.SetString(kAccountBillingAddress, address.Text());
    if (!account.Flush())
        return false;
    SeedSalesPeople(options, account.Id(), address);
    return true;
}
