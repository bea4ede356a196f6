#include "InstallTestSupport.h"

#include "crm/install/InstallerSteps.h"
#include "quarn/settings/Settings.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

enum class Where { Machine, PerUser, None };

struct FolderCase {
    const char* name;
    const wchar_t* failingBelow; // relative to the test's Program Files; null: nothing fails
    DWORD error;
    bool corvaneExists;  // an administrator's install left the machine-wide folder
    bool perUserExists;  // an earlier per-user install left its folder and settings
    Where expected;
    const wchar_t* userSpecific;     // the user's Settings\UserSpecific afterwards ("" none)
    const wchar_t* installedByAdmin; // the machine's Settings\InstalledByAdmin ("" none)
    bool reportsAdminInstall;
};

const FolderCase kFolderCases[] = {
    {"writable", nullptr, 0, false, false, Where::Machine, L"", L"1", false},
    {"writable after a per-user install", nullptr, 0, false, true, Where::Machine, L"", L"1",
     false},
    {"access denied inside an administrator's folder", L"Vantor Software\\Corvane\\testfolder",
     ERROR_ACCESS_DENIED, true, false, Where::None, L"1", L"", true},
    {"access denied without the folder", L"Vantor Software\\Corvane", ERROR_ACCESS_DENIED, false,
     false, Where::PerUser, L"1", L"", false},
    {"path not found", L"Vantor Software", ERROR_PATH_NOT_FOUND, false, false, Where::PerUser,
     L"1", L"", false},
    {"another failure keeps the machine-wide folder", L"Vantor Software\\Corvane",
     ERROR_WRITE_PROTECT, false, false, Where::Machine, L"", L"", false},
};

std::wstring ReadSettingOf(HKEY root, const wchar_t* name) {
    wchar_t value[kSettingTextSize];
    if (root == HKEY_CURRENT_USER)
        ReadUserSetting(L"Settings", name, L"", value);
    else
        ReadMachineSetting(L"Settings", name, L"", value);
    return value;
}

} // namespace

TEST(InstallFolderTest, ChoosesTheMachineOrTheUsersFolderAsTheRightsAllow) {
    for (const FolderCase& c : kFolderCases) {
        SCOPED_TRACE(c.name);
        InstallCaseScope scope;
        ASSERT_TRUE(scope.registry.IsActive());
        std::wstring programFiles = scope.MakeFolder(L"Program Files");
        std::wstring appData = scope.MakeFolder(L"AppData");
        std::wstring machine = programFiles + L"\\Vantor Software\\Corvane";
        std::wstring perUser = appData + L"\\Vantor Software\\Program Files\\Corvane";
        if (c.corvaneExists) {
            CreateDirectoryW((programFiles + L"\\Vantor Software").c_str(), nullptr);
            CreateDirectoryW(machine.c_str(), nullptr);
        }
        // Left by an earlier per-user install: its folder, UserSpecific and a setting of its own.
        WriteUserSetting(L"Settings", L"UserSpecific", L"1");
        WriteUserSetting(L"Email", L"Host", L"mail.example.com");
        WriteMachineSetting(L"Settings", L"InstalledByAdmin", L"stale");
        if (c.perUserExists) {
            for (const wchar_t* level : {L"\\Vantor Software", L"\\Vantor Software\\Program Files",
                                         L"\\Vantor Software\\Program Files\\Corvane"})
                CreateDirectoryW((appData + level).c_str(), nullptr);
        }
        TestFolderSystem system(programFiles, appData);
        if (c.failingBelow) {
            system.failingFolder = programFiles + L"\\" + c.failingBelow;
            system.failure = c.error;
        }
        RecordingReporter reporter;
        ForgetInstallFolderChoice();

        wchar_t chosen[MAX_PATH];
        bool ok = ChooseInstallFolder(chosen, MAX_PATH);

        EXPECT_EQ(ok, c.expected != Where::None);
        if (c.expected == Where::Machine) {
            EXPECT_EQ(std::wstring(chosen), machine);
        }
        if (c.expected == Where::PerUser) {
            EXPECT_EQ(std::wstring(chosen), perUser);
            EXPECT_NE(GetFileAttributesW(perUser.c_str()), INVALID_FILE_ATTRIBUTES);
        }
        EXPECT_EQ(ReadSettingOf(HKEY_CURRENT_USER, L"UserSpecific"), c.userSpecific);
        EXPECT_EQ(ReadSettingOf(HKEY_LOCAL_MACHINE, L"InstalledByAdmin"), c.installedByAdmin);
        // The probe folder is never left behind.
        EXPECT_EQ(GetFileAttributesW((machine + L"\\testfolder").c_str()), INVALID_FILE_ATTRIBUTES);
        wchar_t host[kSettingTextSize];
        ReadMachineSetting(L"Email", L"Host", L"", host);
        EXPECT_EQ(std::wstring(host), c.perUserExists ? L"mail.example.com" : L"");
        ASSERT_EQ(reporter.shown.size(), c.reportsAdminInstall ? 1u : 0u);
        if (c.reportsAdminInstall) {
            EXPECT_NE(reporter.shown[0].text.find(L"previously installed on this computer by an "
                                                  L"Administrator"),
                      std::wstring::npos);
            EXPECT_EQ(reporter.shown[0].caption, L"Install Error");
        }

        // The answer is kept: the second call neither asks the folders nor reports again.
        system.failingFolder = programFiles;
        system.failure = ERROR_ACCESS_DENIED;
        wchar_t again[MAX_PATH];
        EXPECT_EQ(ChooseInstallFolder(again, MAX_PATH), ok);
        if (ok) {
            EXPECT_EQ(std::wstring(again), std::wstring(chosen));
        }
        EXPECT_EQ(reporter.shown.size(), c.reportsAdminInstall ? 1u : 0u);
        ForgetInstallFolderChoice();
    }
}
