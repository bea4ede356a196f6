#include "quarn/settings/Registry.h"

#include "quarn/base/LStringList.h"
#include "quarn/base/TextConvert.h"

#include <cwchar>

namespace {

constexpr DWORD kTextChars = 260;

// The protected twin of a value: "_" and its name.
void FormatTwinName(wchar_t* out, const wchar_t* name) {
    FormatStringW(out, kTextChars, L"_%s", name);
}

// A REG_SZ value that fits in 259 characters into out; false otherwise.
bool QueryText(HKEY key, const wchar_t* name, wchar_t* out) {
    wchar_t value[kTextChars];
    DWORD type = 0;
    DWORD bytes = sizeof value;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes) !=
        ERROR_SUCCESS)
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    size_t chars = bytes / sizeof(wchar_t);
    if (chars > 0 && value[chars - 1] == 0)
        --chars;
    if (chars >= kTextChars)
        return false; // 260 characters without a terminator do not fit
    value[chars] = 0;
    CopyStringW(value, out, kTextChars);
    return true;
}

} // namespace

LONG WriteRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* name,
                         const wchar_t* text) {
    HKEY key = nullptr;
    LONG error =
        RegCreateKeyExW(root, subKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (error != ERROR_SUCCESS)
        return error;
    const wchar_t* value = text ? text : L"";
    error = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                           static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    LONG closed = RegCloseKey(key);
    return error != ERROR_SUCCESS ? error : closed;
}

bool ReadRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* name,
                        const wchar_t* defaultValue, wchar_t* out) {
    HKEY key = nullptr;
    bool read = false;
    if (RegOpenKeyExW(root, subKey, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        read = QueryText(key, name, out);
        RegCloseKey(key);
    }
    if (!read)
        CopyStringW(defaultValue, out, kTextChars);
    return read;
}

bool RegistryKeyExists(HKEY root, const wchar_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

LONG DeleteRegistryValue(HKEY root, const wchar_t* path, const wchar_t* name) {
    HKEY key = nullptr;
    LONG error = RegOpenKeyExW(root, path, 0, KEY_SET_VALUE | KEY_QUERY_VALUE, &key);
    if (error != ERROR_SUCCESS)
        return error;
    error = RegDeleteValueW(key, name);
    if (error == ERROR_FILE_NOT_FOUND) {
        wchar_t twin[kTextChars];
        FormatTwinName(twin, name);
        error = RegDeleteValueW(key, twin);
    }
    RegCloseKey(key);
    return error;
}

LONG DeleteRegistryTree(const wchar_t* subKey, HKEY root) {
    if (!subKey || !subKey[0])
        return ERROR_SUCCESS;
    return RegDeleteTreeW(root, subKey);
}

bool ListRegistryValueNames(HKEY root, const wchar_t* path, LStringList* names) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    for (DWORD index = 0;; ++index) {
        wchar_t name[kTextChars];
        DWORD length = kTextChars;
        LONG error = RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (error == ERROR_MORE_DATA)
            continue;
        if (error != ERROR_SUCCESS)
            break;
        names->Add(name);
    }
    RegCloseKey(key);
    return true;
}
