// The stored password form and both PBKDF2 engines against RFC 7914's test vectors.

#include "quarn/base/LString.h"
#include "quarn/net/ssl/LOpenSslBinding.h"
#include "quarn/web/WebPasswordHash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

namespace {

struct Pbkdf2Vector {
    const char* password;
    const char* salt;
    int iterations;
    const char* hex; // 64 bytes
};

// RFC 7914, section 11: PBKDF2-HMAC-SHA256.
const Pbkdf2Vector kVectors[] = {
    {"passwd", "salt", 1,
     "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d"
     "77ef317c71b845b1e30bd509112041d3a19783"},
    {"Password", "NaCl", 80000,
     "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51"
     "c9b3176a272bdebba1d078478f62b397f33c8d"},
};

std::string Hex(const uint8_t* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string Derive(Pbkdf2Engine engine, const Pbkdf2Vector& v, bool* ok) {
    uint8_t key[64];
    *ok = DerivePbkdf2Sha256(engine, v.password, strlen(v.password),
                             reinterpret_cast<const uint8_t*>(v.salt), strlen(v.salt), v.iterations,
                             key, sizeof key);
    return Hex(key, sizeof key);
}

std::string Narrow(const LString& text) {
    std::string out;
    for (const wchar_t* p = text.Text(); *p; ++p)
        out += static_cast<char>(*p);
    return out;
}

} // namespace

TEST(WebPasswordHash, PlatformEngineMatchesRfc7914) {
    for (const Pbkdf2Vector& v : kVectors) {
        bool ok = false;
        EXPECT_EQ(Derive(Pbkdf2Engine::Platform, v, &ok), v.hex) << v.password;
        EXPECT_TRUE(ok);
    }
}

TEST(WebPasswordHash, LibCryptoEngineMatchesRfc7914) {
    if (!GetOpenSslBinding())
        GTEST_SKIP() << "the OpenSSL DLLs are not beside the tests";
    for (const Pbkdf2Vector& v : kVectors) {
        bool ok = false;
        EXPECT_EQ(Derive(Pbkdf2Engine::LibCrypto, v, &ok), v.hex) << v.password;
        EXPECT_TRUE(ok);
    }
}

TEST(WebPasswordHash, StoredFormCarriesSchemeIterationsSaltAndKey) {
    LString stored;
    ASSERT_TRUE(MakeStoredPassword(L"secret1", stored));
    std::regex form(R"(\$pbkdf2-sha256\$100000\$[A-Za-z0-9+/]{22}==\$[A-Za-z0-9+/]{43}=)");
    EXPECT_TRUE(std::regex_match(Narrow(stored), form)) << Narrow(stored);
    EXPECT_TRUE(IsStoredPasswordHash(stored.Text()));
    EXPECT_TRUE(StoredPasswordMatches(stored.Text(), L"secret1"));
    EXPECT_FALSE(StoredPasswordMatches(stored.Text(), L"secret2"));
    EXPECT_FALSE(StoredPasswordMatches(stored.Text(), L""));
    LString again;
    ASSERT_TRUE(MakeStoredPassword(L"secret1", again));
    EXPECT_STRNE(stored.Text(), again.Text()) << "every hash has its own salt";
}

TEST(WebPasswordHash, OtherValuesArePlainPasswordsAndEmptyNeverMatches) {
    EXPECT_FALSE(IsStoredPasswordHash(L"letmein"));
    EXPECT_TRUE(StoredPasswordMatches(L"letmein", L"letmein"));
    EXPECT_FALSE(StoredPasswordMatches(L"letmein", L"LetMeIn"));
    EXPECT_FALSE(StoredPasswordMatches(L"", L""));
    // Broken hashes are plain values, never a crash or an open door.
    for (const wchar_t* broken :
         {L"$pbkdf2-sha256$$c2FsdA==$a2V5", L"$pbkdf2-sha256$0$c2FsdA==$a2V5",
          L"$pbkdf2-sha256$10$!!$a2V5", L"$pbkdf2-sha256$10$c2FsdA=="}) {
        EXPECT_FALSE(IsStoredPasswordHash(broken));
        EXPECT_FALSE(StoredPasswordMatches(broken, L"key"));
    }
}

TEST(WebPasswordHash, AHashWithAnotherIterationCountStaysReadable) {
    // "passwd" with salt "salt" and one iteration, the first 32 bytes of the first vector.
    const wchar_t stored[] =
        L"$pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=";
    EXPECT_TRUE(StoredPasswordMatches(stored, L"passwd"));
    EXPECT_FALSE(StoredPasswordMatches(stored, L"passwe"));
}
