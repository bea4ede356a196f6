#include "crm/suite/SuiteProgramStart.h"
#include "quarn/install/CompanionDownloads.h"
#include "support/ChildProcess.h"
#include "support/DialogDriving.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A setup that installs the program (its settings key and, as its exe, the argument recorder)
// or answers as it was told.
class SetupDownloads : public LCompanionDownloads {
public:
    explicit SetupDownloads(std::wstring folder) : m_folder(std::move(folder)) {}
    int DownloadAndRunComponent(const wchar_t*, LJobContext&, const wchar_t* setupName, bool,
                                const wchar_t* source) override {
        setups += std::wstring(setupName) + L"/" + source + L";";
        if (result == kComponentDone) {
            HKEY key = nullptr;
            RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Vantor Software\\Pixelane\\Settings", 0,
                            nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
            RegCloseKey(key);
            CopyFileW((HelperFolder() + L"\\argument_recorder.exe").c_str(), Exe().c_str(), FALSE);
        }
        return result;
    }
    bool FindCompanionProgram(const wchar_t* program, bool currentOnly, wchar_t* exe,
                              size_t capacity) override {
        found += std::wstring(program) + (currentOnly ? L"+" : L"") + L";";
        if (GetFileAttributesW(Exe().c_str()) == INVALID_FILE_ATTRIBUTES)
            return false;
        wcsncpy(exe, Exe().c_str(), capacity - 1);
        exe[capacity - 1] = L'\0';
        return true;
    }
    std::wstring Exe() const { return m_folder + L"\\Pixelane.exe"; }

    int result = kComponentDone;
    std::wstring setups;
    std::wstring found;

private:
    std::wstring m_folder;
};

class SuiteProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.IsActive());
        SetCompanionDownloads(&downloads);
    }
    void TearDown() override { SetCompanionDownloads(nullptr); }
    bool Ran() const {
        std::wstring record = std::wstring(folder.Path()) + L"\\arguments.txt";
        return PumpUntil([&] { return GetFileAttributesW(record.c_str()) != INVALID_FILE_ATTRIBUTES; },
                         20000);
    }

    RegistrySandbox sandbox;
    TestFolder folder;
    SetupDownloads downloads{folder.Path()};
    const SuiteProduct& pixelane = *FindSuiteProduct(L"Pixelane");
};

TEST_F(SuiteProgramStartTest, AMissingProgramIsInstalledWithTheSuiteCodeThenStarted) {
    EXPECT_TRUE(StartSuiteProgram(pixelane, nullptr));
    EXPECT_EQ(downloads.setups, L"pxlsetup/su;");
    EXPECT_EQ(downloads.found, L"Pixelane+;");
    EXPECT_TRUE(Ran());
    // Installed now: the next start needs no download.
    EXPECT_TRUE(StartSuiteProgram(pixelane, nullptr));
    EXPECT_EQ(downloads.setups, L"pxlsetup/su;");
}

TEST_F(SuiteProgramStartTest, AFailedDownloadSaysWhereToGetItAndACancelSaysNothing) {
    downloads.result = kComponentFailed;
    std::wstring message;
    WhenWindowShows(L"Corvane Customer Database", [&](HWND box) {
        message = StaticTextsOf(box);
        SendMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(StartSuiteProgram(pixelane, nullptr));
    EXPECT_NE(message.find(L"Corvane Customer Database cannot launch the program required to "
                           L"perform the selected task. Please go to "
                           L"https://www.vantorsoftware.com/software/index.html to download it "
                           L"and try again."),
              std::wstring::npos)
        << message;

    downloads.result = kComponentCancelled;
    EXPECT_FALSE(StartSuiteProgram(pixelane, nullptr));
    EXPECT_EQ(downloads.setups, L"pxlsetup/su;pxlsetup/su;");
    EXPECT_EQ(FindProcessWindow(L"Corvane Customer Database"), nullptr);
}

} // namespace
