#include "crm/records/AddressFolding.h"

#include "crm/records/RecordFields.h"
#include "quarn/base/LString.h"
#include "quarn/store/LRecord.h"

namespace {

struct OlderAddress {
    const wchar_t* combined;
    const wchar_t* parts[kAddressPartCount]; // street, city, state, ZIP code, country
};

const OlderAddress kBilling = {kAccountBillingAddress,
                               {kAccountBillingStreet, kAccountBillingCity, kAccountBillingState,
                                kAccountBillingZIPCode, kAccountBillingCountry}};
const OlderAddress kShipping = {kAccountShippingAddress,
                                {kAccountShippingStreet, kAccountShippingCity,
                                 kAccountShippingState, kAccountShippingZIPCode,
                                 kAccountShippingCountry}};
const OlderAddress kContact = {
    kContactPrimaryAddress,
    {kContactStreet, kContactCity, kContactState, kContactZIPCode, kContactCountry}};
const OlderAddress kLead = {kLeadPrimaryAddress,
                            {kLeadStreet, kLeadCity, kLeadState, kLeadZIPCode, kLeadCountry}};

bool Fold(LRecord& record, const OlderAddress& address) {
    LString value;
    record.GetLString(address.combined, value);
    if (!value.IsEmpty())
        return false;
    LString parts[kAddressPartCount];
    const wchar_t* texts[kAddressPartCount];
    for (int i = 0; i < kAddressPartCount; ++i) {
        record.GetLString(address.parts[i], parts[i]);
        texts[i] = parts[i].Text();
    }
    LString folded;
    JoinAddressParts(texts, folded);
    if (folded.IsEmpty())
        return false;
    record.SetString(address.combined, folded.Text());
    for (const wchar_t* name : address.parts)
        record.SetString(name, L"");
    return true;
}

} // namespace

void JoinAddressParts(const wchar_t* const parts[kAddressPartCount], LString& out) {
    out.Clear();
    for (int i = 0; i < kAddressPartCount; ++i) {
        if (!parts[i] || !parts[i][0])
            continue;
        out.Append(parts[i]);
        out.Append(L"\r\n");
    }
}

bool JoinAccountAddresses(LRecord& account) {
    bool billing = Fold(account, kBilling);
    bool shipping = Fold(account, kShipping);
    return billing || shipping;
}

bool JoinContactAddress(LRecord& contact) {
    return Fold(contact, kContact);
}

bool JoinLeadAddress(LRecord& lead) {
    return Fold(lead, kLead);
}

bool FoldAccountAddresses(LRecord& account) {
    if (!JoinAccountAddresses(account))
        return false;
    account.Flush();
    return true;
}

bool FoldContactAddress(LRecord& contact) {
    if (!JoinContactAddress(contact))
        return false;
    contact.Flush();
    return true;
}

bool FoldLeadAddress(LRecord& lead) {
    if (!JoinLeadAddress(lead))
        return false;
    lead.Flush();
    return true;
}

void SetAccountBillingAddress(const wchar_t* text, LRecord& account) {
    account.SetString(kAccountBillingAddress, text ? text : L"");
}

void SetAccountShippingAddress(const wchar_t* text, LRecord& account) {
    account.SetString(kAccountShippingAddress, text ? text : L"");
}

void SetContactPrimaryAddress(const wchar_t* text, LRecord& contact) {
    contact.SetString(kContactPrimaryAddress, text ? text : L"");
}

void SetLeadPrimaryAddress(const wchar_t* text, LRecord& lead) {
    lead.SetString(kLeadPrimaryAddress, text ? text : L"");
}

void SetContactDescription(const wchar_t* text, LRecord& contact) {
    contact.SetString(kContactDescription, text ? text : L"");
}
