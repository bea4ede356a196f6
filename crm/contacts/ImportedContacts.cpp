#include "crm/contacts/ImportedContacts.h"

#include "crm/records/AddressFolding.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "farlink/FarlinkRecord.h"
#include "quarn/base/LString.h"
#include "quarn/store/LRecord.h"
#include "quarn/store/LRecordIterator.h"

#include <cwchar>
#include <string>
#include <unordered_set>

namespace {

using NameSet = std::unordered_set<std::wstring>;

// A field as text, bounded by its size even when the library left it unterminated.
std::wstring FieldText(const wchar_t* record, int field) {
    const wchar_t* text = record + size_t(field) * kFarlinkFieldSize;
    return std::wstring(text, wcsnlen(text, kFarlinkFieldSize - 1));
}

std::wstring TrimBlanks(const std::wstring& text) {
    size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos)
        return L"";
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// The fields in the order street, city, state, ZIP code, country.
void JoinAddress(const wchar_t* record, const int (&fields)[kAddressPartCount], LString& out) {
    std::wstring parts[kAddressPartCount];
    const wchar_t* texts[kAddressPartCount];
    for (int i = 0; i < kAddressPartCount; ++i) {
        parts[i] = FieldText(record, fields[i]);
        texts[i] = parts[i].c_str();
    }
    JoinAddressParts(texts, out);
}

constexpr int kBusinessAddress[kAddressPartCount] = {kFarlinkBusinessStreet, kFarlinkBusinessCity,
                                                     kFarlinkBusinessState,
                                                     kFarlinkBusinessPostalCode,
                                                     kFarlinkBusinessCountry};
constexpr int kMailingAddress[kAddressPartCount] = {kFarlinkMailingStreet, kFarlinkMailingCity,
                                                    kFarlinkMailingState, kFarlinkMailingPostalCode,
                                                    kFarlinkMailingCountry};

NameSet ContactFullNames(const wchar_t* folder) {
    NameSet names;
    wchar_t name[kRecordIdSize];
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        GetContactFullName(it.current, name);
        names.insert(name);
    }
    return names;
}

// The record's contact, saved; its full name joins the names. False when the save failed.
bool CreateContact(const wchar_t* folder, const wchar_t* record, const std::wstring& name,
                   NameSet& names) {
    LRecord contact;
    contact.CreateNew(folder);
    contact.SetString(kContactFirstName, name.c_str());
    LString address;
    JoinAddress(record, kBusinessAddress, address);
    contact.SetString(kContactPrimaryAddress, address.Text());
    // The business number belongs with the other work details, not the home phone.
    contact.SetString(kContactPhoneWork, FieldText(record, kFarlinkBusinessPhone).c_str());
    contact.SetString(kContactFax, FieldText(record, kFarlinkBusinessFax).c_str());
    contact.SetString(kContactEmail, FieldText(record, kFarlinkEmail).c_str());
    JoinAddress(record, kMailingAddress, address);
    contact.SetString(kContactSecondaryAddress, address.Text());
    if (!contact.Flush()) {
        contact.DropChanges();
        return false;
    }
    wchar_t fullName[kRecordIdSize];
    GetContactFullName(contact, fullName);
    names.insert(fullName);
    return true;
}

} // namespace

int CreateImportedContacts(const BusinessOptions& options, const wchar_t* records, int count) {
    wchar_t folder[kRecordIdSize];
    GetContactsFolder(options, folder);
    NameSet names = ContactFullNames(folder);
    int created = 0;
    for (int i = 0; i < count; ++i) {
        const wchar_t* record = records + size_t(i) * kFarlinkRecordChars;
        std::wstring name = TrimBlanks(FieldText(record, kFarlinkFullName));
        if (name.empty() || names.count(name))
            continue;
        if (CreateContact(folder, record, name, names))
            ++created;
    }
    return created;
}
