#include "quarn/install/RunAtLogon.h"

#include "quarn/base/TextConvert.h"
#include "quarn/settings/Registry.h"

#include <cwchar>

const wchar_t kRunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kRunValueName[] = L"Corvane";

namespace {

constexpr size_t kRunValueChars = 260; // the read-back takes at most 520 bytes

bool RunValueExists(HKEY root) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, kRunKeyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    bool exists = RegQueryValueExW(key, kRunValueName, nullptr, nullptr, nullptr, nullptr) ==
                  ERROR_SUCCESS;
    RegCloseKey(key);
    return exists;
}

void RunningRunValue(wchar_t* out) {
    wchar_t exe[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    FormatRunValue(exe, out, kRunValueChars + MAX_PATH);
}

} // namespace

void FormatRunValue(const wchar_t* exe, wchar_t* out, size_t capacity) {
    FormatStringW(out, static_cast<int>(capacity), L"\"%s\" -logon", exe);
}

LONG WriteUserRunValue() {
    wchar_t value[kRunValueChars + MAX_PATH];
    RunningRunValue(value);
    return WriteRegistryString(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, value);
}

LONG DeleteUserRunValue() {
    return DeleteRegistryValue(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName);
}

LONG DeleteMachineRunValue() {
    return DeleteRegistryValue(HKEY_LOCAL_MACHINE, kRunKeyPath, kRunValueName);
}

bool HasUserRunValue() {
    return RunValueExists(HKEY_CURRENT_USER);
}

bool HasMachineRunValue() {
    return RunValueExists(HKEY_LOCAL_MACHINE);
}

LRunValueWritten WriteMachineRunValue(const wchar_t* exe, LAutorunSystem& system) {
    wchar_t value[kRunValueChars + MAX_PATH];
    FormatRunValue(exe, value, kRunValueChars + MAX_PATH);
    WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKeyPath, kRunValueName, value);
    wchar_t readBack[kRunValueChars];
    if (system.ReadMachineRunValue(readBack, kRunValueChars) && wcscmp(readBack, value) == 0)
        return LRunValueWritten::kAllUsers;
    if (WriteRegistryString(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, value) !=
        ERROR_SUCCESS)
        return LRunValueWritten::kNone;
    return LRunValueWritten::kThisUserOnly;
}

void ApplyAutorunSwitch(const wchar_t* argument, LAutorunSystem& system) {
    if (!argument || !argument[0])
        return;
    if (argument[0] == L'1' || argument[0] == L'0')
        system.SetServiceStartType(argument[0] == L'1');
    if (argument[1] == L'1') {
        wchar_t exe[MAX_PATH] = L"";
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        WriteMachineRunValue(exe, system);
    } else if (argument[1] == L'0') {
        DeleteMachineRunValue();
    }
}

void RemoveAutorun(LAutorunSystem& system) {
    if (system.NeedsElevation() && system.RunSetAutorunElevated(L"X0"))
        return;
    if (HasUserRunValue())
        DeleteUserRunValue();
    else
        DeleteMachineRunValue();
}

bool RemoveMachineRunValue(LAutorunSystem& system) {
    if (system.NeedsElevation() && system.RunSetAutorunElevated(L"X0"))
        return true;
    DeleteMachineRunValue();
    return !HasMachineRunValue();
}
