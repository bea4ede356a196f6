#include "crm/shell/ExtFind.h"
#include "crm/shell/FileClasses.h"
#include "crm/shell/ShellIntegration.h"
#include "quarn/install/CompanionDownloads.h"
#include "support/ChildProcess.h"
#include "support/DialogDriving.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr wchar_t kExe[] = L"C:\\Program Files\\Corvane\\corvane.exe";

// Installs a program the way its setup would: the maker's key and the exe (the argument
// recorder) in its folder.
class FakeSetupDownloads : public LCompanionDownloads {
public:
    explicit FakeSetupDownloads(std::wstring programFiles) : m_programFiles(std::move(programFiles)) {}
    int DownloadAndRunComponent(const wchar_t*, LJobContext&, const wchar_t* setupName, bool,
                                const wchar_t* source) override {
        setups += std::wstring(setupName) + L"/" + source + L";";
        std::wstring folder = m_programFiles + L"\\Vantor Software\\Pdfwright";
        CreateDirectoryW((m_programFiles + L"\\Vantor Software").c_str(), nullptr);
        CreateDirectoryW(folder.c_str(), nullptr);
        std::wstring recorder = HelperFolder() + L"\\argument_recorder.exe";
        if (!CopyFileW(recorder.c_str(), (folder + L"\\Pdfwright.exe").c_str(), FALSE))
            return kComponentFailed;
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Vantor Software\\Pdfwright", 0, nullptr, 0,
                        KEY_WRITE, nullptr, &key, nullptr);
        RegCloseKey(key);
        return kComponentDone;
    }
    std::wstring setups;

private:
    std::wstring m_programFiles;
};

class ExtFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.IsActive());
        CreateDirectoryW(programFiles.c_str(), nullptr);
        SetCompanionDownloads(&downloads);
    }
    void TearDown() override { SetCompanionDownloads(nullptr); }

    RegistrySandbox sandbox;
    TestFolder folder;
    std::wstring programFiles = folder.Join(L"Program Files");
    FakeSetupDownloads downloads{programFiles};
    ShellIntegration shell{kExe, ShellFolders{}};
};

TEST_F(ExtFindTest, InstallsTheMissingProgramOpensTheFileWithItAndDropsItsVerbs) {
    shell.RegisterVerbs();
    ASSERT_TRUE(KeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\pdffile\\Shell\\Vantoredit"));
    std::wstring question;
    WhenWindowShows(L"Install-on-Demand Component", [&](HWND dialog) {
        question = StaticTextsOf(dialog);
        EXPECT_TRUE(ClickButtonWithText(dialog, L"Run Pdfwright"));
    });
    std::wstring document = folder.Join(L"My Reports\\March figures.pdf");
    ExtFindPlaces places{programFiles, &shell};
    ASSERT_TRUE(RunExtFind(L"Pdfwright", document.c_str(), places));

    EXPECT_NE(question.find(L"An install-on-demand tool (Pdfwright) is required"),
              std::wstring::npos);
    EXPECT_EQ(downloads.setups, L"pdfwsetup/ie;");
    std::wstring record = programFiles + L"\\Vantor Software\\Pdfwright\\arguments.txt";
    ASSERT_TRUE(PumpUntil(
        [&] { return GetFileAttributesW(record.c_str()) != INVALID_FILE_ATTRIBUTES; }, 20000));
    PumpFor(200);
    std::string expected;
    for (wchar_t c : document)
        expected += static_cast<char>(c);
    EXPECT_EQ(ReadFileBytes(record), expected + "\n");
    // The program is installed now: its verbs are gone, the others stay.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\pdffile\\Shell\\Vantoredit"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\docfile\\Shell\\Vantorconvert"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\jpgfile\\Shell\\Vantorimage"));
}

TEST_F(ExtFindTest, CancelledOrUnknownProgramsStartNothing) {
    WhenWindowShows(L"Install-on-Demand Component",
                    [](HWND dialog) { EXPECT_TRUE(ClickButtonWithText(dialog, L"Cancel")); });
    ExtFindPlaces places{programFiles, &shell};
    EXPECT_FALSE(RunExtFind(L"Pdfwright", L"C:\\a.pdf", places));
    EXPECT_EQ(downloads.setups, L"");
    // Not in the table, or not a plain program name: nothing is asked or installed.
    EXPECT_FALSE(RunExtFind(L"Unknownware", L"C:\\a.pdf", places));
    EXPECT_FALSE(RunExtFind(L"..\\..\\Windows\\notepad", nullptr, places));
    EXPECT_EQ(FindMakerProgramExe(programFiles, L".."), L"");
    EXPECT_EQ(downloads.setups, L"");
}

} // namespace
