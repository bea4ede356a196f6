#include "farlink/MailClientSession.h"

#include "farlink/LateBinding.h"
#include "farlink/MailClientIds.h"

#include <ole2.h>
#include <oleauto.h>

HRESULT CreateAutomationObject(const wchar_t* name, REFIID iid, LComPtr<IDispatch>& out) {
    out.Reset();
    CLSID classId;
    HRESULT hr = name[0] == L'{' ? CLSIDFromString(name, &classId)
                                 : CLSIDFromProgID(name, &classId);
    if (FAILED(hr))
        return hr;
    LComPtr<IUnknown> object;
    hr = CoCreateInstance(classId, nullptr,
                          CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                          IID_IUnknown, object.OutVoid());
    if (FAILED(hr))
        return hr;
    if (!object)
        return E_POINTER;
    hr = OleRun(object.Get());
    if (FAILED(hr))
        return hr;
    hr = object->QueryInterface(iid, out.OutVoid());
    if (SUCCEEDED(hr) && !out)
        return E_NOINTERFACE;
    return hr;
}

MailSessionStep MailClientSession::CreateApplication() {
    // By ProgID first: a mail client that is not installed fails here, an automation error.
    // An object that only lacks the interface is left to the second creation.
    HRESULT hr = CreateAutomationObject(kMailClientProgId, kIidMailApplication, m_application);
    if (FAILED(hr) && hr != E_NOINTERFACE)
        return MailSessionStep::kAutomationError;
    // Then by the class identifier. The first object goes before the second is made (the call
    // empties its out pointer first), so that no reference keeps the mail client running.
    hr = CreateAutomationObject(kMailClientClassId, kIidMailApplication, m_application);
    if (FAILED(hr))
        return MailSessionStep::kNoApplication;
    return MailSessionStep::kOpen;
}

MailSessionStep MailClientSession::Open() {
    MailSessionStep step = CreateApplication();
    if (step != MailSessionStep::kOpen)
        return step;

    LVariant mapi;
    mapi.value.vt = VT_BSTR;
    mapi.value.bstrVal = SysAllocString(L"MAPI");
    if (!mapi.value.bstrVal)
        return MailSessionStep::kAutomationError;
    HRESULT hr = InvokeForObject(m_application.Get(), L"GetNamespace", DISPATCH_METHOD,
                                 &mapi.value, 1, kIidMailNameSpace, m_nameSpace);
    if (hr != S_OK)
        return MailSessionStep::kAutomationError;

    VARIANT kind;
    kind.vt = VT_I4;
    kind.lVal = kMailContactsFolderKind;
    hr = InvokeForObject(m_nameSpace.Get(), L"GetDefaultFolder", DISPATCH_METHOD, &kind, 1,
                         kIidMailFolder, m_folder);
    if (FAILED(hr))
        return MailSessionStep::kAutomationError;
    if (hr == S_FALSE)
        return MailSessionStep::kNoContactsFolder;

    hr = InvokeForObject(m_folder.Get(), L"Items", DISPATCH_PROPERTYGET, nullptr, 0,
                         kIidMailItems, m_items);
    if (FAILED(hr))
        return MailSessionStep::kAutomationError;
    if (hr == S_FALSE)
        return MailSessionStep::kNoItems;
    return MailSessionStep::kOpen;
}
