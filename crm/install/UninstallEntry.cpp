// The Add/Remove Programs entry: the machine's when this user may write it, else the user's.

#include "crm/install/InstallerSteps.h"

#include "quarn/base/LString.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/LPaths.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/settings/Registry.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/SystemHelpers.h"

#include <cwchar>
#include <initializer_list>

namespace {

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";

struct EntryValues {
    wchar_t installFolder[kPathSize];
    wchar_t versionMajor[16];
    wchar_t versionMinor[16];
    LString supportPage;
    LString productPage;
    DWORD sizeKb = 0;
};

void SplitVersion(EntryValues& values) {
    const wchar_t* dot = wcschr(kProgramVersion, L'.');
    size_t major = dot ? static_cast<size_t>(dot - kProgramVersion) : wcslen(kProgramVersion);
    wcsncpy(values.versionMajor, kProgramVersion, major < 15 ? major : 15);
    values.versionMajor[major < 15 ? major : 15] = L'\0';
    wcsncpy(values.versionMinor, dot ? dot + 1 : L"", 15);
    values.versionMinor[15] = L'\0';
}

// Every value of the entry under one root; false at the first that cannot be written.
bool WriteEntry(HKEY root, const wchar_t* exe, const wchar_t* command, const EntryValues& values) {
    const wchar_t* texts[][2] = {
        {L"DisplayName", L"Corvane Customer Database"},
        {L"Publisher", L"Vantor Software"},
        {L"UninstallString", command},
        {L"DisplayIcon", exe},
        {L"Version", kProgramVersion},
        {L"DisplayVersion", kProgramVersion},
        {L"URLInfoAbout", values.supportPage.Text()},
        {L"URLUpdateInfo", values.productPage.Text()},
        {L"VersionMajor", values.versionMajor},
        {L"VersionMinor", values.versionMinor},
        {L"InstallLocation", values.installFolder},
    };
    for (const auto& text : texts) {
        if (WriteRegistryString(root, kUninstallKey, text[0], text[1]) != ERROR_SUCCESS)
            return false;
    }
    return WriteUninstallEstimatedSize(root, values.sizeKb) == ERROR_SUCCESS;
}

// The machine's "UninstallString" is the command (read as at most 520 bytes).
bool MachineEntryHolds(const wchar_t* command) {
    wchar_t stored[260];
    DWORD size = sizeof stored;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kUninstallKey, L"UninstallString", RRF_RT_REG_SZ,
                     nullptr, stored, &size) != ERROR_SUCCESS)
        return false;
    return wcscmp(stored, command) == 0;
}

} // namespace

bool WriteUninstallEntry(const wchar_t* exe, const wchar_t* uninstallCommand) {
    EntryValues values;
    GetDirectoryPart(values.installFolder, exe);
    SplitVersion(values);
    MakerPageUrl(values.supportPage, L"/crm/support.html", nullptr);
    MakerPageUrl(values.productPage, L"/crm/index.html", nullptr);
    uint64_t bytes = GetFolderSize(values.installFolder);
    if (const wchar_t* dataRoot = DataRootFolder())
        bytes += GetFolderSize(dataRoot);
    values.sizeKb = static_cast<DWORD>(bytes / 1024);

    WriteEntry(HKEY_LOCAL_MACHINE, exe, uninstallCommand, values);
    if (MachineEntryHolds(uninstallCommand))
        return true;
    return WriteEntry(HKEY_CURRENT_USER, exe, uninstallCommand, values);
}

void DeleteUninstallEntry() {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        DeleteRegistryTree(kUninstallKey, root);
}
