#include "crm/backup/RestoreData.h"

#include "crm/backup/BackupPlaces.h"
#include "crm/backup/FolderCopy.h"
#include "crm/backup/FolderPicker.h"
#include "crm/backup/ServiceControl.h"
#include "crm/business/BusinessFolders.h"
#include "crm/business/BusinessOptions.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LPaths.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/LFrameBusyScope.h"

#include <ctime>

const wchar_t kRestoreFailedText[] = L"There was an error when restoring the data.";
const wchar_t kRestoreFailedTitle[] = L"Data Restore Unsuccessful";
const wchar_t kRestoreDoneTitle[] = L"Data Restore Success";
const wchar_t kPickAgainText[] = L"Restore failed. Would you like to pick a different folder?";
const wchar_t kPickAgainTitle[] = L"Error Restoring Data";
const wchar_t kConfirmRestoreTitle[] = L"Confirm Restore";

namespace {

constexpr int kMessageSize = 1024;

bool ConfirmRestore(HWND owner) {
    const LMessageBoxButton buttons[] = {
        {IDYES, L"Restore from backup"}, {IDNO, L"Don't restore"}, {0, nullptr}};
    return ShowCustomMessageBox(owner,
                                L"The restore will erase all existing information before the "
                                L"backup data is loaded. Do you really want to restore the data?",
                                kConfirmRestoreTitle, buttons, 2, TD_WARNING_ICON,
                                MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, IDNO) == IDYES;
}

bool AskPickAgain(HWND owner, const wchar_t* text) {
    return AskYesNoWarning(L"Pick Folder", owner, text, kPickAgainTitle, L"No");
}

// The backup folder to restore into source (260); false when the user gave up.
bool ChooseSource(HWND owner, const wchar_t* startFolder, wchar_t* source) {
    CopyStringW(startFolder, source, kPathSize);
    const wchar_t* root = DataRootFolder();
    for (;;) {
        if (!FolderPicker().Pick(owner, source, L"Restore Folder Name"))
            return false;
        // The copy would read what the restore has just set aside or emptied.
        if (IsSameOrInsideFolder(source, root) || IsSameOrInsideFolder(root, source)) {
            if (!AskPickAgain(owner, L"This folder holds the program's own data, not a backup. "
                                     L"Would you like to pick a different folder?"))
                return false;
            continue;
        }
        if (IsDataFolder(source))
            return true;
        if (!AskPickAgain(owner, kPickAgainText))
            return false;
    }
}

// "<parent of the data root>\<seconds since 1970>".
void GetSetAsideFolder(wchar_t* out) {
    wchar_t parent[kPathSize], name[32];
    GetDirectoryPart(parent, DataRootFolder());
    FormatStringW(name, 32, L"%lld", static_cast<long long>(time(nullptr)));
    JoinFolderName(out, parent, name);
}

void ShowRestoreError(HWND owner, int notCopied, const wchar_t* keptIn) {
    wchar_t text[kMessageSize];
    int n = FormatStringW(text, kMessageSize, L"%s", kRestoreFailedText);
    if (notCopied > 0)
        n += FormatStringW(text + n, kMessageSize - n,
                           L"\r\n\r\n%d files or folders of the backup could not be copied.",
                           notCopied);
    if (keptIn)
        FormatStringW(text + n, kMessageSize - n,
                      L"\r\n\r\nYour earlier data could not be put back; it is kept in \"%s\".",
                      keptIn);
    ShowErrorMessageBox(owner, text, kRestoreFailedTitle);
}

// Empties whatever was made of the data root and moves the old data back.
void PutOldDataBack(HWND owner, const wchar_t* aside, int notCopied) {
    const wchar_t* root = DataRootFolder();
    ForceDeleteFolderTree(root);
    if (MoveFileRetry(aside, root))
        ShowRestoreError(owner, notCopied, nullptr);
    else
        ShowRestoreError(owner, notCopied, aside);
}

void ReplaceDataRoot(HWND owner, const wchar_t* source) {
    const wchar_t* root = DataRootFolder();
    wchar_t aside[kPathSize];
    GetSetAsideFolder(aside);
    if (!MoveFileRetry(root, aside)) {
        ShowRestoreError(owner, 0, nullptr);
        return;
    }
    if (!CreateSharedDataFolder(root)) {
        PutOldDataBack(owner, aside, 0);
        return;
    }
    FolderCopyJob job(L"Restore Files", source, root, kSessionDataFolder);
    job.Run(owner);
    if (!job.IsWhole()) {
        PutOldDataBack(owner, aside, job.NotCopied());
        return;
    }
    MessageBoxW(owner, L"The data was restored successfully.", kRestoreDoneTitle,
                MB_OK | MB_ICONINFORMATION);
    ForceDeleteFolderTree(aside);
}

// The active business may not be in the restored data; TableFolder would make it again, empty.
void ReloadOptions(BusinessOptions& options) {
    wchar_t folder[kPathSize];
    CopyStringW(options.Folder(), folder, kPathSize);
    options.SetFolder(IsDirectory(folder) ? folder : DataRootFolder());
}

} // namespace

bool RestoreDataRoot(HWND owner, BusinessOptions& options, const wchar_t* startFolder) {
    LFrameBusyScope busy;
    if (!ConfirmRestore(owner))
        return false;
    wchar_t source[kPathSize];
    if (!ChooseSource(owner, startFolder, source))
        return false;
    BackgroundServiceControl& service = ServiceControl();
    bool wasRunning = service.IsRunning();
    if (wasRunning)
        service.Stop();
    ReplaceDataRoot(owner, source);
    if (wasRunning)
        service.Start();
    ReloadOptions(options);
    return true;
}
