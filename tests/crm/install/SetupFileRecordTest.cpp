// The setup file kept for a repair and the machine's record of it and of its predecessor.

#include "InstallTestSupport.h"

#include "crm/install/SetupFileRecord.h"
#include "quarn/settings/Settings.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::wstring Software(const wchar_t* name) {
    wchar_t value[kSettingTextSize];
    ReadMachineSetting(L"Software", name, L"<none>", value);
    return value;
}

void PutSoftware(const wchar_t* name, const std::wstring& value) {
    if (!value.empty())
        WriteMachineSetting(L"Software", name, value.c_str());
}

} // namespace

TEST(SetupFileRecordTest, TheSetupIsKeptAndTheInstallerBeforeItRemembered) {
    const std::wstring kOther = L"C:\\Downloads\\corvanesetup_v2.90.exe";
    const std::wstring kOlder = L"C:\\Downloads\\corvanesetup_v2.50.exe";
    const std::wstring kSameVersion = L"C:\\Downloads\\corvanesetup_v3.01.exe";
    const std::wstring kCopy = L"<copy>"; // the copy in the install folder
    struct Case {
        const char* name;
        std::wstring installer, previous; // recorded before ("" none)
        std::wstring expectedInstaller, expectedPrevious;
    } cases[] = {
        {"first install", L"", L"", kCopy, L"<none>"},
        {"a rerun of the same setup", kCopy, kOlder, kCopy, kOlder},
        {"an update, nothing before", kOther, L"", kCopy, kOther},
        {"an update after an update", kOther, kOlder, kCopy, kOther},
        {"an update over this version's setup", kOther, kSameVersion, kCopy, L"<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallCaseScope scope;
        ASSERT_TRUE(scope.registry.IsActive());
        std::wstring install = scope.MakeFolder(L"Corvane");
        std::wstring setup = scope.folder.Join(L"Setup.exe");
        WriteFileBytes(setup, "MZ setup bytes");
        std::wstring copy = install + L"\\corvanesetup_v3.01.exe";
        auto resolve = [&](const std::wstring& value) { return value == kCopy ? copy : value; };
        PutSoftware(L"Installer", resolve(c.installer));
        PutSoftware(L"PreviousInstaller", resolve(c.previous));

        EXPECT_TRUE(KeepSetupFile(setup.c_str(), install.c_str()));

        EXPECT_EQ(ReadFileBytes(copy), "MZ setup bytes");
        EXPECT_EQ(Software(L"Installer"), resolve(c.expectedInstaller));
        EXPECT_EQ(Software(L"PreviousInstaller"), resolve(c.expectedPrevious));
    }
}

TEST(SetupFileRecordTest, ASetupRunFromItsKeptCopyIsNotCopiedOntoItself) {
    RegistrySandbox registry;
    TestFolder folder;
    std::wstring copy = folder.Join(L"CORVANESETUP_V3.01.EXE");
    WriteFileBytes(copy, "kept");
    EXPECT_TRUE(KeepSetupFile(copy.c_str(), folder.Path()));
    EXPECT_EQ(ReadFileBytes(copy), "kept");
    EXPECT_EQ(Software(L"Installer"), folder.Join(L"corvanesetup_v3.01.exe"));
    // A setup file that cannot be read fails the step.
    EXPECT_FALSE(KeepSetupFile(folder.Join(L"gone.exe").c_str(), folder.Path()));
}
