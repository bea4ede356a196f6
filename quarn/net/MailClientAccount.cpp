#include "quarn/net/MailClientAccount.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/LPaths.h"
#include "quarn/files/SpecialFolders.h"
#include "quarn/xml/XmlFileLoad.h"

#include <shlobj.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

constexpr size_t kValueSize = 260;

wchar_t g_roaming[MAX_PATH] = {};
wchar_t g_local[MAX_PATH] = {};

bool RoamingFolder(wchar_t* out) {
    if (g_roaming[0]) {
        CopyStringW(g_roaming, out, MAX_PATH);
        return true;
    }
    return GetAppDataFolder(out);
}

bool LocalFolder(wchar_t* out) {
    if (g_local[0]) {
        CopyStringW(g_local, out, MAX_PATH);
        return true;
    }
    return SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, out));
}

// A string value of at most 259 characters; false when it is missing or longer.
bool ReadRegistryText(HKEY root, const wchar_t* path, const wchar_t* name, wchar_t* out) {
    out[0] = 0;
    DWORD bytes = kValueSize * sizeof(wchar_t);
    if (RegGetValueW(root, path, name, RRF_RT_REG_SZ, nullptr, out,
                     &bytes) != ERROR_SUCCESS) {
        out[0] = 0;
        return false;
    }
    return true;
}

bool ReadIniText(const wchar_t* file, const wchar_t* section, const wchar_t* key, wchar_t* out) {
    out[0] = 0;
    GetPrivateProfileStringW(section, key, L"", out, kValueSize, file);
    return out[0] != 0;
}

bool ReadWindowsMail(wchar_t* server, wchar_t* address) {
    wchar_t account[kValueSize], local[MAX_PATH];
    if (!ReadRegistryText(HKEY_CURRENT_USER, L"software\\microsoft\\iam", L"Default Mail Account",
                          account) ||
        !LocalFolder(local))
        return false;
    wchar_t path[MAX_PATH * 2];
    FormatStringW(path, MAX_PATH * 2, L"%s/microsoft/windows mail/local folders/%s", local,
                  account);
    LString error;
    LXmlNode document;
    if (!LoadXmlFileChecked(error, document, path))
        return false;
    // The root element: the first past the declaration, comments and document type.
    LXmlNode* root = document.firstChild;
    while (root && (!root->IsElement() || root->name.Text()[0] == L'?' ||
                    root->name.Text()[0] == L'!'))
        root = root->next;
    LXmlNode* serverNode = root ? root->FindChild(L"SMTP_Server") : nullptr;
    LXmlNode* addressNode = root ? root->FindChild(L"SMTP_Email_Address") : nullptr;
    if (!serverNode || !addressNode)
        return false;
    CopyStringW(serverNode->GetText(), server, kValueSize);
    CopyStringW(addressNode->GetText(), address, kValueSize);
    return true;
}

bool ReadOutlookExpress(wchar_t* server, wchar_t* address) {
    wchar_t account[kValueSize];
    if (!ReadRegistryText(HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Account Manager",
                          L"Default Mail Account", account))
        return false;
    wchar_t key[MAX_PATH * 2];
    FormatStringW(key, MAX_PATH * 2, L"Software\\Microsoft\\Internet Account Manager\\Accounts\\%s",
                  account);
    if (!ReadRegistryText(HKEY_CURRENT_USER, key, L"SMTP Server", server))
        return false;
    ReadRegistryText(HKEY_CURRENT_USER, key, L"SMTP Email Address", address);
    return true;
}

bool ReadOutlook(wchar_t* server, wchar_t* address) {
    constexpr wchar_t kProfiles[] =
        L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows Messaging Subsystem\\Profiles";
    wchar_t profile[kValueSize];
    if (!ReadRegistryText(HKEY_CURRENT_USER, kProfiles, L"DefaultProfile", profile))
        return false;
    wchar_t profileKey[MAX_PATH * 2];
    FormatStringW(profileKey, MAX_PATH * 2, L"%s\\%s", kProfiles, profile);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, profileKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    bool found = false;
    wchar_t subkey[kValueSize];
    uint32_t number = 0;
    for (DWORD i = 0; !found; ++i) {
        DWORD length = kValueSize;
        if (RegEnumKeyExW(key, i, subkey, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        BYTE list[512];
        DWORD bytes = sizeof list;
        if (RegGetValueW(key, subkey, L"{ED475418-B0D6-11D2-8C3B-00104B2A6676}", RRF_RT_REG_BINARY,
                         nullptr, list, &bytes) == ERROR_SUCCESS &&
            bytes > 3) {
            memcpy(&number, list, sizeof number);
            found = true;
        }
    }
    RegCloseKey(key);
    if (!found)
        return false;
    wchar_t accountKey[MAX_PATH * 3];
    FormatStringW(accountKey, MAX_PATH * 3, L"%s\\%s\\%08d", profileKey, subkey, int(number));
    if (!ReadRegistryText(HKEY_CURRENT_USER, accountKey, L"SMTP Server", server))
        return false;
    ReadRegistryText(HKEY_CURRENT_USER, accountKey, L"Email", address);
    return true;
}

// The profile folder named by profiles.ini: the first section with "Default" set and a
// "Path", else the first with a "Path".
bool FindThunderbirdProfile(const wchar_t* folder, wchar_t* profilePath) {
    wchar_t ini[MAX_PATH];
    JoinFolderName(ini, folder, L"profiles.ini");
    wchar_t names[8192] = {};
    if (!GetPrivateProfileSectionNamesW(names, 8192, ini))
        return false;
    wchar_t firstPath[kValueSize] = {};
    for (const wchar_t* name = names; *name; name += wcslen(name) + 1) {
        wchar_t path[kValueSize];
        if (!ReadIniText(ini, name, L"Path", path))
            continue;
        if (GetPrivateProfileIntW(name, L"Default", 0, ini) != 0) {
            CopyStringW(path, profilePath, kValueSize);
            return true;
        }
        if (!firstPath[0])
            CopyStringW(path, firstPath, kValueSize);
    }
    CopyStringW(firstPath, profilePath, kValueSize);
    return firstPath[0] != 0;
}

void Preference(const wchar_t* prefs, const std::string& key, wchar_t* out) {
    LString value;
    ReadThunderbirdPreference(prefs, key.c_str(), value);
    CopyStringW(value.Text(), out, kValueSize);
}

std::string Narrow(const wchar_t* text) {
    LByteBuffer utf8;
    utf8.AppendFormat("%S", text);
    return utf8.Text();
}

// The first of a comma-separated list's items for which found(item) is true.
template <class Found> bool ForEachListed(const wchar_t* list, Found found) {
    std::wstring items(list);
    size_t start = 0;
    while (start <= items.size()) {
        size_t end = items.find(L',', start);
        if (end == std::wstring::npos)
            end = items.size();
        std::wstring item = items.substr(start, end - start);
        while (!item.empty() && item.front() == L' ')
            item.erase(0, 1);
        while (!item.empty() && item.back() == L' ')
            item.pop_back();
        if (!item.empty() && found(item.c_str()))
            return true;
        start = end + 1;
    }
    return false;
}

bool ReadThunderbird(wchar_t* server, wchar_t* address) {
    wchar_t roaming[MAX_PATH], folder[MAX_PATH], profile[kValueSize];
    if (!RoamingFolder(roaming))
        return false;
    JoinFolderName(folder, roaming, L"Thunderbird");
    if (!FindThunderbirdProfile(folder, profile))
        return false;
    wchar_t prefs[MAX_PATH * 2];
    FormatStringW(prefs, MAX_PATH * 2, L"%s\\%s\\prefs.js", folder, profile);
    wchar_t serverKey[kValueSize];
    Preference(prefs, "mail.smtp.defaultserver", serverKey);
    if (serverKey[0])
        Preference(prefs, "mail.smtpserver." + Narrow(serverKey) + ".hostname", server);
    wchar_t accounts[kValueSize];
    Preference(prefs, "mail.accountmanager.defaultaccount", accounts);
    ForEachListed(accounts, [&](const wchar_t* account) {
        wchar_t identities[kValueSize];
        Preference(prefs, "mail.account." + Narrow(account) + ".identities", identities);
        return ForEachListed(identities, [&](const wchar_t* identity) {
            Preference(prefs, "mail.identity." + Narrow(identity) + ".useremail", address);
            return address[0] != 0;
        });
    });
    return server[0] != 0;
}

bool ReadEudora(wchar_t* server, wchar_t* address) {
    wchar_t folder[kValueSize];
    if (!ReadRegistryText(HKEY_LOCAL_MACHINE,
                          L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Eudora.exe",
                          L"Path", folder))
        return false;
    wchar_t deudora[MAX_PATH], settings[MAX_PATH];
    JoinFolderName(deudora, folder, L"deudora.ini");
    if (GetPrivateProfileIntW(L"Settings", L"UseAppData", 0, deudora) != 0) {
        wchar_t roaming[MAX_PATH];
        if (!RoamingFolder(roaming))
            return false;
        FormatStringW(settings, MAX_PATH, L"%s\\Qualcomm\\Eudora\\eudora.ini", roaming);
    } else {
        wchar_t dataFolder[kValueSize];
        if (!ReadIniText(deudora, L"Settings", L"DataFolder", dataFolder))
            return false;
        JoinFolderName(settings, dataFolder, L"eudora.ini");
    }
    if (!ReadIniText(settings, L"Settings", L"SMTPServer", server))
        return false;
    ReadIniText(settings, L"Settings", L"ReturnAddress", address);
    return true;
}

struct MailClientReader {
    const wchar_t* name;
    bool (*read)(wchar_t* server, wchar_t* address);
};

constexpr MailClientReader kReaders[] = {
    {L"Windows Mail", ReadWindowsMail},         {L"Outlook Express", ReadOutlookExpress},
    {L"Microsoft Outlook", ReadOutlook},        {L"Mozilla Thunderbird", ReadThunderbird},
    {L"Eudora", ReadEudora},
};

} // namespace

void SetMailClientDataFolders(const wchar_t* roaming, const wchar_t* local) {
    CopyStringW(roaming ? roaming : L"", g_roaming, MAX_PATH);
    CopyStringW(local ? local : L"", g_local, MAX_PATH);
}

void ReadThunderbirdPreference(const wchar_t* prefsPath, const char* key, LString& out) {
    out.Assign(L"");
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int waited = 0;; waited += 50) {
        file = CreateFileW(prefsPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || waited >= 1000 ||
            GetLastError() != ERROR_SHARING_VIOLATION)
            break;
        Sleep(50);
    }
    if (file == INVALID_HANDLE_VALUE)
        return;
    LByteBuffer bytes;
    bool read = ReadWholeFile(file, bytes);
    CloseHandle(file);
    if (!read)
        return;
    size_t keyLength = strlen(key);
    const char* text = bytes.Text();
    const char* end = text + bytes.Length();
    for (const char* line = text; line < end;) {
        const char* lineEnd = static_cast<const char*>(memchr(line, '\n', size_t(end - line)));
        if (!lineEnd)
            lineEnd = end;
        const char* p = line;
        while (p < lineEnd && static_cast<unsigned char>(*p) <= 32)
            ++p;
        const char* quote = static_cast<const char*>(memchr(p, '"', size_t(lineEnd - p)));
        if (quote && size_t(lineEnd - quote - 1) >= keyLength &&
            memcmp(quote + 1, key, keyLength) == 0) {
            const char* value = quote + 1 + keyLength;
            while (value < lineEnd && (*value == ' ' || *value == '"' || *value == ','))
                ++value;
            const char* valueEnd = value;
            while (valueEnd < lineEnd && *valueEnd != '"')
                ++valueEnd;
            out.AssignUtf8(value, size_t(valueEnd - value));
            return;
        }
        line = lineEnd + 1;
    }
}

bool GetDefaultMailClientAccount(wchar_t* server, wchar_t* address) {
    server[0] = 0;
    address[0] = 0;
    wchar_t client[kValueSize];
    if (!ReadRegistryText(HKEY_CURRENT_USER, L"software\\clients\\mail", nullptr, client) &&
        !ReadRegistryText(HKEY_LOCAL_MACHINE, L"software\\clients\\mail", nullptr, client))
        return false;
    for (const MailClientReader& reader : kReaders) {
        if (_wcsicmp(client, reader.name) == 0)
            return reader.read(server, address);
    }
    return false;
}
