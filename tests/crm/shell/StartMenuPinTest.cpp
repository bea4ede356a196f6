#include "support/ChildProcess.h"
#include "support/TestFolder.h"

#include <windows.h>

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

// Under Wine (as Windows 10) the shell offers no verb named by its "Pin to Start" caption, so
// nothing is pinned and the link's target never runs.
TEST(StartMenuPin, WithoutTheShellsPinVerbNothingIsPinnedAndNothingRuns) {
    TestFolder folder;
    std::wstring target = folder.Join(L"Suite Probe\\argument_recorder.exe");
    CreateDirectoryW(folder.Join(L"Suite Probe").c_str(), nullptr);
    ASSERT_TRUE(CopyFileW((HelperFolder() + L"\\argument_recorder.exe").c_str(), target.c_str(),
                          FALSE));
    std::wstring link = folder.Join(L"Vantor Suite.lnk");
    AsWindows10 windows10;
    ChildProcess probe;
    ASSERT_TRUE(probe.Start(L"start_pin_shell_probe", L"\"" + link + L"\" \"" + target + L"\""));
    EXPECT_EQ(probe.Wait(60000), 0);
    Sleep(1500);
    EXPECT_EQ(GetFileAttributesW(folder.Join(L"Suite Probe\\arguments.txt").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

} // namespace
