// An installation made by hand in a new Wine prefix, as the installer leaves it, for the test of
// the real uninstaller; and a listing of what of it is left afterwards.
//   installed_state make <Corvane.exe>: copies the program into Program Files, registers the
//     service, writes the settings, the Run value and the Add/Remove Programs entry, creates
//     the shortcuts, a business record in the data root and a read-only file in the folder of
//     the uninstaller's copy.
//   installed_state list: one line for each part still there, "gone" parts print nothing.
// Exits 0 when done, 1 when a step failed, 2 on wrong arguments.
#include "quarn/files/FileIO.h"
#include "quarn/files/FolderTree.h"
#include "quarn/install/BackgroundService.h"
#include "quarn/install/RunAtLogon.h"
#include "quarn/settings/Registry.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/LComApartment.h"
#include "quarn/system/ShellLink.h"

#include "support/HelperArgs.h"

#include <shlobj.h>
#include <winsvc.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

const wchar_t kEntryKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";
const wchar_t kLinkName[] = L"Corvane Customer Database";

std::wstring Folder(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

std::wstring InstallFolder() {
    return Folder(CSIDL_PROGRAM_FILES) + L"\\Vantor Software\\Corvane";
}

std::wstring DataRoot() {
    return Folder(CSIDL_COMMON_APPDATA) + L"\\Vantor Software\\Corvane";
}

// Every part of the installation, by the name the listing prints.
struct Part {
    const wchar_t* name;
    std::wstring path;
};

std::wstring StaleCopyFile() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"vantoruninst\\old.tmp";
}

std::wstring Exe() {
    return InstallFolder() + L"\\corvane.exe";
}

bool Make(const wchar_t* program) {
    std::wstring folder = InstallFolder();
    std::wstring exe = Exe();
    if (!CreateFolderTree(folder.c_str()) || !CopyFileW(program, exe.c_str(), FALSE))
        return false;
    bool ok = InstallBackgroundService(exe.c_str());
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        ok = WriteRegistryString(root, L"Software\\Vantor Software\\Corvane\\Settings",
                                 L"InstallerPath", folder.c_str()) == ERROR_SUCCESS && ok;
    WriteMachineSetting(L"Settings", L"InstalledByAdmin", L"1");
    std::wstring command = L"\"" + exe + L"\" -uninstall";
    ok = WriteRegistryString(HKEY_LOCAL_MACHINE, kEntryKey, L"DisplayName",
                             L"Corvane Customer Database") == ERROR_SUCCESS && ok;
    ok = WriteRegistryString(HKEY_LOCAL_MACHINE, kEntryKey, L"UninstallString", command.c_str()) ==
             ERROR_SUCCESS && ok;
    std::wstring run = L"\"" + exe + L"\" -logon";
    ok = WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKeyPath, kRunValueName, run.c_str()) ==
             ERROR_SUCCESS && ok;
    std::wstring link = std::wstring(kLinkName) + L".lnk";
    std::wstring menuFolder = Folder(CSIDL_COMMON_PROGRAMS) + L"\\" + kLinkName;
    CreateFolderTree(menuFolder.c_str());
    LComApartment com;
    const std::wstring links[] = {Folder(CSIDL_COMMON_PROGRAMS) + L"\\" + link,
                                  menuFolder + L"\\" + link,
                                  Folder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\" + link,
                                  Folder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\Vantor Suite.lnk"};
    for (const std::wstring& path : links)
        ok = CreateShellLink(path.c_str(), exe.c_str(), nullptr, nullptr, nullptr, 0) && ok;
    std::wstring accounts = DataRoot() + L"\\Accounts";
    CreateFolderTree(accounts.c_str());
    HANDLE record = CreateFileW((accounts + L"\\1.dat").c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ok = record != INVALID_HANDLE_VALUE && WriteTextToFile(record, "Name=Acme") && ok;
    CloseHandle(record);
    // What an earlier uninstall left in the copy's folder, read-only.
    std::wstring stale = StaleCopyFile();
    CreateFolderTree(stale.substr(0, stale.rfind(L'\\')).c_str());
    HANDLE left = CreateFileW(stale.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_READONLY, nullptr);
    ok = left != INVALID_HANDLE_VALUE && ok;
    CloseHandle(left);
    return ok;
}

bool ServiceExists() {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager)
        return false;
    SC_HANDLE service = OpenServiceW(manager, kServiceName, SERVICE_QUERY_STATUS);
    if (service)
        CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return service != nullptr;
}

void List() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring link = std::wstring(kLinkName) + L".lnk";
    const Part files[] = {
        {L"install folder", InstallFolder()},
        {L"maker's program folder", Folder(CSIDL_PROGRAM_FILES) + L"\\Vantor Software"},
        {L"maker's data folder", Folder(CSIDL_COMMON_APPDATA) + L"\\Vantor Software"},
        {L"data root", DataRoot() + L"\\Accounts\\1.dat"},
        {L"start menu link", Folder(CSIDL_COMMON_PROGRAMS) + L"\\" + link},
        {L"start menu folder", Folder(CSIDL_COMMON_PROGRAMS) + L"\\" + kLinkName},
        {L"desktop link", Folder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\" + link},
        {L"suite link", Folder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\Vantor Suite.lnk"},
        {L"uninstaller copy", std::wstring(temp) + L"vantoruninst\\uninst.exe"},
        {L"stale uninstaller file", StaleCopyFile()},
    };
    for (const Part& part : files) {
        if (GetFileAttributesW(part.path.c_str()) != INVALID_FILE_ATTRIBUTES)
            wprintf(L"%ls\n", part.name);
    }
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        const wchar_t* hive = root == HKEY_LOCAL_MACHINE ? L"machine" : L"user";
        if (RegistryKeyExists(root, L"Software\\Vantor Software"))
            wprintf(L"%ls maker key\n", hive);
        if (RegistryKeyExists(root, kEntryKey))
            wprintf(L"%ls uninstall entry\n", hive);
        wchar_t value[260];
        if (ReadRegistryString(root, kRunKeyPath, kRunValueName, L"", value))
            wprintf(L"%ls run value\n", hive);
    }
    if (ServiceExists())
        wprintf(L"service\n");
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc == 3 && wcscmp(args.argv[1], L"make") == 0)
        return Make(args.argv[2]) ? 0 : 1;
    if (args.argc == 2 && wcscmp(args.argv[1], L"list") == 0) {
        List();
        return 0;
    }
    return 2;
}
