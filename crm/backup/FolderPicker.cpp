#include "crm/backup/FolderPicker.h"

#include "quarn/ui/dialogs/FileDialogs.h"

namespace {

BackupFolderPicker* g_attached = nullptr;

} // namespace

bool BackupFolderPicker::Pick(HWND owner, wchar_t* path, const wchar_t* title) {
    return BrowseForFolder(owner, path, title);
}

BackupFolderPicker& FolderPicker() {
    static BackupFolderPicker shell;
    return g_attached ? *g_attached : shell;
}

void SetFolderPicker(BackupFolderPicker* picker) {
    g_attached = picker;
}
