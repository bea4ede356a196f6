#include "quarn/settings/Settings.h"

#include "quarn/settings/StoredPassword.h"

#include "quarn/base/IntText.h"
#include "quarn/base/NumberText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/settings/Registry.h"
#include "quarn/system/SharedAccess.h"

const wchar_t kSettingsProductKey[] = L"Software\\Vantor Software\\Corvane";

namespace {

int ReadSettingText(HKEY root, const wchar_t* section, const wchar_t* name,
                    const wchar_t* defaultValue, wchar_t* out) {
    wchar_t path[kSettingTextSize];
    FormatSettingsKeyPath(path, section);
    ReadRegistryString(root, path, name, defaultValue, out);
    return static_cast<int>(wcslen(out));
}

LONG WriteSettingText(HKEY root, const wchar_t* section, const wchar_t* name, const wchar_t* text) {
    wchar_t path[kSettingTextSize];
    FormatSettingsKeyPath(path, section);
    return WriteRegistryString(root, path, name, text);
}

LONG DeleteSettingValue(HKEY root, const wchar_t* section, const wchar_t* name) {
    wchar_t path[kSettingTextSize];
    FormatSettingsKeyPath(path, section);
    return DeleteRegistryValue(root, path, name);
}

// The value's text, or false when it is missing or empty.
bool ReadNonEmpty(HKEY root, const wchar_t* section, const wchar_t* name, wchar_t* out) {
    return ReadSettingText(root, section, name, L"", out) > 0;
}

int ReadInt(HKEY root, const wchar_t* section, const wchar_t* name, int defaultValue) {
    wchar_t text[kSettingTextSize];
    return ReadNonEmpty(root, section, name, text) ? ParseLeadingInt(text) : defaultValue;
}

LONG WriteInt(HKEY root, const wchar_t* section, const wchar_t* name, int n) {
    wchar_t text[16];
    FormatStringW(text, 16, L"%d", n);
    return WriteSettingText(root, section, name, text);
}

bool ReadBool(HKEY root, const wchar_t* section, const wchar_t* name, bool defaultValue) {
    wchar_t text[kSettingTextSize];
    return ReadNonEmpty(root, section, name, text) ? text[0] != L'0' : defaultValue;
}

LONG WriteBool(HKEY root, const wchar_t* section, const wchar_t* name, bool flag) {
    return WriteSettingText(root, section, name, flag ? L"1" : L"0");
}

enum class UserSpecific { Unknown, No, Yes };
UserSpecific g_userSpecific = UserSpecific::Unknown;

} // namespace

void FormatSettingsKeyPath(wchar_t* out, const wchar_t* section) {
    FormatStringW(out, kSettingTextSize, L"%s\\%s", kSettingsProductKey, section);
}

int ReadMachineSetting(const wchar_t* section, const wchar_t* name, const wchar_t* defaultValue,
                       wchar_t* out) {
    return ReadSettingText(HKEY_LOCAL_MACHINE, section, name, defaultValue, out);
}

int ReadUserSetting(const wchar_t* section, const wchar_t* name, const wchar_t* defaultValue,
                    wchar_t* out) {
    return ReadSettingText(HKEY_CURRENT_USER, section, name, defaultValue, out);
}

LONG WriteMachineSetting(const wchar_t* section, const wchar_t* name, const wchar_t* text) {
    return WriteSettingText(HKEY_LOCAL_MACHINE, section, name, text);
}

LONG WriteUserSetting(const wchar_t* section, const wchar_t* name, const wchar_t* text) {
    return WriteSettingText(HKEY_CURRENT_USER, section, name, text);
}

LONG DeleteMachineSetting(const wchar_t* section, const wchar_t* name) {
    return DeleteSettingValue(HKEY_LOCAL_MACHINE, section, name);
}

LONG DeleteUserSetting(const wchar_t* section, const wchar_t* name) {
    return DeleteSettingValue(HKEY_CURRENT_USER, section, name);
}

LONG DeleteUserSettingsSection(const wchar_t* section) {
    if (!section || !section[0])
        return ERROR_INVALID_PARAMETER;
    wchar_t path[kSettingTextSize];
    FormatSettingsKeyPath(path, section);
    LONG result = DeleteRegistryTree(path, HKEY_CURRENT_USER);
    return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

bool ListSettingNames(HKEY root, const wchar_t* section, LStringList* names) {
    wchar_t path[kSettingTextSize];
    FormatSettingsKeyPath(path, section);
    return ListRegistryValueNames(root, path, names);
}

int ReadMachineSettingInt(const wchar_t* section, const wchar_t* name, int defaultValue) {
    return ReadInt(HKEY_LOCAL_MACHINE, section, name, defaultValue);
}

int ReadUserSettingInt(const wchar_t* section, const wchar_t* name, int defaultValue) {
    return ReadInt(HKEY_CURRENT_USER, section, name, defaultValue);
}

LONG WriteMachineSettingInt(const wchar_t* section, const wchar_t* name, int n) {
    return WriteInt(HKEY_LOCAL_MACHINE, section, name, n);
}

LONG WriteUserSettingInt(const wchar_t* section, const wchar_t* name, int n) {
    return WriteInt(HKEY_CURRENT_USER, section, name, n);
}

LONG WriteUserSettingInt64(const wchar_t* section, const wchar_t* name, int64_t n) {
    wchar_t text[32];
    FormatStringW(text, 32, L"%lld", static_cast<long long>(n));
    return WriteUserSetting(section, name, text);
}

int64_t ReadUserSettingInt64(const wchar_t* section, const wchar_t* name) {
    wchar_t text[kSettingTextSize];
    ReadUserSetting(section, name, L"", text);
    return ParseInt64(text);
}

bool ReadMachineSettingBool(const wchar_t* section, const wchar_t* name, bool defaultValue) {
    return ReadBool(HKEY_LOCAL_MACHINE, section, name, defaultValue);
}

bool ReadUserSettingBool(const wchar_t* section, const wchar_t* name, bool defaultValue) {
    return ReadBool(HKEY_CURRENT_USER, section, name, defaultValue);
}

LONG WriteMachineSettingBool(const wchar_t* section, const wchar_t* name, bool flag) {
    return WriteBool(HKEY_LOCAL_MACHINE, section, name, flag);
}

LONG WriteUserSettingBool(const wchar_t* section, const wchar_t* name, bool flag) {
    return WriteBool(HKEY_CURRENT_USER, section, name, flag);
}

bool UserSettingExists(const wchar_t* section, const wchar_t* name) {
    wchar_t path[kSettingTextSize];
    wchar_t text[kSettingTextSize];
    FormatSettingsKeyPath(path, section);
    return ReadRegistryString(HKEY_CURRENT_USER, path, name, L"", text);
}

bool IsUserSpecificSettings() {
    // Racing first callers compute the same answer; no lock is needed.
    if (g_userSpecific == UserSpecific::Unknown)
        g_userSpecific = ReadUserSettingBool(L"Settings", L"UserSpecific", false)
                             ? UserSpecific::Yes
                             : UserSpecific::No;
    return g_userSpecific == UserSpecific::Yes;
}

void RereadUserSpecificSettings() {
    g_userSpecific = UserSpecific::Unknown;
}

HKEY ChosenSettingsRoot() {
    return IsUserSpecificSettings() ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

int ReadSetting(const wchar_t* section, const wchar_t* name, const wchar_t* defaultValue,
                wchar_t* out) {
    return ReadSettingText(ChosenSettingsRoot(), section, name, defaultValue, out);
}

LONG WriteSetting(const wchar_t* section, const wchar_t* name, const wchar_t* text) {
    return WriteSettingText(ChosenSettingsRoot(), section, name, text);
}

LONG DeleteSetting(const wchar_t* section, const wchar_t* name) {
    return DeleteSettingValue(ChosenSettingsRoot(), section, name);
}

int ReadSettingInt(const wchar_t* section, const wchar_t* name, int defaultValue) {
    return ReadInt(ChosenSettingsRoot(), section, name, defaultValue);
}

LONG WriteSettingInt(const wchar_t* section, const wchar_t* name, int n) {
    return WriteInt(ChosenSettingsRoot(), section, name, n);
}

bool ReadSettingBool(const wchar_t* section, const wchar_t* name, bool defaultValue) {
    return ReadBool(ChosenSettingsRoot(), section, name, defaultValue);
}

LONG WriteSettingBool(const wchar_t* section, const wchar_t* name, bool flag) {
    return WriteBool(ChosenSettingsRoot(), section, name, flag);
}

bool LoadSmtpPassword(wchar_t* out) {
    out[0] = 0;
    wchar_t path[kSettingTextSize];
    FormatSettingsKeyPath(path, L"Email");
    return LoadSmtpPasswordFrom(ChosenSettingsRoot(), path, out);
}

void LRegistryKeyRef::SetMachine(const wchar_t* sectionName) {
    root = HKEY_LOCAL_MACHINE;
    CopyStringW(sectionName, section, kSettingTextSize);
    FormatSettingsKeyPath(keyPath, sectionName);
}

void LRegistryKeyRef::SetUser(const wchar_t* sectionName) {
    root = HKEY_CURRENT_USER;
    CopyStringW(sectionName, section, kSettingTextSize);
    FormatSettingsKeyPath(keyPath, sectionName);
}

LONG LRegistryKeyRef::WriteInt(const wchar_t* name, int value) const {
    return ::WriteInt(root, section, name, value);
}

int LRegistryKeyRef::ReadInt(const wchar_t* name, int defaultValue) const {
    return ::ReadInt(root, section, name, defaultValue);
}

LONG CopyUserSettingsToMachine() {
    HKEY target = nullptr;
    LONG error = RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSettingsProductKey, 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &target, nullptr);
    if (error != ERROR_SUCCESS)
        return error;
    HKEY source = nullptr;
    error = RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsProductKey, 0, KEY_READ, &source);
    if (error == ERROR_SUCCESS) {
        error = RegCopyTreeW(source, nullptr, target);
        RegCloseKey(source);
    }
    RegCloseKey(target);
    return error;
}

bool GrantUsersSettingsKeyAccess() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSettingsProductKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    bool granted = GrantAuthenticatedUsersOnly(key, SE_REGISTRY_KEY);
    RegCloseKey(key);
    return granted;
}
