#include "farlink/ContactReader.h"

#include "farlink/FarlinkRecord.h"
#include "farlink/LateBinding.h"
#include "farlink/MailClientIds.h"

const wchar_t* const kContactPropertyNames[kFarlinkFieldCount] = {
    L"FullName",
    L"BusinessAddressCity",
    L"BusinessAddressCountry",
    L"BusinessAddressPostalCode",
    L"BusinessAddressState",
    L"BusinessAddressStreet",
    L"BusinessTelephoneNumber",
    L"BusinessFaxNumber",
    L"Email1Address",
    L"WebPage",
    L"MailingAddressCity",
    L"MailingAddressCountry",
    L"MailingAddressPostalCode",
    L"MailingAddressState",
    L"MailingAddressStreet",
};

namespace {

HRESULT ReadRecord(IDispatch* contact, wchar_t* record) {
    for (int field = 0; field < kFarlinkFieldCount; ++field) {
        HRESULT hr = ReadTextProperty(contact, kContactPropertyNames[field],
                                      record + field * kFarlinkFieldSize, kFarlinkFieldSize);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

} // namespace

HRESULT ReadContactRecords(IDispatch* items, wchar_t* records, int count) {
    LComPtr<IDispatch> contact;
    HRESULT hr = InvokeForObject(items, L"GetFirst", DISPATCH_METHOD, nullptr, 0,
                                 kIidMailContactItem, contact);
    for (int i = 0; SUCCEEDED(hr) && contact && i < count; ++i) {
        hr = ReadRecord(contact.Get(), records + size_t(i) * kFarlinkRecordChars);
        if (FAILED(hr))
            return hr;
        hr = InvokeForObject(items, L"GetNext", DISPATCH_METHOD, nullptr, 0,
                             kIidMailContactItem, contact);
    }
    return FAILED(hr) ? hr : S_OK;
}
