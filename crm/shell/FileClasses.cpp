#include "crm/shell/FileClasses.h"

#include "quarn/settings/Registry.h"

#include <wchar.h>

#include <vector>

namespace {

constexpr wchar_t kClassesPrefix[] = L"Software\\Classes\\";
constexpr wchar_t kUserChoiceFormat[] =
    L"software\\microsoft\\windows\\currentversion\\explorer\\fileexts\\.%ls\\userchoice";

// A text value of any length; empty when missing or not text.
std::wstring ReadText(HKEY root, const std::wstring& path, const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    std::wstring text;
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && bytes > 0) {
        std::vector<wchar_t> value(bytes / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()),
                             &bytes) == ERROR_SUCCESS)
            text = value.data();
    }
    RegCloseKey(key);
    return text;
}

std::wstring ExtensionKeyPath(const wchar_t* extension) {
    return std::wstring(kClassesPrefix) + L"." + extension;
}

} // namespace

std::wstring ClassKeyPath(const std::wstring& fileClass, const wchar_t* tail) {
    std::wstring path = kClassesPrefix + fileClass;
    if (tail && *tail)
        path += std::wstring(L"\\") + tail;
    return path;
}

std::wstring ReadDefaultValue(HKEY root, const std::wstring& path) {
    return ReadText(root, path, nullptr);
}

bool WriteDefaultValue(HKEY root, const std::wstring& path, const std::wstring& text) {
    return WriteRegistryString(root, path.c_str(), nullptr, text.c_str()) == ERROR_SUCCESS;
}

void ClearDefaultValue(HKEY root, const std::wstring& path) {
    if (KeyExists(root, path))
        WriteDefaultValue(root, path, L"");
}

bool HasDefaultValue(HKEY root, const std::wstring& path) {
    return !ReadDefaultValue(root, path).empty();
}

bool HasDefaultValueInEither(const std::wstring& path) {
    return HasDefaultValue(HKEY_CURRENT_USER, path) || HasDefaultValue(HKEY_LOCAL_MACHINE, path);
}

bool KeyExists(HKEY root, const std::wstring& path) {
    return RegistryKeyExists(root, path.c_str());
}

bool KeyExistsInEither(const std::wstring& path) {
    return KeyExists(HKEY_CURRENT_USER, path) || KeyExists(HKEY_LOCAL_MACHINE, path);
}

bool HasSubKeys(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, &key) !=
        ERROR_SUCCESS)
        return false;
    DWORD subKeys = 0;
    LONG error = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return error == ERROR_SUCCESS && subKeys > 0;
}

void DeleteKeyTree(HKEY root, const std::wstring& path) {
    DeleteRegistryTree(path.c_str(), root);
}

std::wstring FindExtensionClass(const wchar_t* extension, bool create) {
    std::wstring extensionKey = ExtensionKeyPath(extension);
    std::wstring fileClass = ReadDefaultValue(HKEY_CURRENT_USER, extensionKey);
    if (fileClass.empty())
        fileClass = ReadDefaultValue(HKEY_LOCAL_MACHINE, extensionKey);
    if (!fileClass.empty())
        return fileClass;

    wchar_t userChoice[512];
    swprintf(userChoice, 512, kUserChoiceFormat, extension);
    std::wstring chosen = ReadText(HKEY_CURRENT_USER, userChoice, L"Progid");
    if (!chosen.empty() && _wcsnicmp(chosen.c_str(), L"Applications\\", 13) != 0 &&
        KeyExistsInEither(ClassKeyPath(chosen)))
        return chosen;

    fileClass = std::wstring(extension) + L"file";
    if (create)
        WriteDefaultValue(HKEY_CURRENT_USER, extensionKey, fileClass);
    return fileClass;
}
