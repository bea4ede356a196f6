#include "MainWindowFixture.h"

#include "crm/main/DesktopParts.h"
#include "crm/profiles/BusinessProfiles.h"
#include "crm/profiles/BusinessesDialog.h"
#include "quarn/files/DataRoot.h"
#include "quarn/files/FileIO.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/MessageBoxes.h"
#include "support/DialogDriving.h"
#include "support/WindowTestSupport.h"

namespace {

// The program's businesses dialog attached for one test, message boxes on the classic path.
class AttachedProfiles {
public:
    AttachedProfiles() : m_saved(DesktopParts().businessProfiles) {
        DesktopParts().businessProfiles = &m_profiles;
        SetTaskDialogHidden(true);
    }
    ~AttachedProfiles() {
        DesktopParts().businessProfiles = m_saved;
        SetTaskDialogHidden(false);
    }

private:
    BusinessProfiles m_profiles;
    BusinessProfilesPart* m_saved;
};

// The primary business "Primary Ltd" and the business "Branch" in MultiBus\1, which the
// window opens on; answers the branch's folder.
std::wstring StartOnBranch(const std::wstring& root) {
    std::wstring branch = root + L"\\MultiBus\\1";
    CreateDirectoryW((root + L"\\MultiBus").c_str(), nullptr);
    for (const std::wstring& folder : {root, branch}) {
        CreateDirectoryW(folder.c_str(), nullptr);
        CreateDirectoryW((folder + L"\\Misc").c_str(), nullptr);
    }
    WriteFileBytes(root + L"\\Misc\\Company.dat", "Name=Primary%20Ltd");
    WriteFileBytes(branch + L"\\Misc\\Company.dat", "Name=Branch");
    WriteUserSetting(L"MultipleBusiness", L"WorkingFolder", branch.c_str());
    return branch;
}

// A restore whose backup does not hold the active business.
class RestoreWithoutTheBranch : public BackupPart {
public:
    RestoreWithoutTheBranch() : m_saved(DesktopParts().backup) { DesktopParts().backup = this; }
    ~RestoreWithoutTheBranch() override { DesktopParts().backup = m_saved; }
    bool RestoreData(HWND, BusinessOptions& options, const wchar_t* startFolder) override {
        start = startFolder;
        options.SetFolder(DataRootFolder());
        return true;
    }
    std::wstring start;

private:
    BackupPart* m_saved;
};

} // namespace

TEST_F(MainWindowTest, DeletingTheActiveBusinessShowsAndKeepsThePrimaryOne) {
    std::wstring branch = StartOnBranch(m_root.Path());
    AttachedProfiles profiles;
    Start();
    ASSERT_EQ(Title(), L"Corvane Customer Database [Branch]");
    auto fills = [this] {
        int total = 0;
        for (int kind = 0; kind < kViewCount; ++kind)
            total += View(ViewKind(kind)).fills;
        return total;
    };
    int fillsBefore = fills();

    bool dialogSeen = false;
    WhenWindowShows(L"Multiple Businesses", [&](HWND dialog) {
        dialogSeen = true;
        WhenWindowShows(kConfirmDeleteBusinessTitle, [](HWND box) {
            EXPECT_TRUE(ClickButtonWithText(box, L"Yes, Delete"));
        });
        ClickButton(GetDlgItem(dialog, kDeleteBusinessId));
        PumpFor(100);
        // Cancel, not Select: the deleted business must not stay in the window.
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    SendMessageW(m_handle, WM_COMMAND, kCmdBusinesses, 0);
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(Title(), L"Corvane Customer Database [Primary Ltd]");
    EXPECT_STREQ(m_window->Options().Folder(), m_root.Path());
    wchar_t stored[260];
    ReadUserSetting(L"MultipleBusiness", L"WorkingFolder", L"", stored);
    EXPECT_STREQ(stored, m_root.Path());
    EXPECT_FALSE(FileExists(branch.c_str()));
    EXPECT_GT(fills(), fillsBefore) << "the current view shows the primary business";
}

TEST_F(MainWindowTest, ARestoreThatEndsOnThePrimaryBusinessShowsAndStoresIt) {
    StartOnBranch(m_root.Path());
    RestoreWithoutTheBranch restore;
    Start();
    ASSERT_EQ(Title(), L"Corvane Customer Database [Branch]");
    SendMessageW(m_handle, WM_COMMAND, kCmdRestore, 0);
    EXPECT_FALSE(restore.start.empty()) << "the restore starts in the documents folder";
    EXPECT_EQ(Title(), L"Corvane Customer Database [Primary Ltd]");
    wchar_t stored[260];
    ReadUserSetting(L"MultipleBusiness", L"WorkingFolder", L"", stored);
    EXPECT_STREQ(stored, m_root.Path());
}
