#include "quarn/install/SetupSigner.h"

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <cwchar>
#include <cwctype>

namespace {

constexpr wchar_t kComponentsSection[] = L"Components";

// Ends the verifier's state however the check returns.
class TrustStateScope {
public:
    explicit TrustStateScope(WINTRUST_DATA& data, GUID& action) : m_data(data), m_action(action) {}
    ~TrustStateScope() {
        m_data.dwStateAction = WTD_STATEACTION_CLOSE;
        WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &m_action, &m_data);
    }
    TrustStateScope(const TrustStateScope&) = delete;
    TrustStateScope& operator=(const TrustStateScope&) = delete;

private:
    WINTRUST_DATA& m_data;
    GUID& m_action;
};

void ThumbprintOf(PCCERT_CONTEXT certificate, wchar_t* out, size_t capacity) {
    out[0] = L'\0';
    BYTE hash[20];
    DWORD size = sizeof hash;
    if (!CertGetCertificateContextProperty(certificate, CERT_SHA1_HASH_PROP_ID, hash, &size))
        return;
    size_t n = 0;
    for (DWORD i = 0; i < size && n + 2 < capacity; ++i, n += 2)
        swprintf(out + n, 3, L"%02X", hash[i]);
    out[n] = L'\0';
}

bool IsThumbprintSeparator(wchar_t c) {
    return c == L',' || c == L';' || iswspace(c);
}

} // namespace

void ReadSetupSignerPolicy(LSetupSignerPolicy& policy) {
    ReadMachineSetting(kComponentsSection, L"Publisher", kSetupPublisher, policy.publisher);
    if (!policy.publisher[0])
        wcscpy(policy.publisher, kSetupPublisher);
    ReadMachineSetting(kComponentsSection, L"Thumbprints", L"", policy.thumbprints);
}

const wchar_t* SignerCheckText(LSignerCheck check) {
    switch (check) {
    case LSignerCheck::kTrusted:
        return L"signed by the trusted publisher";
    case LSignerCheck::kUnsigned:
        return L"not signed";
    case LSignerCheck::kBadSignature:
        return L"the signature does not verify";
    case LSignerCheck::kWrongPublisher:
        return L"signed by another publisher";
    case LSignerCheck::kUnknownThumbprint:
        return L"the signer's certificate is not an accepted one";
    }
    return L"";
}

bool IsThumbprintListed(const wchar_t* list, const wchar_t* thumbprint) {
    size_t length = wcslen(thumbprint);
    if (length == 0)
        return false;
    const wchar_t* p = list;
    while (*p) {
        while (*p && IsThumbprintSeparator(*p))
            ++p;
        const wchar_t* start = p;
        while (*p && !IsThumbprintSeparator(*p))
            ++p;
        if (size_t(p - start) == length && _wcsnicmp(start, thumbprint, length) == 0)
            return true;
    }
    return false;
}

LSignerCheck CheckSetupSigner(HANDLE file, const wchar_t* path, const LSetupSignerPolicy& policy) {
    WINTRUST_FILE_INFO fileInfo = {};
    fileInfo.cbStruct = sizeof fileInfo;
    fileInfo.pcwszFilePath = path;
    fileInfo.hFile = file;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    WINTRUST_DATA data = {};
    data.cbStruct = sizeof data;
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    data.dwProvFlags = WTD_SAFER_FLAG;
    LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    TrustStateScope scope(data, action);
    if (status == LONG(TRUST_E_NOSIGNATURE) || status == LONG(TRUST_E_SUBJECT_FORM_UNKNOWN) ||
        status == LONG(TRUST_E_PROVIDER_UNKNOWN))
        return LSignerCheck::kUnsigned;
    if (status != ERROR_SUCCESS)
        return LSignerCheck::kBadSignature;

    CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(data.hWVTStateData);
    CRYPT_PROVIDER_SGNR* signer =
        provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
    if (!signer || signer->csCertChain == 0 || !signer->pasCertChain ||
        !signer->pasCertChain[0].pCert)
        return LSignerCheck::kBadSignature;
    PCCERT_CONTEXT certificate = signer->pasCertChain[0].pCert;

    wchar_t name[kSettingTextSize] = {};
    CertGetNameStringW(certificate, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name,
                       kSettingTextSize);
    if (!name[0] || _wcsicmp(name, policy.publisher) != 0)
        return LSignerCheck::kWrongPublisher;
    if (policy.thumbprints[0]) {
        wchar_t thumbprint[48];
        ThumbprintOf(certificate, thumbprint, 48);
        if (!IsThumbprintListed(policy.thumbprints, thumbprint))
            return LSignerCheck::kUnknownThumbprint;
    }
    return LSignerCheck::kTrusted;
}
