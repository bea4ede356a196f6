#pragma once
// Program settings: REG_SZ values grouped in sections, the key of a section being
// "Software\Vantor Software\Corvane\<section>" under HKEY_CURRENT_USER (per user) or
// HKEY_LOCAL_MACHINE (machine-wide). Integers are stored as "%d" ("%lld" for 64-bit), flags as
// "1" or "0". Reads copy at most 259 characters into a 260-character buffer; a value of 260
// characters or more reads as missing. Registry failures are never reported: reads give the
// default, writes and deletes are skipped (the error code is returned to callers that want it).

#include <windows.h>
#include <cstddef>
#include <cstdint>

class LStringList;

constexpr size_t kSettingTextSize = 260;

// "Software\Vantor Software\Corvane\%s" with the section, into a 260-character buffer.
void FormatSettingsKeyPath(wchar_t* out, const wchar_t* section);
// The product key itself, "Software\Vantor Software\Corvane".
extern const wchar_t kSettingsProductKey[];

// Text: the value, or the default; answers the number of characters put into out.
int ReadMachineSetting(const wchar_t* section, const wchar_t* name, const wchar_t* defaultValue,
                       wchar_t* out);
int ReadUserSetting(const wchar_t* section, const wchar_t* name, const wchar_t* defaultValue,
                    wchar_t* out);
// Creates the key when missing (write access only) and writes REG_SZ with its terminator.
LONG WriteMachineSetting(const wchar_t* section, const wchar_t* name, const wchar_t* text);
LONG WriteUserSetting(const wchar_t* section, const wchar_t* name, const wchar_t* text);
// Deletes the value; when it does not exist deletes its protected twin "_" + name instead.
LONG DeleteMachineSetting(const wchar_t* section, const wchar_t* name);
LONG DeleteUserSetting(const wchar_t* section, const wchar_t* name);
// Deletes the whole per-user section with its values (a missing section is no failure).
LONG DeleteUserSettingsSection(const wchar_t* section);

// Integers: an optional '-' and the leading digits of the text; the default when the value is
// missing or empty (a text without digits reads as 0).
int ReadMachineSettingInt(const wchar_t* section, const wchar_t* name, int defaultValue);
int ReadUserSettingInt(const wchar_t* section, const wchar_t* name, int defaultValue);
LONG WriteMachineSettingInt(const wchar_t* section, const wchar_t* name, int n);
LONG WriteUserSettingInt(const wchar_t* section, const wchar_t* name, int n);
// 64-bit: "%lld"; reading skips blanks, takes an optional sign and saturates; 0 when empty.
LONG WriteUserSettingInt64(const wchar_t* section, const wchar_t* name, int64_t n);
int64_t ReadUserSettingInt64(const wchar_t* section, const wchar_t* name);

// Flags: the default when missing or empty, else true unless the first character is '0'.
bool ReadMachineSettingBool(const wchar_t* section, const wchar_t* name, bool defaultValue);
bool ReadUserSettingBool(const wchar_t* section, const wchar_t* name, bool defaultValue);
LONG WriteMachineSettingBool(const wchar_t* section, const wchar_t* name, bool flag);
LONG WriteUserSettingBool(const wchar_t* section, const wchar_t* name, bool flag);

// The value names of a section under HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER, in the
// registry's order; false when the section does not exist there.
bool ListSettingNames(HKEY root, const wchar_t* section, LStringList* names);

// The per-user value exists (and fits in 260 characters).
bool UserSettingExists(const wchar_t* section, const wchar_t* name);

// Settings\UserSpecific of the current user read as a flag (default false), read once per
// process and kept: true means the settings that honour it live per user, false machine-wide.
bool IsUserSpecificSettings();
// The installer has just changed Settings\UserSpecific: the next IsUserSpecificSettings reads it.
void RereadUserSpecificSettings();
// The per-user or the machine-wide root, as IsUserSpecificSettings says.
HKEY ChosenSettingsRoot();

// The accessors in the store that IsUserSpecificSettings chooses, for the settings whose
// owners honour the switch.
int ReadSetting(const wchar_t* section, const wchar_t* name, const wchar_t* defaultValue,
                wchar_t* out);
LONG WriteSetting(const wchar_t* section, const wchar_t* name, const wchar_t* text);
LONG DeleteSetting(const wchar_t* section, const wchar_t* name);
int ReadSettingInt(const wchar_t* section, const wchar_t* name, int defaultValue);
LONG WriteSettingInt(const wchar_t* section, const wchar_t* name, int n);
bool ReadSettingBool(const wchar_t* section, const wchar_t* name, bool defaultValue);
LONG WriteSettingBool(const wchar_t* section, const wchar_t* name, bool flag);

// The stored SMTP password of section "Email" from the store IsUserSpecificSettings chooses
// (protected form; older forms are read and stored again protected).
bool LoadSmtpPassword(wchar_t* out);

// A section under one hive, handed to helpers that keep list columns and similar values.
struct LRegistryKeyRef {
    void SetMachine(const wchar_t* sectionName);
    void SetUser(const wchar_t* sectionName);
    LONG WriteInt(const wchar_t* name, int value) const;
    // The default when the value is missing or empty.
    int ReadInt(const wchar_t* name, int defaultValue) const;

    HKEY root = nullptr;
    wchar_t section[kSettingTextSize] = {};
    wchar_t keyPath[kSettingTextSize] = {};
};

// Installation: creates the machine-wide product key and copies the whole per-user product key
// tree into it.
LONG CopyUserSettingsToMachine();
// Installation: creates the machine-wide product key and gives it one access entry, full access
// for Authenticated Users (S-1-5-11), inherited by sub-keys.
bool GrantUsersSettingsKeyAccess();
