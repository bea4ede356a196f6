#include "crm/shell/StartMenuEntries.h"

#include "quarn/files/FileIO.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/SpecialFolders.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ShellLink.h"
#include "quarn/system/StartMenuPins.h"

#include <windows.h>
#include <shlobj.h>

#include <wchar.h>

namespace {

constexpr wchar_t kOwnProgram[] = L"Corvane";
constexpr int kSuiteIconResource = 910;
constexpr int kQuickInstallIcon = 19;

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty())
        return {};
    return folder + L"\\" + name;
}

std::wstring ShellFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

std::wstring SystemFolder() {
    wchar_t path[MAX_PATH] = {};
    if (!GetSystemDirectoryW(path, MAX_PATH))
        return {};
    return path;
}

// The folder exists or was made, and a file can be made in it.
bool IsUsableFolder(const std::wstring& folder) {
    if (folder.empty())
        return false;
    if (!IsDirectory(folder.c_str()) && !CreateFolderTree(folder.c_str()))
        return false;
    return IsFolderWritable(folder.c_str());
}

} // namespace

ShellFolders GetSystemShellFolders() {
    return {ShellFolder(CSIDL_COMMON_PROGRAMS), ShellFolder(CSIDL_PROGRAMS),
            ShellFolder(CSIDL_FAVORITES)};
}

void DeleteStartMenuEntry(const ShellFolders& folders, const wchar_t* name) {
    for (const std::wstring* programs : {&folders.commonPrograms, &folders.userPrograms}) {
        std::wstring folder = Join(*programs, name);
        if (!folder.empty() && IsDirectory(folder.c_str()))
            DeleteFolderTree(folder.c_str());
    }
}

void RemoveStartMenuLink(const ShellFolders& folders, const wchar_t* name) {
    for (const std::wstring* programs : {&folders.commonPrograms, &folders.userPrograms}) {
        std::wstring link = Join(*programs, std::wstring(name) + L".lnk");
        if (link.empty() || !FileExists(link.c_str()))
            continue;
        UnpinFromStart(link.c_str());
        DeleteFileW(link.c_str());
    }
}

bool CreateQuickInstallFolder(const ShellFolders& folders, const wchar_t* exe, const wchar_t* name,
                              const QuickInstallEntry* table) {
    std::wstring folder = Join(folders.commonPrograms, name);
    if (!IsUsableFolder(folder)) {
        folder = Join(folders.userPrograms, name);
        if (!IsUsableFolder(folder))
            return false;
    }
    std::wstring shell32 = Join(SystemFolder(), L"shell32.dll");
    for (const QuickInstallEntry* row = table; row->program; ++row) {
        std::wstring link = Join(folder, std::wstring(row->displayName) + L".lnk");
        wchar_t description[512];
        swprintf(description, 512, L"Quick Install-on-Demand %ls", row->displayName);
        if (_wcsicmp(row->program, kOwnProgram) == 0) {
            CreateShellLink(link.c_str(), exe, nullptr, description, nullptr, 0);
            continue;
        }
        std::wstring arguments = std::wstring(L"-extfind ") + row->program;
        CreateShellLink(link.c_str(), exe, arguments.c_str(), description, shell32.c_str(),
                        kQuickInstallIcon);
    }
    return true;
}

std::wstring CreateSuiteStartLink(const ShellFolders& folders, const wchar_t* exe) {
    std::wstring file = std::wstring(kSuiteLinkName) + L".lnk";
    for (const std::wstring* programs : {&folders.commonPrograms, &folders.userPrograms}) {
        std::wstring link = Join(*programs, file);
        if (!link.empty() && FileExists(link.c_str()))
            return link;
    }
    for (const std::wstring* programs : {&folders.commonPrograms, &folders.userPrograms}) {
        std::wstring link = Join(*programs, file);
        if (link.empty() || !CreateShellLink(link.c_str(), exe, L"-extsuite",
                                             L"Vantor Software Suite", exe, -kSuiteIconResource))
            continue;
        PinToStart(link.c_str());
        return link;
    }
    return {};
}

bool CreateFavoritesLink(const ShellFolders& folders) {
    std::wstring link = Join(folders.favorites, std::wstring(kFavoritesLinkName) + L".lnk");
    if (link.empty() || !CreateFolderTree(folders.favorites.c_str()))
        return false;
    // A shell link cannot point at an address itself; the system's URL handler opens it in the
    // default browser.
    std::wstring handler = Join(SystemFolder(), L"rundll32.exe");
    std::wstring arguments = std::wstring(L"url.dll,FileProtocolHandler ") + kMakerWebSite;
    return CreateShellLink(link.c_str(), handler.c_str(), arguments.c_str(), kFavoritesLinkName,
                           Join(SystemFolder(), L"url.dll").c_str(), 0);
}

void DeleteFavoritesLink(const ShellFolders& folders) {
    std::wstring link = Join(folders.favorites, std::wstring(kFavoritesLinkName) + L".lnk");
    if (!link.empty())
        DeleteFileW(link.c_str());
}
