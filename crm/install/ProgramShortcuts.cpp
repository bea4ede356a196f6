// The program's shortcuts on the desktops and in the Start menu, and the suite launcher's
// desktop link: all-users places first, the user's own when those cannot be written.

#include "crm/install/InstallerSteps.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LPaths.h"
#include "quarn/files/SpecialFolders.h"
#include "quarn/system/ShellLink.h"

#include <shlobj.h>

#include <cwchar>
#include <initializer_list>
#include <cwctype>

const wchar_t kProgramShortcutName[] = L"Corvane Customer Database.lnk";
const wchar_t kProgramMenuFolderName[] = L"Corvane Customer Database";

namespace {

const wchar_t* const kSuiteLinkNames[] = {L"Vantor Suite.lnk", L"Vantor Software.lnk"};
// The suite launcher's icon among the program's resources.
constexpr int kSuiteIconResource = 910;

bool DesktopFolder(bool allUsers, wchar_t* out) {
    int csidl = allUsers ? CSIDL_COMMON_DESKTOPDIRECTORY : CSIDL_DESKTOPDIRECTORY;
    return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, out));
}

bool ProgramsFolder(bool allUsers, wchar_t* out) {
    return allUsers ? GetCommonProgramsFolder(out) : GetUserProgramsFolder(out);
}

// Writes the link in the folder of all users, else in the user's.
template <class FolderOf, class Create>
bool CreateInFirstWritable(FolderOf folderOf, const wchar_t* name, Create create) {
    for (bool allUsers : {true, false}) {
        wchar_t folder[kPathSize], link[kPathSize];
        if (folderOf(allUsers, folder) && create(JoinPath(link, folder, name, L"")))
            return true;
    }
    return false;
}

// The icon path of the suite link: lower-cased, with the 32-bit Program Files folder written
// as its variable so the link survives a system on another drive.
void SuiteIconPath(const wchar_t* exe, wchar_t* out) {
    CopyStringW(exe, out, kPathSize);
    for (wchar_t* c = out; *c; ++c)
        *c = static_cast<wchar_t>(towlower(*c));
    const wchar_t prefix[] = L"c:\\program files (x86)\\";
    size_t prefixLength = wcslen(prefix);
    if (wcsncmp(out, prefix, prefixLength) == 0) {
        wchar_t rest[kPathSize];
        CopyStringW(out + prefixLength, rest, kPathSize);
        FormatStringW(out, static_cast<int>(kPathSize), L"%%ProgramFiles(x86)%%\\%s", rest);
    }
}

void DeleteFromBoth(bool (*folderOf)(bool, wchar_t*), const wchar_t* name) {
    for (bool allUsers : {true, false}) {
        wchar_t folder[kPathSize], link[kPathSize];
        if (folderOf(allUsers, folder))
            DeleteFileW(JoinPath(link, folder, name, L""));
    }
}

} // namespace

bool CreateProgramShortcut(const wchar_t* link, const wchar_t* exe) {
    return CreateShellLink(link, exe, nullptr, L"Launch Corvane Customer Database", nullptr, 0);
}

bool CreateSuiteShortcut(const wchar_t* link, const wchar_t* exe) {
    wchar_t icon[kPathSize];
    SuiteIconPath(exe, icon);
    // A negative index names the icon by its resource id.
    return CreateShellLink(link, exe, L"-suite", L"Open the Vantor Software Suite Quick Launcher",
                           icon, -kSuiteIconResource);
}

bool ShortcutPointsTo(const wchar_t* link, const wchar_t* exe) {
    wchar_t target[kPathSize];
    return GetFileAttributesW(link) != INVALID_FILE_ATTRIBUTES &&
           GetShellLinkTarget(link, target, kPathSize) && _wcsicmp(target, exe) == 0;
}

bool CreateStartMenuShortcut(const wchar_t* exe) {
    return CreateInFirstWritable(ProgramsFolder, kProgramShortcutName, [exe](const wchar_t* link) {
        return CreateProgramShortcut(link, exe);
    });
}

bool CreateDesktopShortcut(const wchar_t* exe) {
    return CreateInFirstWritable(DesktopFolder, kProgramShortcutName, [exe](const wchar_t* link) {
        return CreateProgramShortcut(link, exe);
    });
}

bool CreateSuiteDesktopShortcut(const wchar_t* exe) {
    wchar_t folder[kPathSize], link[kPathSize];
    if (DesktopFolder(true, folder)) {
        for (const wchar_t* name : kSuiteLinkNames) {
            if (GetFileAttributesW(JoinPath(link, folder, name, L"")) != INVALID_FILE_ATTRIBUTES)
                return true;
        }
    }
    return CreateInFirstWritable(DesktopFolder, kSuiteLinkNames[0], [exe](const wchar_t* path) {
        return CreateSuiteShortcut(path, exe);
    });
}

void DeleteSuiteDesktopShortcuts(const wchar_t* exe) {
    for (bool allUsers : {true, false}) {
        wchar_t folder[kPathSize], link[kPathSize];
        if (!DesktopFolder(allUsers, folder))
            continue;
        for (const wchar_t* name : kSuiteLinkNames) {
            if (ShortcutPointsTo(JoinPath(link, folder, name, L""), exe))
                DeleteFileW(link);
        }
    }
}

void DeleteDesktopShortcuts() {
    DeleteFromBoth(DesktopFolder, kProgramShortcutName);
}

void DeleteStartMenuShortcuts() {
    DeleteFromBoth(ProgramsFolder, kProgramShortcutName);
    for (bool allUsers : {true, false}) {
        wchar_t folder[kPathSize], menuFolder[kPathSize];
        if (ProgramsFolder(allUsers, folder))
            DeleteFolderTree(JoinPath(menuFolder, folder, kProgramMenuFolderName, L""));
    }
}
