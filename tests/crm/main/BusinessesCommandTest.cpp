#include "MainWindowFixture.h"

#include "crm/main/DesktopParts.h"
#include "crm/profiles/BusinessProfiles.h"
#include "crm/profiles/BusinessesDialog.h"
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

} // namespace

TEST_F(MainWindowTest, DeletingTheActiveBusinessShowsAndKeepsThePrimaryOne) {
    PutRecord(L"Misc", L"Company", "Name=Primary%20Ltd");
    std::wstring branch = m_root.Join(L"MultiBus\\1");
    CreateDirectoryW(m_root.Join(L"MultiBus").c_str(), nullptr);
    CreateDirectoryW(branch.c_str(), nullptr);
    CreateDirectoryW((branch + L"\\Misc").c_str(), nullptr);
    WriteFileBytes(branch + L"\\Misc\\Company.dat", "Name=Branch");
    WriteUserSetting(L"MultipleBusiness", L"WorkingFolder", branch.c_str());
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
