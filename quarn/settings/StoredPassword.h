#pragma once
// The SMTP password of the e-mail settings, kept in the registry as the REG_BINARY value
// "_SMTPPassword" of the section "Email" (per user or machine-wide). The value holds the
// password in UTF-8 (at most 259 bytes) protected by the platform's data protection with
// machine scope, so that the service and a copy of the settings into the machine's hive can
// read it. Older installations kept it RC4-encrypted under a key derived from a pass phrase
// built into the program, or as the plain REG_SZ "SMTPPassword"; both are still read, and a
// password found in either form is stored again protected and the older form removed. The
// password is never logged.

#include "quarn/settings/Settings.h"

#include <windows.h>
#include <wincrypt.h>

extern const wchar_t kSmtpPasswordValue[];          // "SMTPPassword"
extern const wchar_t kProtectedSmtpPasswordValue[]; // "_SMTPPassword"

// The key of the older RC4 form: {provider, key}, made once per process.
struct LPasswordKey {
    HCRYPTPROV provider = 0;
    HCRYPTKEY key = 0;
};
// The key object, created on first use; null when the provider or the key cannot be obtained.
const LPasswordKey* GetPasswordKey();

// What DecryptFromRegistry found.
enum class LStoredPasswordForm {
    None,      // no value, or one that could not be decrypted
    Protected, // the platform's data protection
    Legacy     // the older RC4 form
};

// Protects the password (UTF-8, cut to 259 bytes on a character boundary) and writes it as a
// REG_BINARY value, creating the key when missing; true when written.
bool EncryptToRegistry(HKEY root, const wchar_t* keyPath, const wchar_t* valueName,
                       const wchar_t* password);
// Reads a REG_BINARY value in either form into out (260 characters; the UTF-8 cut to 259
// bytes). out is empty unless a password was read.
LStoredPasswordForm DecryptFromRegistry(HKEY root, const wchar_t* keyPath, const wchar_t* valueName,
                                        wchar_t* out);

// Writes the protected value and removes the plain one; true when written. When the
// protection fails nothing is stored and false is returned.
bool StoreSmtpPassword(HKEY root, const wchar_t* keyPath, const wchar_t* password);
// The password under root\keyPath into out (260): the protected value, else the older RC4
// value, else the plain value (empty when absent). A password in an older form is stored
// again protected. True when it came from the binary value (either form).
bool LoadSmtpPasswordFrom(HKEY root, const wchar_t* keyPath, wchar_t* out);


