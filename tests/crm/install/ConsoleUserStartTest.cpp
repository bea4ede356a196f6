// Starting a program as the console's user: the file with its parameters, and nothing for a
// file that is not there.

#include "crm/install/ConsoleUserStart.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::wstring HelperPath(const wchar_t* name) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

} // namespace

TEST(ConsoleUserStartTest, StartsTheFileWithItsParametersAndNothingThatIsMissing) {
    TestFolder folder;
    std::wstring output = folder.Join(L"started.txt");
    std::wstring parameters = L"\"" + output + L"\" started 2";
    ASSERT_TRUE(RunAsConsoleUser(HelperPath(L"append_lines.exe").c_str(), parameters.c_str(),
                                 SW_HIDE));
    EXPECT_TRUE(
        WaitUntil(10000, [&] { return ReadFileBytes(output) == "started 1\r\nstarted 2\r\n"; }))
        << ReadFileBytes(output);

    EXPECT_FALSE(RunAsConsoleUser(folder.Join(L"missing.exe").c_str(), nullptr, SW_SHOWNORMAL));
}
