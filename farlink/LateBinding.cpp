#include "farlink/LateBinding.h"

#include <oleauto.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

void FreeExceptionTexts(EXCEPINFO& error) {
    SysFreeString(error.bstrSource);
    SysFreeString(error.bstrDescription);
    SysFreeString(error.bstrHelpFile);
}

} // namespace

HRESULT InvokeMember(IDispatch* object, const wchar_t* name, WORD kind, const VARIANT* args,
                     UINT argCount, LVariant& result) {
    VariantClear(&result.value);
    if (!object)
        return E_POINTER;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        return hr;
    // IDispatch takes the arguments last to first.
    std::vector<VARIANT> reversed(args, args + argCount);
    std::reverse(reversed.begin(), reversed.end());
    DISPPARAMS params = {argCount ? reversed.data() : nullptr, nullptr, argCount, 0};
    EXCEPINFO error = {};
    UINT badArgument = 0;
    hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, &result.value, &error,
                        &badArgument);
    if (hr == DISP_E_EXCEPTION) {
        if (error.pfnDeferredFillIn)
            error.pfnDeferredFillIn(&error);
        if (FAILED(error.scode))
            hr = error.scode;
    }
    FreeExceptionTexts(error);
    return hr;
}

HRESULT InvokeForObject(IDispatch* object, const wchar_t* name, WORD kind, const VARIANT* args,
                        UINT argCount, REFIID iid, LComPtr<IDispatch>& out) {
    out.Reset();
    LVariant result;
    HRESULT hr = InvokeMember(object, name, kind, args, argCount, result);
    if (FAILED(hr))
        return hr;
    IUnknown* answer = nullptr;
    if (result.value.vt == VT_DISPATCH)
        answer = result.value.pdispVal;
    else if (result.value.vt == VT_UNKNOWN)
        answer = result.value.punkVal;
    if (!answer)
        return S_FALSE;
    hr = answer->QueryInterface(iid, out.OutVoid());
    if (hr == E_NOINTERFACE || !out)
        return S_FALSE;
    return hr;
}

HRESULT ReadTextProperty(IDispatch* object, const wchar_t* name, wchar_t* field,
                         size_t capacity) {
    LVariant result;
    HRESULT hr = InvokeMember(object, name, DISPATCH_PROPERTYGET, nullptr, 0, result);
    if (FAILED(hr))
        return hr;
    if (result.value.vt == VT_EMPTY || result.value.vt == VT_NULL)
        return S_OK;
    if (result.value.vt != VT_BSTR) {
        hr = VariantChangeType(&result.value, &result.value, 0, VT_BSTR);
        if (FAILED(hr))
            return hr;
    }
    const wchar_t* text = result.value.bstrVal;
    size_t length = text ? wcsnlen(text, SysStringLen(result.value.bstrVal)) : 0;
    if (length == 0 || capacity == 0)
        return S_OK;
    if (length > capacity - 1)
        length = capacity - 1;
    wmemcpy(field, text, length);
    field[length] = 0;
    return S_OK;
}
