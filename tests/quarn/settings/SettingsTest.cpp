#include "quarn/base/LStringList.h"
#include "quarn/settings/Registry.h"
#include "quarn/settings/Settings.h"

#include "support/RegistrySandbox.h"

#include <aclapi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t kSection[] = L"TestSection";
const wchar_t kSectionKey[] = L"Software\\Vantor Software\\Corvane\\TestSection";

class Settings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.IsActive()); }
    RegistrySandbox sandbox;
};

} // namespace

TEST_F(Settings, TheKeyOfASection) {
    wchar_t path[260];
    FormatSettingsKeyPath(path, L"WebServer");
    EXPECT_STREQ(path, L"Software\\Vantor Software\\Corvane\\WebServer");
}

TEST_F(Settings, TextsUpTo259CharactersAreReadLongerOnesGiveTheDefault) {
    std::wstring fits(259, L'a');
    std::wstring tooLong(300, L'b');
    std::wstring exactly260(260, L'c');
    WriteUserSetting(kSection, L"Fits", fits.c_str());
    WriteUserSetting(kSection, L"TooLong", tooLong.c_str());
    WriteMachineSetting(kSection, L"Exactly260", exactly260.c_str());
    wchar_t out[260];
    EXPECT_EQ(ReadUserSetting(kSection, L"Fits", L"default", out), 259);
    EXPECT_EQ(std::wstring(out), fits);
    EXPECT_EQ(ReadUserSetting(kSection, L"TooLong", L"default", out), 7);
    EXPECT_STREQ(out, L"default");
    ReadMachineSetting(kSection, L"Exactly260", L"default", out);
    EXPECT_STREQ(out, L"default");
    EXPECT_TRUE(UserSettingExists(kSection, L"Fits"));
    EXPECT_FALSE(UserSettingExists(kSection, L"TooLong"));
    // The value is there whole; only the settings reads refuse it.
    std::wstring raw;
    ASSERT_TRUE(sandbox.GetRaw(HKEY_CURRENT_USER, kSectionKey, L"TooLong", raw));
    EXPECT_EQ(raw, tooLong);
}

TEST_F(Settings, MissingValuesAndSectionsGiveTheDefault) {
    wchar_t out[260];
    EXPECT_EQ(ReadMachineSetting(L"NoSuchSection", L"X", L"dflt", out), 4);
    EXPECT_STREQ(out, L"dflt");
    EXPECT_EQ(ReadUserSettingInt(L"NoSuchSection", L"X", 17), 17);
    EXPECT_TRUE(ReadUserSettingBool(L"NoSuchSection", L"X", true));
    EXPECT_FALSE(UserSettingExists(L"NoSuchSection", L"X"));
}

TEST_F(Settings, IntegersReadTheirLeadingDigitsAndMinusOneReadsAsMinusOne) {
    const std::pair<const wchar_t*, int> cases[] = {
        {L"42", 42}, {L"-1", -1}, {L"7abc", 7}, {L"abc", 0}, {L"", 99}, {L"-2147483648", INT_MIN},
    };
    for (const auto& [text, expected] : cases) {
        WriteUserSetting(kSection, L"N", text);
        WriteMachineSetting(kSection, L"N", text);
        EXPECT_EQ(ReadUserSettingInt(kSection, L"N", 99), expected) << text;
        EXPECT_EQ(ReadMachineSettingInt(kSection, L"N", 99), expected) << text;
    }
    WriteMachineSettingInt(kSection, L"Runs", -1);
    std::wstring raw;
    sandbox.GetRaw(HKEY_LOCAL_MACHINE, kSectionKey, L"Runs", raw);
    EXPECT_EQ(raw, L"-1");
    WriteUserSettingInt(kSection, L"Port", 2122);
    EXPECT_EQ(ReadUserSettingInt(kSection, L"Port", 0), 2122);
}

TEST_F(Settings, BooleansAreTrueUnlessTheyStartWithZero) {
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"0abc", false}, {L"yes", true}, {L"1", true}, {L"0", false}, {L"no", true},
    };
    for (const auto& [text, expected] : cases) {
        WriteUserSetting(kSection, L"B", text);
        EXPECT_EQ(ReadUserSettingBool(kSection, L"B", !expected), expected) << text;
    }
    WriteUserSetting(kSection, L"B", L"");
    EXPECT_TRUE(ReadUserSettingBool(kSection, L"B", true));
    EXPECT_FALSE(ReadUserSettingBool(kSection, L"B", false));
    WriteMachineSettingBool(kSection, L"On", true);
    WriteUserSettingBool(kSection, L"On", false);
    std::wstring raw;
    sandbox.GetRaw(HKEY_LOCAL_MACHINE, kSectionKey, L"On", raw);
    EXPECT_EQ(raw, L"1");
    sandbox.GetRaw(HKEY_CURRENT_USER, kSectionKey, L"On", raw);
    EXPECT_EQ(raw, L"0");
}

TEST_F(Settings, SixtyFourBitValues) {
    WriteUserSettingInt64(kSection, L"Big", 9000000000LL);
    EXPECT_EQ(ReadUserSettingInt64(kSection, L"Big"), 9000000000LL);
    WriteUserSetting(kSection, L"Big", L"  -12x");
    EXPECT_EQ(ReadUserSettingInt64(kSection, L"Big"), -12);
    WriteUserSetting(kSection, L"Big", L"99999999999999999999");
    EXPECT_EQ(ReadUserSettingInt64(kSection, L"Big"), INT64_MAX);
    EXPECT_EQ(ReadUserSettingInt64(kSection, L"Missing"), 0);
}

TEST_F(Settings, DeletingASettingWithOnlyItsProtectedTwinRemovesTheTwin) {
    sandbox.PutRaw(HKEY_CURRENT_USER, L"Software\\Vantor Software\\Corvane\\Email",
                   L"_SMTPPassword", L"protected");
    EXPECT_EQ(DeleteUserSetting(L"Email", L"SMTPPassword"), ERROR_SUCCESS);
    std::wstring raw;
    EXPECT_FALSE(sandbox.GetRaw(HKEY_CURRENT_USER, L"Software\\Vantor Software\\Corvane\\Email",
                                L"_SMTPPassword", raw));
    // With the plain value present only the plain value goes.
    WriteMachineSetting(L"Email", L"SMTPPassword", L"plain");
    sandbox.PutRaw(HKEY_LOCAL_MACHINE, L"Software\\Vantor Software\\Corvane\\Email",
                   L"_SMTPPassword", L"protected");
    DeleteMachineSetting(L"Email", L"SMTPPassword");
    EXPECT_FALSE(sandbox.GetRaw(HKEY_LOCAL_MACHINE, L"Software\\Vantor Software\\Corvane\\Email",
                                L"SMTPPassword", raw));
    EXPECT_TRUE(sandbox.GetRaw(HKEY_LOCAL_MACHINE, L"Software\\Vantor Software\\Corvane\\Email",
                               L"_SMTPPassword", raw));
}

TEST_F(Settings, DeletingASectionRemovesItsValuesAndLeavesOtherSectionsAlone) {
    WriteUserSetting(kSection, L"Count", L"3");
    WriteUserSetting(kSection, L"0", L"2");
    WriteUserSetting(L"OtherSection", L"0", L"5");
    EXPECT_EQ(DeleteUserSettingsSection(kSection), ERROR_SUCCESS);
    EXPECT_FALSE(UserSettingExists(kSection, L"Count"));
    EXPECT_FALSE(UserSettingExists(kSection, L"0"));
    EXPECT_EQ(ReadUserSettingInt(L"OtherSection", L"0", -1), 5);
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kSectionKey));
    // Deleting it again, and an empty name (which would be the product key), change nothing.
    EXPECT_EQ(DeleteUserSettingsSection(kSection), ERROR_SUCCESS);
    EXPECT_NE(DeleteUserSettingsSection(L""), ERROR_SUCCESS);
    EXPECT_EQ(ReadUserSettingInt(L"OtherSection", L"0", -1), 5);
}

TEST_F(Settings, UserSpecificOnPutsTheChosenSettingsInTheUsersHiveForTheWholeProcess) {
    WriteUserSetting(L"Settings", L"UserSpecific", L"1");
    EXPECT_TRUE(IsUserSpecificSettings());
    EXPECT_EQ(ChosenSettingsRoot(), HKEY_CURRENT_USER);
    WriteSetting(L"Fax", L"Gateway", L"fax.example.com");
    WriteSettingInt(L"Service", L"Delay", 1000);
    std::wstring raw;
    EXPECT_TRUE(sandbox.GetRaw(HKEY_CURRENT_USER, L"Software\\Vantor Software\\Corvane\\Fax",
                               L"Gateway", raw));
    EXPECT_FALSE(sandbox.GetRaw(HKEY_LOCAL_MACHINE, L"Software\\Vantor Software\\Corvane\\Fax",
                                L"Gateway", raw));
    WriteUserSetting(L"WebServer", L"Enabled", L"1");
    WriteMachineSetting(L"WebServer", L"Enabled", L"0");
    EXPECT_TRUE(ReadSettingBool(L"WebServer", L"Enabled", false));
    EXPECT_EQ(ReadSettingInt(L"Service", L"Delay", 0), 1000);
    // The answer is kept until the process ends.
    WriteUserSetting(L"Settings", L"UserSpecific", L"0");
    EXPECT_TRUE(IsUserSpecificSettings());
}

TEST_F(Settings, UserSpecificOffPutsTheChosenSettingsInTheMachinesHive) {
    WriteMachineSetting(L"Settings", L"UserSpecific", L"1"); // only the user's value counts
    EXPECT_FALSE(IsUserSpecificSettings());
    WriteSetting(L"Fax", L"Gateway", L"fax.example.com");
    std::wstring raw;
    EXPECT_TRUE(sandbox.GetRaw(HKEY_LOCAL_MACHINE, L"Software\\Vantor Software\\Corvane\\Fax",
                               L"Gateway", raw));
    EXPECT_FALSE(sandbox.GetRaw(HKEY_CURRENT_USER, L"Software\\Vantor Software\\Corvane\\Fax",
                                L"Gateway", raw));
    WriteUserSetting(L"WebServer", L"Enabled", L"1");
    WriteMachineSetting(L"WebServer", L"Enabled", L"0");
    EXPECT_FALSE(ReadSettingBool(L"WebServer", L"Enabled", true));
    EXPECT_EQ(DeleteSetting(L"Fax", L"Gateway"), ERROR_SUCCESS);
    wchar_t out[260];
    ReadSetting(L"Fax", L"Gateway", L"none", out);
    EXPECT_STREQ(out, L"none");
}

TEST_F(Settings, KeyReferencesReadAndWriteIntegersUnderTheirSection) {
    LRegistryKeyRef columns;
    columns.SetUser(L"MainWindow");
    EXPECT_STREQ(columns.keyPath, L"Software\\Vantor Software\\Corvane\\MainWindow");
    columns.WriteInt(L"Col0", 120);
    EXPECT_EQ(columns.ReadInt(L"Col0", 0), 120);
    EXPECT_EQ(ReadUserSettingInt(L"MainWindow", L"Col0", 0), 120);
    EXPECT_EQ(columns.ReadInt(L"Missing", 55), 55);
    LRegistryKeyRef machine;
    machine.SetMachine(L"MainWindow");
    EXPECT_EQ(machine.ReadInt(L"Col0", -5), -5);
}

TEST_F(Settings, NoStoredSmtpPasswordReadsEmpty) {
    wchar_t out[260] = L"stale";
    EXPECT_FALSE(LoadSmtpPassword(out));
    EXPECT_STREQ(out, L"");
}

TEST_F(Settings, InstallationCopiesTheUsersTreeToTheMachine) {
    WriteUserSetting(L"Settings", L"InstallDate", L"2026-01-01");
    WriteUserSetting(L"Email", L"Host", L"smtp.example.com");
    EXPECT_EQ(CopyUserSettingsToMachine(), ERROR_SUCCESS);
    wchar_t out[260];
    ReadMachineSetting(L"Email", L"Host", L"", out);
    EXPECT_STREQ(out, L"smtp.example.com");
    ReadMachineSetting(L"Settings", L"InstallDate", L"", out);
    EXPECT_STREQ(out, L"2026-01-01");
}

TEST_F(Settings, RegistryHelpers) {
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\NoSuch"));
    EXPECT_EQ(WriteRegistryString(HKEY_CURRENT_USER, L"Software\\Other\\Deep", L"V", L"text"),
              ERROR_SUCCESS);
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\Other\\Deep"));
    wchar_t out[260];
    EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, L"Software\\Other\\Deep", L"V", L"", out));
    EXPECT_STREQ(out, L"text");
    EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, L"Software\\Other\\Deep", L"W", L"d", out));
    EXPECT_STREQ(out, L"d");
    EXPECT_EQ(DeleteRegistryValue(HKEY_CURRENT_USER, L"Software\\Other\\Deep", L"V"),
              ERROR_SUCCESS);
    EXPECT_EQ(DeleteRegistryTree(L"", HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\Other"));
    EXPECT_EQ(DeleteRegistryTree(L"Software\\Other", HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, L"Software\\Other"));
}

TEST_F(Settings, TheMachineProductKeyIsOpenedToAuthenticatedUsersOnly) {
    ASSERT_TRUE(GrantUsersSettingsKeyAccess());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsProductKey, 0, READ_CONTROL, &key),
              ERROR_SUCCESS);
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetSecurityInfo(key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &acl, nullptr, &descriptor),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_NE(acl, nullptr);
    ASSERT_EQ(acl->AceCount, 1);
    ACCESS_ALLOWED_ACE* ace = nullptr;
    ASSERT_TRUE(GetAce(acl, 0, reinterpret_cast<void**>(&ace)));
    EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    EXPECT_EQ(ace->Header.AceFlags & (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE),
              OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID users = nullptr;
    AllocateAndInitializeSid(&nt, 1, SECURITY_AUTHENTICATED_USER_RID, 0, 0, 0, 0, 0, 0, 0, &users);
    EXPECT_TRUE(EqualSid(&ace->SidStart, users));
    FreeSid(users);
    LocalFree(descriptor);
    // Settings below it are still written and read.
    EXPECT_EQ(WriteMachineSetting(L"Service", L"Delay", L"5"), ERROR_SUCCESS);
    EXPECT_EQ(ReadMachineSettingInt(L"Service", L"Delay", 0), 5);
}

TEST_F(Settings, ListingASectionGivesItsValueNamesOrFalseWhenItIsMissing) {
    LStringList names;
    EXPECT_FALSE(ListSettingNames(HKEY_LOCAL_MACHINE, kSection, &names));
    EXPECT_EQ(names.Count(), 0u);
    WriteMachineSetting(kSection, L"First", L"1");
    WriteMachineSetting(kSection, L"Second", L"");
    WriteUserSetting(kSection, L"UserOnly", L"1");
    ASSERT_TRUE(ListSettingNames(HKEY_LOCAL_MACHINE, kSection, &names));
    ASSERT_EQ(names.Count(), 2u);
    EXPECT_STREQ(names.Item(0), L"First");
    EXPECT_STREQ(names.Item(1), L"Second");
}
