#include "crm/install/RemoveProgram.h"

#include "crm/install/ProgramFolderRemoval.h"
#include "crm/install/UninstallSteps.h"
#include "crm/install/UninstallSystem.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/LPaths.h"
#include "quarn/install/InstallParts.h"
#include "quarn/install/ScheduledTasks.h"
#include "quarn/settings/Registry.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/MessageBoxes.h"

#include <initializer_list>

const wchar_t kUninstallSoftwareCaption[] = L"Uninstall Software";
const wchar_t kConfirmDeleteDataCaption[] = L"Confirm Delete Data Folders";

namespace {

const wchar_t kInUseText[] =
    L"Corvane cannot be uninstalled because it is being used by another user on this computer. "
    L"Please log off other users then try again as Administrator.";
const wchar_t kServiceNeedsAdminText[] =
    L"To fully install or deactivate Corvane as a service, Administrator Access is required. "
    L"Please log in or run as Administrator and try again.";
const wchar_t kDeleteDataText[] = L"Do you want to delete all data folders from your computer as well?";
const wchar_t kMakerKey[] = L"Software\\Vantor Software";
constexpr int kInUseArticle = 10275;

// Deletes the key when it has neither sub-keys nor values.
void DeleteKeyWhenEmpty(HKEY root, const wchar_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return;
    DWORD subKeys = 0;
    DWORD values = 0;
    LONG error = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                  &values, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    if (error == ERROR_SUCCESS && subKeys == 0 && values == 0)
        RegDeleteKeyW(root, path);
}

void DeleteSettingsKeys() {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        DeleteRegistryTree(kSettingsProductKey, root);
        DeleteKeyWhenEmpty(root, kMakerKey);
    }
}

// The installed program runs in another session (another user's desktop or service).
bool RefusedWhileInUse(const wchar_t* exe) {
    if (!FileExists(exe) || !IsFileLocked(exe))
        return false;
    if (AskYesNoWarning(L"More Information", nullptr, kInUseText, kUninstallSoftwareCaption,
                        L"Continue"))
        OpenKnowledgeBaseArticle(kInUseArticle);
    return true;
}

} // namespace

bool RemoveProgram(LUninstallSteps& steps, LUninstallSystem& system) {
    wchar_t folder[kPathSize] = L"";
    if (!steps.ChooseInstallFolder(folder))
        folder[0] = 0;
    wchar_t exe[kPathSize] = L"";
    if (folder[0])
        InstalledExePath(folder, exe);
    if (exe[0] && RefusedWhileInUse(exe))
        return false;
    if (!system.RemoveBackgroundService() &&
        ReadSettingBool(L"Settings", L"InstalledByAdmin", false)) {
        ShowErrorBox(nullptr, kServiceNeedsAdminText, kUninstallSoftwareCaption);
        return false;
    }
    RemoveRunAtLogonValues(system);
    if (AskOkCancel(L"Delete All", L"No", nullptr, kDeleteDataText, kConfirmDeleteDataCaption))
        RemoveCommonDataFolder();
    GetInstallParts().shell->RemoveShellIntegration();
    steps.DeleteDesktopShortcut();
    if (exe[0])
        steps.DeleteSuiteDesktopShortcuts(exe);
    steps.DeleteStartMenuShortcut();
    if (folder[0])
        RemoveProgramFolders(folder);
    DeleteAllScheduledTasks(system.Scheduler());
    DeleteSettingsKeys();
    steps.DeleteUninstallEntry();
    return true;
}
