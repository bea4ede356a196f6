// The Add/Remove Programs entry in the machine's hive, and in the user's when the machine's
// cannot be written (a user who is not an administrator); and its removal from both.

#include "InstallTestSupport.h"

#include "crm/install/InstallerSteps.h"
#include "quarn/files/DataRoot.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <string>

namespace {

const wchar_t kEntryKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvane";

std::wstring EntryValue(HKEY root, const wchar_t* name) {
    wchar_t value[520] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(root, kEntryKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return L"<missing>";
    return value;
}

DWORD EntrySize(HKEY root) {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(root, kEntryKey, L"EstimatedSize", RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
        return 0xFFFFFFFF;
    return value;
}

// The machine's entry key exists with that access list: one that refuses new values stands for
// a user without the rights.
void DenyMachineEntryWrites(const wchar_t* sddl) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kEntryKey, 0, nullptr, 0, WRITE_DAC, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1,
                                                                     &descriptor, nullptr));
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
    LocalFree(descriptor);
    RegCloseKey(key);
}

} // namespace

TEST(UninstallEntryTest, TheEntryGoesToTheMachineElseToTheUser) {
    struct Case {
        const char* name;
        bool machineWritable;
    } cases[] = {{"administrator", true}, {"no administrator rights", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallCaseScope scope;
        ASSERT_TRUE(scope.registry.IsActive());
        std::wstring install = scope.MakeFolder(L"Corvane"), data = scope.MakeFolder(L"Data");
        WriteFileBytes(install + L"\\corvane.exe", std::string(3000, 'x'));
        WriteFileBytes(data + L"\\record.dat", std::string(2200, 'y'));
        SetDataRootFolder(data.c_str());
        if (!c.machineWritable)
            DenyMachineEntryWrites(L"D:(D;;0x6;;;WD)(A;;KA;;;WD)");
        std::wstring exe = install + L"\\corvane.exe";
        std::wstring command = L"\"" + exe + L"\" -uninstall";

        EXPECT_TRUE(WriteUninstallEntry(exe.c_str(), command.c_str()));

        HKEY holder = c.machineWritable ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        HKEY other = c.machineWritable ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
        EXPECT_EQ(EntryValue(holder, L"UninstallString"), command);
        EXPECT_EQ(EntryValue(holder, L"DisplayName"), L"Corvane Customer Database");
        EXPECT_EQ(EntryValue(holder, L"InstallLocation"), install);
        EXPECT_EQ(EntryValue(holder, L"DisplayIcon"), exe);
        // (3,000 + 2,200 bytes) / 1024, rounded down.
        EXPECT_EQ(EntrySize(holder), 5u);
        EXPECT_EQ(EntryValue(other, L"UninstallString"), L"<missing>");

        if (!c.machineWritable)
            DenyMachineEntryWrites(L"D:(A;;KA;;;WD)");
        DeleteUninstallEntry();
        EXPECT_EQ(EntryValue(HKEY_LOCAL_MACHINE, L"DisplayName"), L"<missing>");
        EXPECT_EQ(EntryValue(HKEY_CURRENT_USER, L"DisplayName"), L"<missing>");
        SetDataRootFolder(nullptr);
    }
}
