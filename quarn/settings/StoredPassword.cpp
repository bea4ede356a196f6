#include "quarn/settings/StoredPassword.h"

#include "quarn/base/TextConvert.h"
#include "quarn/settings/Registry.h"

#include <cstring>

// The pass phrase of the older RC4 form: ten lowercase letters, a build setting that has to
// match the one that protected existing values.
#ifndef CORVANE_PASSWORD_PHRASE
#define CORVANE_PASSWORD_PHRASE "qorvantelm"
#endif

const wchar_t kSmtpPasswordValue[] = L"SMTPPassword";
const wchar_t kProtectedSmtpPasswordValue[] = L"_SMTPPassword";

namespace {

constexpr size_t kPasswordBytes = 259;
constexpr size_t kPasswordChars = 260;
// A protected blob begins with its version (1), the provider's identifier (16 bytes) and the
// master key's version (1). RC4 output matches both by chance once in 2^64.
constexpr DWORD kProtectionHeaderSize = 24;

bool HasProtectionHeader(const BYTE* bytes, DWORD n) {
    auto dword = [bytes](size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | DWORD(bytes[at + 3]) << 24;
    };
    return n > kProtectionHeaderSize && dword(0) == 1 && dword(20) == 1;
}
static_assert(sizeof(CORVANE_PASSWORD_PHRASE) == 11, "the pass phrase has ten letters");

class RegistryKey {
public:
    ~RegistryKey() {
        if (m_key)
            RegCloseKey(m_key);
    }
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

class LocalBlock {
public:
    ~LocalBlock() {
        if (blob.pbData) {
            SecureZeroMemory(blob.pbData, blob.cbData);
            LocalFree(blob.pbData);
        }
    }
    DATA_BLOB blob = {};
};

// The key object lives for the process; its handles are released when the program ends.
struct PasswordKeyHolder {
    PasswordKeyHolder() {
        if (!CryptAcquireContextW(&value.provider, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL, 0) &&
            !CryptAcquireContextW(&value.provider, nullptr, MS_DEF_PROV_W, PROV_RSA_FULL,
                                  CRYPT_NEWKEYSET)) {
            value.provider = 0;
            return;
        }
        HCRYPTHASH hash = 0;
        if (CryptCreateHash(value.provider, CALG_MD5, 0, 0, &hash)) {
            const char phrase[] = CORVANE_PASSWORD_PHRASE;
            if (CryptHashData(hash, reinterpret_cast<const BYTE*>(phrase), 10, 0) &&
                !CryptDeriveKey(value.provider, CALG_RC4, hash, CRYPT_EXPORTABLE, &value.key))
                value.key = 0;
            CryptDestroyHash(hash);
        }
    }
    ~PasswordKeyHolder() {
        if (value.key)
            CryptDestroyKey(value.key);
        if (value.provider)
            CryptReleaseContext(value.provider, 0);
    }
    LPasswordKey value;
};

bool ReadBinaryValue(HKEY root, const wchar_t* keyPath, const wchar_t* valueName, BYTE* out,
                     DWORD capacity, DWORD* size) {
    RegistryKey key;
    if (RegOpenKeyExW(root, keyPath, 0, KEY_QUERY_VALUE, key.Out()) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    *size = capacity;
    return RegQueryValueExW(key.Get(), valueName, nullptr, &type, out, size) == ERROR_SUCCESS &&
           type == REG_BINARY;
}

void Utf8BytesToText(const BYTE* bytes, size_t n, wchar_t* out) {
    char utf8[kPasswordBytes + 1];
    if (n > kPasswordBytes)
        n = kPasswordBytes;
    memcpy(utf8, bytes, n);
    utf8[n] = 0;
    Utf8ToWide(kPasswordChars, out, utf8);
    SecureZeroMemory(utf8, sizeof utf8);
}

bool DecryptLegacy(BYTE* bytes, DWORD n, wchar_t* out) {
    const LPasswordKey* key = GetPasswordKey();
    if (!key)
        return false;
    // Final = TRUE resets the stream cipher, so every value is decrypted from its start.
    DWORD length = n;
    if (!CryptDecrypt(key->key, 0, TRUE, 0, bytes, &length))
        return false;
    Utf8BytesToText(bytes, length, out);
    return true;
}

bool DecryptProtected(BYTE* bytes, DWORD n, wchar_t* out) {
    DATA_BLOB in = {n, bytes};
    LocalBlock plain;
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &plain.blob))
        return false;
    Utf8BytesToText(plain.blob.pbData, plain.blob.cbData, out);
    return true;
}

// Stores a password read in an older form protected. When the protection fails the older form
// stays where it is, so nothing is lost.
void MigrateSmtpPassword(HKEY root, const wchar_t* keyPath, const wchar_t* password) {
    StoreSmtpPassword(root, keyPath, password);
}

} // namespace

const LPasswordKey* GetPasswordKey() {
    static PasswordKeyHolder holder;
    return holder.value.key ? &holder.value : nullptr;
}

bool EncryptToRegistry(HKEY root, const wchar_t* keyPath, const wchar_t* valueName,
                       const wchar_t* password) {
    char utf8[kPasswordBytes + 1];
    size_t n = WideToUtf8(utf8, sizeof utf8, password ? password : L"");
    DATA_BLOB in = {static_cast<DWORD>(n), reinterpret_cast<BYTE*>(utf8)};
    LocalBlock protectedBlob;
    BOOL protectedOk = CryptProtectData(&in, L"", nullptr, nullptr, nullptr,
                                        CRYPTPROTECT_LOCAL_MACHINE | CRYPTPROTECT_UI_FORBIDDEN,
                                        &protectedBlob.blob);
    SecureZeroMemory(utf8, sizeof utf8);
    if (!protectedOk)
        return false;
    RegistryKey key;
    if (RegCreateKeyExW(root, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.Out(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    return RegSetValueExW(key.Get(), valueName, 0, REG_BINARY, protectedBlob.blob.pbData,
                          protectedBlob.blob.cbData) == ERROR_SUCCESS;
}

LStoredPasswordForm DecryptFromRegistry(HKEY root, const wchar_t* keyPath, const wchar_t* valueName,
                                        wchar_t* out) {
    out[0] = 0;
    BYTE bytes[4096];
    DWORD n = 0;
    LStoredPasswordForm form = LStoredPasswordForm::None;
    if (ReadBinaryValue(root, keyPath, valueName, bytes, sizeof bytes, &n)) {
        bool looksProtected = HasProtectionHeader(bytes, n);
        if (looksProtected && DecryptProtected(bytes, n, out))
            form = LStoredPasswordForm::Protected;
        else if (!looksProtected && DecryptLegacy(bytes, n, out))
            form = LStoredPasswordForm::Legacy;
        else
            out[0] = 0;
    }
    SecureZeroMemory(bytes, sizeof bytes);
    return form;
}

bool StoreSmtpPassword(HKEY root, const wchar_t* keyPath, const wchar_t* password) {
    if (!EncryptToRegistry(root, keyPath, kProtectedSmtpPasswordValue, password))
        return false;
    RegistryKey key;
    if (RegOpenKeyExW(root, keyPath, 0, KEY_SET_VALUE, key.Out()) == ERROR_SUCCESS)
        RegDeleteValueW(key.Get(), kSmtpPasswordValue);
    return true;
}

bool LoadSmtpPasswordFrom(HKEY root, const wchar_t* keyPath, wchar_t* out) {
    LStoredPasswordForm form = DecryptFromRegistry(root, keyPath, kProtectedSmtpPasswordValue, out);
    if (form == LStoredPasswordForm::Protected)
        return true;
    if (form == LStoredPasswordForm::Legacy) {
        MigrateSmtpPassword(root, keyPath, out);
        return true;
    }
    if (ReadRegistryString(root, keyPath, kSmtpPasswordValue, L"", out) && out[0])
        MigrateSmtpPassword(root, keyPath, out);
    return false;
}

