#include "StandInObject.h"

#include <oleauto.h>

#include <cwchar>
#include <vector>

namespace {

std::atomic<int> g_liveObjects{0};

} // namespace

StandInObject::StandInObject(const IID& ownInterface, const StandInMember* members)
    : m_ownInterface(ownInterface), m_members(members) {
    ++g_liveObjects;
}

StandInObject::~StandInObject() {
    --g_liveObjects;
}

int StandInObject::LiveObjects() {
    return g_liveObjects;
}

HRESULT StandInObject::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    bool own = IsEqualIID(iid, m_ownInterface) && AnswersOwnInterface();
    if (!own && !IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch))
        return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG StandInObject::AddRef() {
    return ++m_references;
}

ULONG StandInObject::Release() {
    ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT StandInObject::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT StandInObject::GetTypeInfo(UINT, LCID, ITypeInfo** out) {
    if (out)
        *out = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT StandInObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    // Member names are not case-sensitive in automation.
    for (int id = 0; m_members[id].name; ++id)
        if (_wcsicmp(m_members[id].name, names[0]) == 0) {
            ids[0] = id;
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    return DISP_E_UNKNOWNNAME;
}

HRESULT StandInObject::Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* params,
                              VARIANT* result, EXCEPINFO* error, UINT*) {
    int count = 0;
    while (m_members[count].name)
        ++count;
    if (id < 0 || id >= count || !(kind & m_members[id].kind))
        return DISP_E_MEMBERNOTFOUND;
    if (!params || params->cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    // The caller passes them last to first.
    std::vector<VARIANT> args(params->cArgs);
    for (UINT i = 0; i < params->cArgs; ++i)
        args[i] = params->rgvarg[params->cArgs - 1 - i];
    VARIANT scratch;
    VariantInit(&scratch);
    VARIANT* answer = result ? result : &scratch;
    VariantInit(answer);
    HRESULT hr = Call(id, args.data(), params->cArgs, answer);
    if (FAILED(hr)) {
        VariantClear(answer);
        if (!error)
            return hr;
        *error = EXCEPINFO{};
        error->scode = hr;
        error->bstrSource = SysAllocString(L"Mail client stand-in");
        error->bstrDescription = SysAllocString(m_members[id].name);
        return DISP_E_EXCEPTION;
    }
    VariantClear(&scratch);
    return S_OK;
}

void SetObjectResult(VARIANT* result, StandInObject* object) {
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
}

void SetTextResult(VARIANT* result, const wchar_t* text) {
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocString(text);
}
