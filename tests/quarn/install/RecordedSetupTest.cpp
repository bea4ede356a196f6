// The setups the installer recorded for Repair and Rollback: every user may write the values,
// so only an existing file directly in the install folder starts, through the signer check.

#include "quarn/install/RecordedSetup.h"
#include "quarn/settings/Settings.h"
#include "support/RecordingSetupPart.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

void WriteFileText(const std::wstring& path) {
    std::ofstream(path.c_str()) << "setup";
}

} // namespace

TEST(RecordedSetup, OnlyAnExistingSetupDirectlyInTheInstallFolderIsStarted) {
    RegistrySandbox sandbox;
    ASSERT_TRUE(sandbox.IsActive());
    TempFolder install, elsewhere;
    std::wstring inside = install.Path() + L"\\corvanesetup_v3.00.exe";
    std::wstring outside = elsewhere.Path() + L"\\corvanesetup_v3.00.exe";
    WriteFileText(inside);
    WriteFileText(outside);
    struct Case {
        std::wstring recorded;
        bool started;
    };
    const Case cases[] = {
        {inside, true},
        {outside, false},
        {install.Path() + L"\\missing.exe", false},
        {install.Path() + L"\\sub\\..\\..\\" + elsewhere.Path().substr(elsewhere.Path().rfind(L'\\') + 1) +
             L"\\corvanesetup_v3.00.exe",
         false},
        {L"\\\\server\\share\\corvanesetup_v3.00.exe", false},
        {install.Path(), false},
        {L"", false},
    };
    for (const Case& c : cases) {
        WriteMachineSetting(L"Software", L"PreviousInstaller", c.recorded.c_str());
        RecordingSetupPart setup;
        EXPECT_EQ(StartRecordedSetup(kRollbackSetupValue, install.Path().c_str(), setup), c.started) << c.recorded;
        if (c.started) {
            ASSERT_EQ(setup.started.size(), 1u);
            EXPECT_EQ(_wcsicmp(setup.started[0].c_str(), inside.c_str()), 0) << setup.started[0];
        } else {
            EXPECT_TRUE(setup.started.empty()) << c.recorded;
        }
    }
}
