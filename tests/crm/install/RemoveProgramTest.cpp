// The removal steps against a program installed by hand in a private folder and sandboxed
// hives; the message boxes are answered as a user would.

#include "UninstallFixture.h"

#include "crm/install/ProgramFolderRemoval.h"
#include "crm/install/RemoveProgram.h"
#include "quarn/files/FolderTree.h"
#include "quarn/install/RunAtLogon.h"
#include "quarn/settings/Registry.h"
#include "quarn/settings/Settings.h"
#include "support/ChildProcess.h"
#include "support/DialogDriving.h"
#include "support/WindowTestSupport.h"

namespace {

const wchar_t kProductKey[] = L"Software\\Vantor Software\\Corvane";
const wchar_t kMakerKey[] = L"Software\\Vantor Software";

// Answers the message box of that caption with the button and keeps what it said.
struct BoxAnswer {
    BoxAnswer(const wchar_t* caption, const wchar_t* button) {
        WhenWindowShows(caption, [this, button](HWND box) {
            text = StaticTextsOf(box);
            clicked = ClickButtonWithText(box, button);
        });
    }
    std::wstring text;
    bool clicked = false;
};

} // namespace

TEST_F(UninstallTest, RemovesEverythingInOrderAndTheDataOnlyWhenAsked) {
    struct Case {
        const wchar_t* answer;
        bool dataKept;
    } cases[] = {{L"No", true}, {L"Delete All", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer);
        m_calls.clear();
        MakeInstalledState();
        BoxAnswer data(kConfirmDeleteDataCaption, c.answer);
        ASSERT_TRUE(RemoveProgram(m_steps, m_system));
        PumpFor(100);
        EXPECT_TRUE(data.clicked);
        EXPECT_NE(data.text.find(L"Do you want to delete all data folders from your computer as well?"),
                  std::wstring::npos);
        std::wstring exe = InstallFolder() + L"\\corvane.exe";
        CallList expected = {L"remove service",
                             L"remove shell integration",
                             L"delete desktop shortcut",
                             L"delete suite shortcuts to " + exe,
                             L"delete start menu shortcut",
                             L"delete task 1",
                             L"delete uninstall entry"};
        EXPECT_EQ(m_calls, expected);
        EXPECT_FALSE(FileExists(InstallFolder()));
        // The maker's folder in Program Files goes with it when nothing else is left there.
        EXPECT_FALSE(FileExists(m_root.Join(L"Program Files\\Vantor Software")));
        EXPECT_EQ(FileExists(DataRoot() + L"\\Accounts\\1.dat"), c.dataKept);
        EXPECT_EQ(FileExists(m_root.Join(L"ProgramData\\Vantor Software")), c.dataKept);
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            EXPECT_FALSE(KeyExists(root, kProductKey));
            EXPECT_FALSE(KeyExists(root, kMakerKey));
            wchar_t run[260];
            EXPECT_FALSE(ReadRegistryString(root, kRunKeyPath, kRunValueName, L"", run)) << run;
        }
    }
}

TEST_F(UninstallTest, TheMakersKeyStaysWhileAnotherProgramOfTheMakerHasSettings) {
    MakeInstalledState();
    m_registry.PutRaw(HKEY_LOCAL_MACHINE, L"Software\\Vantor Software\\Other", L"Version", L"2");
    BoxAnswer data(kConfirmDeleteDataCaption, L"No");
    ASSERT_TRUE(RemoveProgram(m_steps, m_system));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kProductKey));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Vantor Software\\Other"));
}

TEST_F(UninstallTest, AProgramInUseIsReportedAndNothingIsRemoved) {
    MakeInstalledState();
    std::wstring exe = InstallFolder() + L"\\corvane.exe";
    ChildProcess holder;
    ASSERT_TRUE(holder.Start(L"hold_file", L"\"" + exe + L"\" 30000"));
    ASSERT_TRUE(WaitUntilFileLocked(exe));
    LShellOpenRecorder opened;
    BoxAnswer warning(kUninstallSoftwareCaption, L"More Information");
    EXPECT_FALSE(RemoveProgram(m_steps, m_system));
    PumpFor(100);
    holder.Kill();
    EXPECT_TRUE(warning.clicked);
    EXPECT_NE(warning.text.find(L"Corvane cannot be uninstalled because it is being used by another "
                                L"user on this computer."),
              std::wstring::npos);
    ASSERT_EQ(opened.opened.size(), 1u);
    EXPECT_NE(opened.opened[0].find(L"/kb/10275.html"), std::wstring::npos) << opened.opened[0];
    EXPECT_TRUE(m_calls.empty());
    EXPECT_TRUE(FileExists(InstallFolder() + L"\\farlink.dll"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kProductKey));
}

TEST_F(UninstallTest, AServiceThatCannotBeRemovedStopsAnAdministratorsUninstall) {
    MakeInstalledState();
    m_system.serviceRemoved = false;
    BoxAnswer error(kUninstallSoftwareCaption, L"Continue");
    EXPECT_FALSE(RemoveProgram(m_steps, m_system));
    PumpFor(100);
    EXPECT_NE(error.text.find(L"Administrator Access is required"), std::wstring::npos);
    EXPECT_EQ(m_calls, CallList{L"remove service"});
    EXPECT_TRUE(FileExists(InstallFolder() + L"\\corvane.exe"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kProductKey));
}

TEST_F(UninstallTest, ADoctoredInstallerPathRemovesNothingOutsideTheInstallFolder) {
    MakeInstalledState();
    // Every user may write the machine's settings: the path names another program's folder.
    std::wstring other = m_root.Join(L"Important");
    ASSERT_TRUE(CreateFolderTree(other.c_str()));
    WriteFileBytes(other + L"\\corvane.exe", "MZ someone else's");
    WriteFileBytes(other + L"\\ledger.xls", "numbers");
    WriteMachineSetting(L"Settings", L"InstallerPath", other.c_str());
    WriteUserSetting(L"Settings", L"InstallerPath", L"C:\\");
    BoxAnswer data(kConfirmDeleteDataCaption, L"No");
    ASSERT_TRUE(RemoveProgram(m_steps, m_system));
    EXPECT_TRUE(FileExists(other + L"\\ledger.xls"));
    EXPECT_TRUE(FileExists(other + L"\\corvane.exe"));
    EXPECT_FALSE(FileExists(InstallFolder()));
}

TEST_F(UninstallTest, AnInstallFolderWithoutTheProgramStaysUnlessItIsEmpty) {
    struct Case {
        const wchar_t* otherFile;
        bool folderStays;
    } cases[] = {{nullptr, false}, {L"notes.txt", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "other file " << (c.otherFile != nullptr));
        MakeInstalledState();
        DeleteFileW((InstallFolder() + L"\\corvane.exe").c_str());
        DeleteFileW((InstallFolder() + L"\\farlink.dll").c_str());
        if (c.otherFile)
            WriteFileBytes(InstallFolder() + L"\\" + c.otherFile, "kept");
        BoxAnswer data(kConfirmDeleteDataCaption, L"No");
        ASSERT_TRUE(RemoveProgram(m_steps, m_system));
        EXPECT_EQ(FileExists(InstallFolder()), c.folderStays);
        EXPECT_EQ(FileExists(m_root.Join(L"Program Files\\Vantor Software")), c.folderStays);
    }
}

TEST_F(UninstallTest, OnlyAPlainFolderHoldingTheProgramIsRemovable) {
    std::wstring empty = m_root.Join(L"Empty");
    CreateFolderTree(empty.c_str());
    std::wstring program = m_root.Join(L"Program");
    CreateFolderTree(program.c_str());
    WriteFileBytes(program + L"\\corvane.exe", "MZ");
    std::wstring exeFolder = m_root.Join(L"Folder");
    CreateFolderTree((exeFolder + L"\\corvane.exe").c_str());
    struct Case {
        std::wstring folder;
        bool removable;
    } cases[] = {
        {L"", false},
        {L"C:\\", false},
        {L"C:", false},
        {L"Program", false},
        {L"\\\\server\\share\\Corvane", false},
        {program, true},
        {program + L"\\", false},
        {empty + L"\\..\\Program", false},
        {empty, false},
        {exeFolder, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRemovableProgramFolder(c.folder.c_str()), c.removable) << c.folder;
}
