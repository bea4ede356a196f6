#include "quarn/install/AntivirusProduct.h"

#include "quarn/base/TextConvert.h"
#include "quarn/system/LBstr.h"
#include "quarn/system/LComApartment.h"
#include "quarn/system/LComPtr.h"
#include "quarn/system/LVariant.h"
#include "quarn/system/WindowsVersion.h"

#include <wbemidl.h>

namespace {

constexpr unsigned long kProductEnabledBit = 0x1000;

class WmiSecurityCenter : public LSecurityCenterSource {
public:
    bool ListAntivirusProducts(const wchar_t* securityNamespace,
                               std::vector<LAntivirusProduct>& products) override {
        LComPtr<IWbemLocator> locator;
        if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWbemLocator, locator.OutVoid())))
            return false;
        LBstr name(securityNamespace);
        LComPtr<IWbemServices> services;
        if (FAILED(locator->ConnectServer(name.Get(), nullptr, nullptr, nullptr, 0, nullptr,
                                          nullptr, services.Out())))
            return false;
        if (FAILED(CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                     RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr,
                                     EOAC_NONE)))
            return false;
        LBstr language(L"WQL");
        LBstr query(L"SELECT * FROM AntiVirusProduct");
        LComPtr<IEnumWbemClassObject> rows;
        if (FAILED(services->ExecQuery(language.Get(), query.Get(),
                                       WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                                       nullptr, rows.Out())))
            return false;
        for (;;) {
            LComPtr<IWbemClassObject> row;
            ULONG got = 0;
            if (rows->Next(WBEM_INFINITE, 1, row.Out(), &got) != WBEM_S_NO_ERROR || got == 0)
                break;
            LAntivirusProduct product;
            LVariant displayName;
            if (SUCCEEDED(row->Get(L"displayName", 0, &displayName.value, nullptr, nullptr)) &&
                displayName.value.vt == VT_BSTR && displayName.value.bstrVal)
                product.displayName = displayName.value.bstrVal;
            LVariant state;
            if (SUCCEEDED(row->Get(L"productState", 0, &state.value, nullptr, nullptr)) &&
                SUCCEEDED(VariantChangeType(&state.value, &state.value, 0, VT_UI4))) {
                product.stateKnown = true;
                product.state = state.value.ulVal;
            }
            products.push_back(product);
        }
        return true;
    }
};

} // namespace

LSecurityCenterSource& SystemSecurityCenter() {
    static WmiSecurityCenter center;
    return center;
}

std::wstring PickAntivirusProductName(const std::vector<LAntivirusProduct>& products,
                                      bool vistaOrLater) {
    std::wstring name;
    for (const LAntivirusProduct& product : products) {
        if (vistaOrLater && product.stateKnown && !(product.state & kProductEnabledBit))
            continue;
        name = product.displayName;
    }
    return name;
}

void LSecurityCenterAntivirus::GetAntivirusProductName(wchar_t* name, size_t capacity) {
    if (capacity == 0)
        return;
    name[0] = 0;
    bool vista = IsWindowsVistaOrLater();
    LComApartment com;
    std::vector<LAntivirusProduct> products;
    if (!m_source.ListAntivirusProducts(vista ? L"ROOT\\SecurityCenter2" : L"ROOT\\SecurityCenter",
                                        products))
        return;
    CopyStringW(PickAntivirusProductName(products, vista).c_str(), name, capacity);
}
