#include "quarn/system/ShellLink.h"
#include "support/ChildProcess.h"
#include "support/TestFolder.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr wchar_t kProbeDefaults[] = L"Software\\Wine\\AppDefaults\\start_pin_shell_probe.exe";

// Makes the probe see Windows 10 (Wine reads the setting when a process starts).
class AsWindows10 {
public:
    AsWindows10() {
        RegCreateKeyExW(HKEY_CURRENT_USER, kProbeDefaults, 0, nullptr, 0, KEY_WRITE, nullptr, &m_key,
                        nullptr);
        const wchar_t version[] = L"win10";
        if (m_key)
            RegSetValueExW(m_key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                           sizeof version);
    }
    ~AsWindows10() {
        if (m_key)
            RegCloseKey(m_key);
        RegDeleteKeyW(HKEY_CURRENT_USER, kProbeDefaults);
    }
    AsWindows10(const AsWindows10&) = delete;
    AsWindows10& operator=(const AsWindows10&) = delete;

private:
    HKEY m_key = nullptr;
};

// A copy of the argument recorder that writes "arguments.txt" beside itself if it ever runs.
std::wstring CopyRecorder(const TestFolder& folder) {
    std::wstring target = folder.Join(L"Suite Probe\\argument_recorder.exe");
    CreateDirectoryW(folder.Join(L"Suite Probe").c_str(), nullptr);
    EXPECT_TRUE(CopyFileW((HelperFolder() + L"\\argument_recorder.exe").c_str(), target.c_str(),
                          FALSE));
    return target;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Under Wine (as Windows 10) the shell offers no verb named by its "Pin to Start" caption, so
// nothing is pinned and the link's target never runs.
TEST(StartMenuPin, WithoutTheShellsPinVerbNothingIsPinnedAndNothingRuns) {
    TestFolder folder;
    std::wstring target = CopyRecorder(folder);
    std::wstring link = folder.Join(L"Vantor Suite.lnk");
    AsWindows10 windows10;
    ChildProcess probe;
    ASSERT_TRUE(probe.Start(L"start_pin_shell_probe", L"pin \"" + link + L"\" \"" + target + L"\""));
    EXPECT_EQ(probe.Wait(60000), 0);
    Sleep(1500);
    EXPECT_FALSE(Exists(folder.Join(L"Suite Probe\\arguments.txt")));
}

// From Windows 8 on the quick install folders give way to one suite shortcut.
TEST(StartMenuPin, FromWindows8OnTheSuiteShortcutReplacesTheQuickInstallFolders) {
    TestFolder folder;
    std::wstring exe = CopyRecorder(folder);
    std::wstring old = folder.Join(L"Common Programs\\Business Related Programs");
    ASSERT_EQ(SHCreateDirectoryExW(nullptr, old.c_str(), nullptr), ERROR_SUCCESS);
    AsWindows10 windows10;
    ChildProcess probe;
    ASSERT_TRUE(probe.Start(L"start_pin_shell_probe",
                            L"menu \"" + std::wstring(folder.Path()) + L"\" \"" + exe + L"\""));
    EXPECT_EQ(probe.Wait(60000), 0);
    EXPECT_FALSE(Exists(old));
    wchar_t target[MAX_PATH] = {};
    EXPECT_TRUE(GetShellLinkTarget(folder.Join(L"Common Programs\\Vantor Suite.lnk").c_str(), target,
                                   MAX_PATH));
    EXPECT_EQ(std::wstring(target), exe);
    Sleep(1500);
    EXPECT_FALSE(Exists(folder.Join(L"Suite Probe\\arguments.txt")));
}

} // namespace
