#pragma once
// Signs copies of helper programs with a throw-away code-signing certificate made for the test
// (Debian's openssl and osslsigncode, run from Wine), so the signer check meets real
// Authenticode signatures.

#include <string>

class TestSigner {
public:
    // A self-signed certificate for the common name, its key in the folder. False when the
    // tools are missing or failed.
    bool Make(const std::wstring& folder, const std::string& commonName);
    // Writes a signed copy of the program; false when signing failed.
    bool Sign(const std::wstring& program, const std::wstring& signedCopy) const;
    // The certificate's SHA-1 thumbprint in upper-case hex.
    const std::wstring& Thumbprint() const { return m_thumbprint; }

private:
    std::string m_key;
    std::string m_certificate;
    std::wstring m_thumbprint;
};

// A copy of the file with one byte of its code changed after signing.
bool WriteTamperedCopy(const std::wstring& source, const std::wstring& copy);
