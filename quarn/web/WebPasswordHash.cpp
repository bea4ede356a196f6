#include "quarn/web/WebPasswordHash.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/RandomText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/net/MimeWriter.h"
#include "quarn/net/ssl/LOpenSslBinding.h"

#include <windows.h>

#include <bcrypt.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// A hashed value is at most a few hundred bytes; a longer one is not ours.
constexpr size_t kMaxStoredLength = 400;
constexpr int kMaxIterations = 10000000;

bool DeriveWithPlatform(const char* password, size_t passwordLength, const uint8_t* salt,
                        size_t saltLength, int iterations, uint8_t* out, size_t outLength) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                    BCRYPT_ALG_HANDLE_HMAC_FLAG)))
        return false;
    NTSTATUS status =
        BCryptDeriveKeyPBKDF2(algorithm, reinterpret_cast<PUCHAR>(const_cast<char*>(password)),
                              ULONG(passwordLength), const_cast<PUCHAR>(salt), ULONG(saltLength),
                              ULONGLONG(iterations), out, ULONG(outLength), 0);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return BCRYPT_SUCCESS(status);
}

bool DeriveWithLibCrypto(const char* password, size_t passwordLength, const uint8_t* salt,
                         size_t saltLength, int iterations, uint8_t* out, size_t outLength) {
    LOpenSslBinding* binding = GetOpenSslBinding();
    return binding && binding->Pbkdf2HmacSha256(password, passwordLength, salt, saltLength,
                                                iterations, out, outLength);
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// The parts of a stored hash: iterations, salt and key. False when the value has another form.
struct StoredHash {
    int iterations = 0;
    uint8_t salt[64];
    size_t saltLength = 0;
    uint8_t key[64];
    size_t keyLength = 0;
};

bool ParseStoredHash(const wchar_t* stored, StoredHash& out) {
    if (!stored || wcslen(stored) > kMaxStoredLength)
        return false;
    char text[kMaxStoredLength + 1];
    WideToUtf8(text, sizeof text, stored);
    const char prefix[] = "$pbkdf2-sha256$";
    if (strncmp(text, prefix, sizeof prefix - 1) != 0)
        return false;
    char* p = text + sizeof prefix - 1;
    char* saltText = strchr(p, '$');
    if (!saltText || saltText == p)
        return false;
    *saltText++ = 0;
    for (const char* d = p; *d; ++d)
        if (*d < '0' || *d > '9')
            return false;
    if (strlen(p) > 8)
        return false;
    out.iterations = atoi(p);
    if (out.iterations < 1 || out.iterations > kMaxIterations)
        return false;
    char* keyText = strchr(saltText, '$');
    if (!keyText)
        return false;
    *keyText++ = 0;
    return DecodeBase64(saltText, out.salt, sizeof out.salt, &out.saltLength) &&
           out.saltLength > 0 && DecodeBase64(keyText, out.key, sizeof out.key, &out.keyLength) &&
           out.keyLength > 0;
}

bool SameBytes(const uint8_t* a, const uint8_t* b, size_t n) {
    uint8_t difference = 0;
    for (size_t i = 0; i < n; ++i)
        difference |= uint8_t(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

bool DerivePbkdf2Sha256(Pbkdf2Engine engine, const char* password, size_t passwordLength,
                        const uint8_t* salt, size_t saltLength, int iterations, uint8_t* out,
                        size_t outLength) {
    switch (engine) {
    case Pbkdf2Engine::LibCrypto:
        return DeriveWithLibCrypto(password, passwordLength, salt, saltLength, iterations, out,
                                   outLength);
    case Pbkdf2Engine::Platform:
        return DeriveWithPlatform(password, passwordLength, salt, saltLength, iterations, out,
                                  outLength);
    case Pbkdf2Engine::Automatic:
        break;
    }
    return DeriveWithLibCrypto(password, passwordLength, salt, saltLength, iterations, out,
                               outLength) ||
           DeriveWithPlatform(password, passwordLength, salt, saltLength, iterations, out,
                              outLength);
}

bool DecodeBase64(const char* text, uint8_t* out, size_t capacity, size_t* length) {
    *length = 0;
    size_t n = strlen(text);
    if (n % 4 != 0)
        return false;
    for (size_t i = 0; i < n; i += 4) {
        int v[4];
        int pad = 0;
        for (int j = 0; j < 4; ++j) {
            char c = text[i + j];
            if (c == '=' && i + 4 == n && j >= 2) {
                v[j] = 0;
                ++pad;
                continue;
            }
            if (pad)
                return false;
            v[j] = Base64Value(c);
            if (v[j] < 0)
                return false;
        }
        uint32_t block = uint32_t(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
        uint8_t bytes[3] = {uint8_t(block >> 16), uint8_t(block >> 8), uint8_t(block)};
        for (int j = 0; j < 3 - pad; ++j) {
            if (*length >= capacity)
                return false;
            out[(*length)++] = bytes[j];
        }
    }
    return true;
}

bool MakeStoredPassword(const wchar_t* password, LString& out) {
    out.Clear();
    uint8_t salt[kPasswordSaltBytes];
    if (!GetStrongRandomBytes(salt, sizeof salt))
        return false;
    LByteBuffer utf8;
    utf8.AppendWideAsUtf8(password ? password : L"");
    uint8_t key[kPasswordKeyBytes];
    if (!DerivePbkdf2Sha256(Pbkdf2Engine::Automatic, utf8.Text(), utf8.Length(), salt, sizeof salt,
                            kPasswordHashIterations, key, sizeof key))
        return false;
    LByteBuffer saltText;
    Base64Encode(salt, sizeof salt, saltText);
    LByteBuffer keyText;
    Base64Encode(key, sizeof key, keyText);
    LByteBuffer text;
    text.AppendFormat("$%S$%d$%s$%s", kPasswordHashScheme, kPasswordHashIterations, saltText.Text(),
                      keyText.Text());
    out.AssignUtf8(text.Text());
    return true;
}

bool IsStoredPasswordHash(const wchar_t* stored) {
    StoredHash hash;
    return ParseStoredHash(stored, hash);
}

bool StoredPasswordMatches(const wchar_t* stored, const wchar_t* entered) {
    if (!entered || !*entered || !stored)
        return false;
    StoredHash hash;
    if (!ParseStoredHash(stored, hash))
        return wcscmp(stored, entered) == 0;
    LByteBuffer utf8;
    utf8.AppendWideAsUtf8(entered);
    uint8_t key[64];
    if (!DerivePbkdf2Sha256(Pbkdf2Engine::Automatic, utf8.Text(), utf8.Length(), hash.salt,
                            hash.saltLength, hash.iterations, key, hash.keyLength))
        return false;
    return SameBytes(key, hash.key, hash.keyLength);
}
