#include "quarn/install/MakerPrograms.h"
#include "tests/support/RegistrySandbox.h"

#include <gtest/gtest.h>

namespace {

void CreateKey(HKEY hive, const wchar_t* path) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(hive, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

struct InstalledCase {
    HKEY hive;
    const wchar_t* key;
    bool related;      // IsRelatedProgramInstalled(..., false)
    bool relatedOwn;   // IsRelatedProgramInstalled(..., true)
    bool maker;        // IsMakerProgramInstalled
};

TEST(MakerPrograms, AProgramCountsAsInstalledByItsKeys) {
    const InstalledCase cases[] = {
        {HKEY_LOCAL_MACHINE, L"Software\\Vantor Software\\Ledgerly\\Settings", true, true, true},
        {HKEY_CURRENT_USER, L"Software\\Vantor Software\\Ledgerly\\Settings", true, true, true},
        {HKEY_CURRENT_USER, L"Software\\Vantor Larkfield Sound\\Ledgerly\\Settings", true, false,
         true},
        // The program's key without its settings: installed for the shell, not yet for offers.
        {HKEY_LOCAL_MACHINE, L"Software\\Vantor Software\\Ledgerly", false, false, true},
        {HKEY_CURRENT_USER, L"Software\\Vantor Software\\Other\\Settings", false, false, false},
    };
    for (const InstalledCase& c : cases) {
        RegistrySandbox sandbox;
        ASSERT_TRUE(sandbox.IsActive());
        CreateKey(c.hive, c.key);
        SCOPED_TRACE(testing::Message() << c.key);
        EXPECT_EQ(IsRelatedProgramInstalled(L"Ledgerly", false), c.related);
        EXPECT_EQ(IsRelatedProgramInstalled(L"Ledgerly", true), c.relatedOwn);
        EXPECT_EQ(IsMakerProgramInstalled(L"Ledgerly"), c.maker);
    }
    EXPECT_FALSE(IsRelatedProgramInstalled(L"", false));
    EXPECT_FALSE(IsMakerProgramInstalled(L""));
}

} // namespace
