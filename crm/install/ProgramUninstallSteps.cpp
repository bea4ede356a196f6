// The installer's steps as the uninstaller uses them: where the program is installed and the
// shortcuts and entry it leaves behind.

#include "crm/install/UninstallSteps.h"

#include "quarn/base/WideText.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LPaths.h"
#include "quarn/settings/Registry.h"
#include "quarn/system/ShellLink.h"
#include "quarn/system/LComApartment.h"

#include <shlobj.h>
#include <initializer_list>
#include <cwchar>

namespace {

const wchar_t kProgramLinkName[] = L"Corvane Customer Database";
const wchar_t* const kSuiteLinkNames[] = {L"Vantor Suite.lnk", L"Vantor Software.lnk"};
const wchar_t kUninstallEntryKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";

bool ShellFolder(int csidl, wchar_t* out) {
    out[0] = 0;
    return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, out)) && out[0];
}

// Deletes "<name>.lnk" of the folder.
void DeleteLink(int csidl, const wchar_t* name) {
    wchar_t path[kPathSize];
    if (ShellFolder(csidl, path))
        DeleteFileW(JoinPath(path, path, name, L".lnk"));
}

// Machine-wide when this user can create a folder there, else the per-user folder.
bool ComputeInstallFolder(wchar_t* out) {
    wchar_t machine[kPathSize];
    if (ShellFolder(CSIDL_PROGRAM_FILES, machine)) {
        JoinPath(machine, machine, L"Vantor Software\\Corvane", L"");
        wchar_t probe[kPathSize];
        JoinFolderName(probe, machine, L"testfolder");
        if (CreateFolderTree(machine) && CreateDirectoryW(probe, nullptr)) {
            RemoveDirectoryW(probe);
            CopyWide(out, machine);
            return true;
        }
        DWORD error = GetLastError();
        if (IsDirectory(machine) || (error != ERROR_PATH_NOT_FOUND && error != ERROR_ACCESS_DENIED)) {
            CopyWide(out, machine);
            return true;
        }
    }
    wchar_t user[kPathSize];
    if (!ShellFolder(CSIDL_APPDATA, user))
        return false;
    JoinPath(out, user, L"Vantor Software\\Program Files\\Corvane", L"");
    return true;
}

class ProgramSteps : public LUninstallSteps {
public:
    bool ChooseInstallFolder(wchar_t* folder) override {
        if (!m_chosen)
            m_chosen = ComputeInstallFolder(m_folder);
        if (m_chosen)
            CopyWide(folder, m_folder);
        return m_chosen;
    }

    void DeleteUninstallEntry() override {
        DeleteRegistryTree(kUninstallEntryKey, HKEY_LOCAL_MACHINE);
        DeleteRegistryTree(kUninstallEntryKey, HKEY_CURRENT_USER);
    }

    void DeleteStartMenuShortcut() override {
        for (int csidl : {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS}) {
            wchar_t folder[kPathSize];
            if (ShellFolder(csidl, folder))
                DeleteFolderTree(JoinFolderName(folder, folder, kProgramLinkName));
            DeleteLink(csidl, kProgramLinkName);
        }
    }

    void DeleteDesktopShortcut() override {
        DeleteLink(CSIDL_COMMON_DESKTOPDIRECTORY, kProgramLinkName);
        DeleteLink(CSIDL_DESKTOPDIRECTORY, kProgramLinkName);
    }

    void DeleteSuiteDesktopShortcuts(const wchar_t* exe) override {
        LComApartment com;
        for (int csidl : {CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_DESKTOPDIRECTORY}) {
            wchar_t folder[kPathSize];
            if (!ShellFolder(csidl, folder))
                continue;
            for (const wchar_t* name : kSuiteLinkNames) {
                wchar_t link[kPathSize];
                wchar_t target[kPathSize];
                JoinFolderName(link, folder, name);
                if (GetShellLinkTarget(link, target, kPathSize) && _wcsicmp(target, exe) == 0)
                    DeleteFileW(link);
            }
        }
    }

private:
    wchar_t m_folder[kPathSize] = {};
    bool m_chosen = false;
};

} // namespace

LUninstallSteps& ProgramUninstallSteps() {
    static ProgramSteps steps;
    return steps;
}
