#include "BackupFixture.h"

#include "crm/backup/BackupDialog.h"
#include "quarn/files/FileIO.h"
#include "quarn/settings/Settings.h"
#include "support/DialogDriving.h"
#include "support/FaultyFileSystem.h"
#include "support/UnixTool.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>

#include <ctime>
#include <functional>

namespace {

std::wstring TodaysBackupName() {
    SYSTEMTIME today;
    GetLocalTime(&today);
    wchar_t name[64];
    swprintf(name, 64, L"Corvane-Backup-%04d-%02d-%02d", today.wYear, today.wMonth, today.wDay);
    return name;
}

// A target of the dialog: its radio button, edit box and the button beside the box.
struct Target {
    int radio;
    int edit;
    int button;
};
constexpr Target kFolder = {kBackupFolderRadioId, kBackupFolderEditId, kBackupFolderButtonId};
constexpr Target kDrive = {kBackupDriveRadioId, kBackupDriveEditId, kBackupDriveButtonId};

class BackupTest : public BackupFixture {
protected:
    // Picks the target, types the folder and presses Back Up; then, when the dialog must still
    // be open, hands it to whenOpen, which ends it.
    void BackUp(const Target& target, const std::wstring& folder,
                std::function<void(HWND)> whenOpen = nullptr) {
        WhenWindowShows(kBackupTitle, [=](HWND dialog) {
            ClickButton(GetDlgItem(dialog, target.radio));
            SetItemText(dialog, target.edit, folder.c_str());
            PressOk(dialog);
            if (whenOpen)
                whenOpen(dialog);
        });
        RunBackupDialog(nullptr);
    }
    // Presses Back Up expecting a refusal: the balloon at the control, then Cancel.
    std::wstring Refused(const Target& target, const std::wstring& folder, int balloonAt) {
        std::wstring balloon;
        BackUp(target, folder, [&](HWND dialog) {
            balloon = BalloonTextOf(dialog, balloonAt);
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        return balloon;
    }
};

} // namespace

TEST_F(BackupTest, TheBackupIsTheDataRootWithoutSessionsAndASecondOneGoesBesideIt) {
    time_t before = time(nullptr);
    BackUp(kFolder, m_other);
    std::wstring first = m_other + L"\\" + TodaysBackupName();
    std::string report;
    EXPECT_TRUE(SameTree(m_root, first, "SessionData", &report)) << report;
    EXPECT_FALSE(FileExists((first + L"\\SessionData").c_str()));
    EXPECT_GE(ReadUserSettingInt(L"Setting", L"LastBackup", 0), int(before));
    wchar_t stored[260];
    ReadUserSetting(L"Backup", L"NetworkFolder", L"", stored);
    EXPECT_EQ(stored, m_other);

    // The same day again, through the drive target: a whole second copy, the first untouched.
    Put(m_root, L"Contacts\\5.dat", "Name=later");
    BackUp(kDrive, m_other);
    std::wstring second = first + L" (2)";
    EXPECT_TRUE(SameTree(m_root, second, "SessionData", &report)) << report;
    EXPECT_FALSE(FileExists((first + L"\\Contacts\\5.dat").c_str()));
    EXPECT_EQ(ReadUserSettingInt(L"Backup", L"Option", -1), kBackupToDrive);
    ReadUserSetting(L"Backup", L"Drive", L"", stored);
    EXPECT_EQ(stored, m_other);
}

TEST_F(BackupTest, RefusedTargetsKeepTheDialogOpenWithABalloonAndWriteNothing) {
    const struct {
        const char* name;
        Target target;
        std::wstring folder;
        int balloonAt;
        std::wstring text;
    } cases[] = {
        {"no folder", kFolder, L"", kBackupFolderButtonId,
         L"Please select the folder you want to back up to."},
        {"no drive", kDrive, L"  ", kBackupDriveButtonId,
         L"Please select the drive you want to back up to."},
        {"the data root", kFolder, m_root, kBackupFolderEditId, kTargetInsideDataText},
        {"inside the data root", kDrive, m_root + L"\\MultiBus\\", kBackupDriveEditId,
         kTargetInsideDataText},
        {"a folder that is not there", kFolder, m_other + L"\\gone", kBackupFolderEditId,
         kUnwritableTargetText},
    };
    std::vector<std::wstring> rootFolders = FoldersIn(m_root);
    WhenWindowShows(kBackupTitle, [](HWND dialog) {
        SaveWindowScreenshot(dialog, "backup-dialog");
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    RunBackupDialog(nullptr);
    for (const auto& c : cases) {
        WriteUserSettingInt(L"Setting", L"LastBackup", 0);
        EXPECT_EQ(Refused(c.target, c.folder, c.balloonAt), c.text) << c.name;
        EXPECT_TRUE(FoldersIn(m_other).empty()) << c.name;
        EXPECT_EQ(FoldersIn(m_root), rootFolders) << c.name << ": nothing made in the data root";
        EXPECT_GT(ReadUserSettingInt(L"Setting", L"LastBackup", 0), 0)
            << c.name << ": a cancelled dialog still counts as the last backup time";
    }
}

TEST_F(BackupTest, AFileThatCannotBeCopiedMakesTheBackupAFailureWithTheCount) {
    FaultyFileSystem files;
    files.FailCopiesOf(m_root + L"\\Notes\\4\\price list.pdf", ERROR_ACCESS_DENIED);
    std::wstring message;
    WhenWindowShows(kBackupIncompleteTitle, [&](HWND box) {
        message = StaticTextsOf(box);
        ClickButton(ButtonsOf(box).at(0));
    });
    bool stayedOpen = false;
    BackUp(kFolder, m_other, [&](HWND dialog) {
        stayedOpen = IsWindowVisible(dialog) != FALSE;
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_NE(message.find(L"1 files or folders could not be copied"), std::wstring::npos)
        << message;
    EXPECT_NE(message.find(TodaysBackupName()), std::wstring::npos) << message;
}

TEST_F(BackupTest, AFolderLinkInTheDataRootIsNotFollowed) {
    std::wstring outside = m_sandbox.Join(L"Outside");
    Put(outside, L"secret.txt", "not ours");
    ASSERT_EQ(RunUnixShell("ln -s " + ShellQuote(UnixPath(outside)) + " " +
                           ShellQuote(UnixPath(m_root + L"\\Linked"))),
              0);
    ASSERT_TRUE(FileExists((m_root + L"\\Linked\\secret.txt").c_str()));
    BackUp(kFolder, m_other);
    std::wstring backup = m_other + L"\\" + TodaysBackupName();
    EXPECT_TRUE(IsDirectory((backup + L"\\Contacts").c_str()));
    std::string found;
    RunUnixShell("find " + ShellQuote(UnixPath(backup)) + " -name secret.txt", &found);
    EXPECT_EQ(found, "");
    EXPECT_FALSE(FileExists((backup + L"\\Linked").c_str()));
}

TEST_F(BackupTest, TheSelectButtonsPickIntoTheirBoxesStartingAtTheirText) {
    ScriptedPicker picker;
    picker.answers = {m_other, m_sandbox.Join(L"Drive")};
    std::wstring folderText, driveText;
    WhenWindowShows(kBackupTitle, [&](HWND dialog) {
        SetItemText(dialog, kBackupFolderEditId, L"C:\\start");
        ClickButton(GetDlgItem(dialog, kBackupFolderButtonId));
        folderText = TextOf(GetDlgItem(dialog, kBackupFolderEditId));
        ClickButton(GetDlgItem(dialog, kBackupDriveRadioId));
        ClickButton(GetDlgItem(dialog, kBackupDriveButtonId));
        driveText = TextOf(GetDlgItem(dialog, kBackupDriveEditId));
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    RunBackupDialog(nullptr);
    EXPECT_EQ(picker.titles,
              (std::vector<std::wstring>{L"Select Backup Folder", L"Select Backup Drive"}));
    ASSERT_EQ(picker.starts.size(), 2u);
    EXPECT_EQ(picker.starts[0], L"C:\\start");
    EXPECT_EQ(folderText, m_other);
    EXPECT_EQ(driveText, m_sandbox.Join(L"Drive"));
}

// The disc target and the three links need the companion programs, which this build lacks.
TEST_F(BackupTest, TheDiscTargetAndTheLinksSayTheyAreNotAvailableAndBackUpNothing) {
    const struct {
        const char* name;
        std::function<void(HWND)> use;
    } cases[] = {
        {"disc target",
         [](HWND dialog) {
             ClickButton(GetDlgItem(dialog, kBackupDiscRadioId));
             PressOk(dialog);
         }},
        {"online link", [](HWND dialog) { SendCommand(dialog, kBackupOnlineLinkId); }},
        {"encrypt link", [](HWND dialog) { SendCommand(dialog, kBackupEncryptLinkId); }},
        {"schedule link", [](HWND dialog) { SendCommand(dialog, kBackupScheduleLinkId); }},
    };
    for (const auto& c : cases) {
        std::wstring said;
        bool stayedOpen = false;
        WhenWindowShows(kBackupTitle, [&](HWND dialog) {
            WhenWindowShows(L"Corvane Customer Database", [&](HWND box) {
                said = StaticTextsOf(box);
                ClickButton(ButtonsOf(box).at(0));
            });
            c.use(dialog);
            stayedOpen = IsWindowVisible(dialog) != FALSE;
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        RunBackupDialog(nullptr);
        EXPECT_NE(said.find(L"This feature is not available in this build."), std::wstring::npos)
            << c.name << ": " << said;
        EXPECT_TRUE(stayedOpen) << c.name;
        EXPECT_TRUE(FoldersIn(m_other).empty()) << c.name;
    }
    EXPECT_EQ(ReadUserSettingInt(L"Backup", L"Option", -1), kBackupToDisc);
}
