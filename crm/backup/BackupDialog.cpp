#include "crm/backup/BackupDialog.h"

#include "crm/backup/BackupPlaces.h"
#include "crm/backup/FolderCopy.h"
#include "crm/backup/FolderPicker.h"
#include "crm/main/DesktopParts.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/LPaths.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/MessageBoxes.h"

#include <commctrl.h>

#include <ctime>

const wchar_t kBackupTitle[] = L"Back Up Data";
const wchar_t kBackupIncompleteTitle[] = L"Backup Not Complete";
const wchar_t kUnwritableTargetText[] =
    L"Cannot write to the destination folder. Please check you have write access.";
const wchar_t kTargetInsideDataText[] =
    L"The backup cannot be kept inside the program's own data folder. Please choose another "
    L"folder.";

namespace {

constexpr wchar_t kBackupSection[] = L"Backup";
constexpr int kBackupHelpArticle = 10218;
constexpr int kMessageSize = 512;

// What differs between the two copy targets.
struct TargetControls {
    int edit;
    int button;
    const wchar_t* setting;
    const wchar_t* emptyText;
    const wchar_t* pickerTitle;
};

constexpr TargetControls kFolderTarget = {kBackupFolderEditId, kBackupFolderButtonId,
                                          L"NetworkFolder",
                                          L"Please select the folder you want to back up to.",
                                          L"Select Backup Folder"};
constexpr TargetControls kDriveTarget = {kBackupDriveEditId, kBackupDriveButtonId, L"Drive",
                                         L"Please select the drive you want to back up to.",
                                         L"Select Backup Drive"};

class BackupDialog : public LWindow {
public:
    void OnInitDialog() override {
        for (const TargetControls* target : {&kFolderTarget, &kDriveTarget}) {
            wchar_t text[kPathSize];
            ReadUserSetting(kBackupSection, target->setting, L"", text);
            SetControlText(target->edit, text);
            SendToItem(target->edit, EM_LIMITTEXT, kPathSize - 1, 0);
        }
        for (int link : {kBackupOnlineLinkId, kBackupEncryptLinkId, kBackupScheduleLinkId})
            StyleAsHyperlink(link);
        // The disc target needs a companion program, so a first backup goes to a folder.
        int kind = ReadUserSettingInt(kBackupSection, L"Option", kBackupToFolder);
        CheckButton(RadioOf(kind), true);
        UpdateControls();
    }

    void UpdateControls() override {
        bool folder = IsButtonChecked(kBackupFolderRadioId);
        bool drive = IsButtonChecked(kBackupDriveRadioId);
        EnableControl(kBackupFolderEditId, folder);
        EnableControl(kBackupFolderButtonId, folder);
        EnableControl(kBackupDriveEditId, drive);
        EnableControl(kBackupDriveButtonId, drive);
    }

    void OnCommand(WPARAM wParam, UINT) override {
        int id = LOWORD(wParam);
        switch (id) {
        case kBackupFolderButtonId:
            PickTarget(kFolderTarget);
            return;
        case kBackupDriveButtonId:
            PickTarget(kDriveTarget);
            return;
        case kBackupOnlineLinkId:
        case kBackupEncryptLinkId:
        case kBackupScheduleLinkId:
            DesktopParts().companionPrograms->StartCompanionProgram(m_window, id);
            return;
        default:
            return;
        }
    }

    void OnHelp() override { OpenKnowledgeBaseArticle(kBackupHelpArticle); }

    bool ValidateOk() override {
        int kind = SelectedKind();
        if (kind == kBackupToDisc) {
            WriteUserSettingInt(kBackupSection, L"Option", kind);
            // Nothing was backed up unless the companion program ran, so the dialog stays.
            DesktopParts().companionPrograms->StartCompanionProgram(m_window, kBackupDiscRadioId);
            return false;
        }
        const TargetControls& target = kind == kBackupToFolder ? kFolderTarget : kDriveTarget;
        wchar_t folder[kPathSize];
        GetControlTextTrimmed(target.edit, folder);
        if (!folder[0])
            return Refuse(target.button, target.emptyText);
        WriteUserSetting(kBackupSection, target.setting, folder);
        WriteUserSettingInt(kBackupSection, L"Option", kind);
        // A copy into the data root would copy its own output.
        if (IsSameOrInsideFolder(folder, DataRootFolder()))
            return Refuse(target.edit, kTargetInsideDataText);
        if (!IsFolderWritable(folder))
            return Refuse(target.edit, kUnwritableTargetText);
        return CopyDataRoot(folder, target.edit);
    }

private:
    static int RadioOf(int kind) {
        switch (kind) {
        case kBackupToDisc:
            return kBackupDiscRadioId;
        case kBackupToDrive:
            return kBackupDriveRadioId;
        default:
            return kBackupFolderRadioId;
        }
    }

    int SelectedKind() const {
        if (IsButtonChecked(kBackupDiscRadioId))
            return kBackupToDisc;
        if (IsButtonChecked(kBackupDriveRadioId))
            return kBackupToDrive;
        return kBackupToFolder;
    }

    bool Refuse(int controlId, const wchar_t* text) {
        ShowBalloonTip(controlId, text, TTI_WARNING, kBackupTitle);
        FocusControl(controlId);
        return false;
    }

    void PickTarget(const TargetControls& target) {
        wchar_t path[kPathSize];
        GetControlTextTrimmed(target.edit, path);
        if (FolderPicker().Pick(m_window, path, target.pickerTitle))
            SetControlText(target.edit, path);
    }

    // True when the whole data root is in the new dated folder.
    bool CopyDataRoot(const wchar_t* target, int editId) {
        SYSTEMTIME today;
        GetLocalTime(&today);
        wchar_t folder[kPathSize];
        if (!CreateDatedBackupFolder(target, today, folder, kPathSize))
            return Refuse(editId, kUnwritableTargetText);
        FolderCopyJob job(L"Back up Files", DataRootFolder(), folder, kSessionDataFolder);
        job.Run(m_window);
        if (job.IsWhole())
            return true;
        if (job.Result() == kWaitCancelled)
            return false; // the partly written folder stays, as the user can see
        wchar_t text[kMessageSize];
        if (job.Result() == kWaitDone)
            FormatStringW(text, kMessageSize,
                          L"The backup in \"%s\" is not complete: %d files or folders could not "
                          L"be copied.",
                          folder, job.NotCopied());
        else
            CopyStringW(L"The backup could not be started.", text, kMessageSize);
        ShowErrorBox(m_window, text, kBackupIncompleteTitle);
        return false;
    }
};

} // namespace

void RunBackupDialog(HWND owner) {
    BackupDialog dialog;
    RunResourceDialog(&dialog, owner, MAKEINTRESOURCEW(kBackupTemplate));
    WriteUserSettingInt(L"Setting", L"LastBackup", static_cast<int>(time(nullptr)));
}
