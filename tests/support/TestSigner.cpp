#include "TestSigner.h"

#include "TempFolder.h"
#include "UnixTool.h"

#include <windows.h>

#include <cctype>
#include <fstream>

bool TestSigner::Make(const std::wstring& folder, const std::string& commonName) {
    std::string base = UnixPath(folder);
    std::string stem = base + "/" + commonName;
    for (char& c : stem)
        if (c == ' ')
            c = '_';
    m_key = stem + ".key";
    m_certificate = stem + ".pem";
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 3 -subj " +
                       ShellQuote("/CN=" + commonName) +
                       " -addext extendedKeyUsage=codeSigning -keyout " + ShellQuote(m_key) +
                       " -out " + ShellQuote(m_certificate);
    if (RunUnixShell(make) != 0)
        return false;
    std::string output;
    if (RunUnixShell("openssl x509 -noout -fingerprint -sha1 -in " + ShellQuote(m_certificate),
                     &output) != 0)
        return false;
    m_thumbprint.clear();
    for (size_t i = output.find('=') + 1; i < output.size(); ++i)
        if (isxdigit(static_cast<unsigned char>(output[i])))
            m_thumbprint += wchar_t(toupper(static_cast<unsigned char>(output[i])));
    return m_thumbprint.size() == 40;
}

bool TestSigner::Sign(const std::wstring& program, const std::wstring& signedCopy) const {
    DeleteFileW(signedCopy.c_str());
    std::string sign = "osslsigncode sign -certs " + ShellQuote(m_certificate) + " -key " +
                       ShellQuote(m_key) + " -n Component -in " + ShellQuote(UnixPath(program)) +
                       " -out " + ShellQuote(UnixPath(signedCopy));
    return RunUnixShell(sign) == 0;
}

bool WriteTamperedCopy(const std::wstring& source, const std::wstring& copy) {
    std::string bytes = ReadWholeFile(source);
    // Past the headers: the first bytes of the code, which the signature covers.
    if (bytes.size() < 0x500)
        return false;
    bytes[0x480] = char(bytes[0x480] ^ 0x5a);
    std::ofstream out(copy.c_str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}
