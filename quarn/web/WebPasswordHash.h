#pragma once
// The stored form of a web account's password: PBKDF2 (RFC 8018) over HMAC-SHA-256 with a
// 16-byte salt from the platform's strong random source and a 32-byte key, written
// "$pbkdf2-sha256$<iterations>$<salt in base64>$<key in base64>". The key comes from libcrypto
// when the OpenSSL DLLs can be loaded and from the platform's BCryptDeriveKeyPBKDF2 otherwise;
// both compute the same function, so web logon never depends on the optional download.

#include <cstddef>
#include <cstdint>

class LString;

inline constexpr wchar_t kPasswordHashScheme[] = L"pbkdf2-sha256";
inline constexpr int kPasswordHashIterations = 100000;
inline constexpr size_t kPasswordSaltBytes = 16;
inline constexpr size_t kPasswordKeyBytes = 32;

enum class Pbkdf2Engine {
    Automatic, // libcrypto when it loads, else the platform
    LibCrypto,
    Platform,
};

// False when the chosen engine cannot compute it.
bool DerivePbkdf2Sha256(Pbkdf2Engine engine, const char* password, size_t passwordLength,
                        const uint8_t* salt, size_t saltLength, int iterations, uint8_t* out,
                        size_t outLength);

// The stored form of a password (UTF-8 bytes of the text); false when no salt or key could be
// made.
bool MakeStoredPassword(const wchar_t* password, LString& out);
// The value has the stored form (any iteration count).
bool IsStoredPasswordHash(const wchar_t* stored);
// An entered password against a stored value: the hashed form is derived again with its own
// salt and iteration count; any other value is a plain password compared exactly. An empty
// entry never matches.
bool StoredPasswordMatches(const wchar_t* stored, const wchar_t* entered);

// Standard base64 without line breaks; false on a character outside the alphabet or a bad
// length. out holds at least capacity bytes; *length receives the count.
bool DecodeBase64(const char* text, uint8_t* out, size_t capacity, size_t* length);
