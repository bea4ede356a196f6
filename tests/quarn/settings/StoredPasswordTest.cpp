#include "quarn/base/TextConvert.h"
#include "quarn/settings/StoredPassword.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Each test works in a key of its own, so tests running side by side do not meet.
class StoredPassword : public testing::Test {
protected:
    void SetUp() override {
        m_path = L"Software\\Vantor Software\\CorvaneTest\\Password-" +
                 std::to_wstring(GetCurrentProcessId());
        RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str()); }

    const wchar_t* Path() const { return m_path.c_str(); }

    // Every value of the key as raw bytes.
    std::vector<std::string> AllValueBytes() {
        std::vector<std::string> values;
        HKEY key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Path(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return values;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256];
            DWORD nameLength = 256;
            BYTE data[8192];
            DWORD size = sizeof data;
            if (RegEnumValueW(key, i, name, &nameLength, nullptr, nullptr, data, &size) !=
                ERROR_SUCCESS)
                break;
            values.emplace_back(reinterpret_cast<const char*>(data), size);
        }
        RegCloseKey(key);
        return values;
    }

    bool ValueExists(const wchar_t* name) {
        return RegGetValueW(HKEY_CURRENT_USER, Path(), name, RRF_RT_ANY, nullptr, nullptr,
                            nullptr) == ERROR_SUCCESS;
    }

    void PutBinary(const wchar_t* name, const BYTE* bytes, DWORD n) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Path(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_BINARY, bytes, n);
        RegCloseKey(key);
    }

    // The form older installations wrote: the UTF-8 password RC4-encrypted with the key.
    void PutLegacy(const wchar_t* password) {
        const LPasswordKey* key = GetPasswordKey();
        ASSERT_NE(key, nullptr);
        char utf8[260];
        DWORD n = static_cast<DWORD>(WideToUtf8(utf8, sizeof utf8, password));
        ASSERT_TRUE(
            CryptEncrypt(key->key, 0, TRUE, 0, reinterpret_cast<BYTE*>(utf8), &n, sizeof utf8));
        PutBinary(kProtectedSmtpPasswordValue, reinterpret_cast<BYTE*>(utf8), n);
    }

    void PutPlain(const wchar_t* password) {
        HKEY key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Path(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, kSmtpPasswordValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(password),
                       static_cast<DWORD>((wcslen(password) + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }

    // Neither the UTF-8 nor the UTF-16 bytes of the password appear in any value.
    void ExpectNoReadablePassword(const wchar_t* password) {
        char utf8[260];
        size_t n = WideToUtf8(utf8, sizeof utf8, password);
        std::string narrow(utf8, n);
        std::string wide(reinterpret_cast<const char*>(password), wcslen(password) * 2);
        for (const std::string& value : AllValueBytes()) {
            EXPECT_EQ(value.find(narrow), std::string::npos);
            EXPECT_EQ(value.find(wide), std::string::npos);
        }
    }

    std::wstring m_path;
};

} // namespace

TEST_F(StoredPassword, RoundTripKeepsNonAsciiLetters) {
    const wchar_t* password = L"Gr\x00FC\x00DF"
                              L"e-\x20AC-\xD83D\xDE00-secret";
    ASSERT_TRUE(StoreSmtpPassword(HKEY_CURRENT_USER, Path(), password));
    wchar_t out[260];
    EXPECT_TRUE(LoadSmtpPasswordFrom(HKEY_CURRENT_USER, Path(), out));
    EXPECT_STREQ(out, password);
    EXPECT_EQ(DecryptFromRegistry(HKEY_CURRENT_USER, Path(), kProtectedSmtpPasswordValue, out),
              LStoredPasswordForm::Protected);
}

TEST_F(StoredPassword, RegistryHoldsNoReadablePassword) {
    const wchar_t* password = L"hunter2-correct-horse";
    ASSERT_TRUE(StoreSmtpPassword(HKEY_CURRENT_USER, Path(), password));
    ASSERT_FALSE(AllValueBytes().empty());
    ExpectNoReadablePassword(password);
    EXPECT_FALSE(ValueExists(kSmtpPasswordValue));
}

TEST_F(StoredPassword, LongPasswordIsCutTo259BytesOnACharacterBoundary) {
    std::wstring password(300, L'p');
    ASSERT_TRUE(StoreSmtpPassword(HKEY_CURRENT_USER, Path(), password.c_str()));
    wchar_t out[260];
    LoadSmtpPasswordFrom(HKEY_CURRENT_USER, Path(), out);
    EXPECT_EQ(std::wstring(out), std::wstring(259, L'p'));

    std::wstring wide(200, L'\x00E9'); // two bytes each: 129 fit
    ASSERT_TRUE(StoreSmtpPassword(HKEY_CURRENT_USER, Path(), wide.c_str()));
    LoadSmtpPasswordFrom(HKEY_CURRENT_USER, Path(), out);
    EXPECT_EQ(std::wstring(out), std::wstring(129, L'\x00E9'));
}

TEST_F(StoredPassword, LegacyRc4ValueIsReadAndStoredAgainProtected) {
    const wchar_t* password = L"old-\x00E9-secret";
    PutLegacy(password);
    ASSERT_TRUE(ValueExists(kProtectedSmtpPasswordValue));
    wchar_t out[260];
    EXPECT_EQ(DecryptFromRegistry(HKEY_CURRENT_USER, Path(), kProtectedSmtpPasswordValue, out),
              LStoredPasswordForm::Legacy);
    EXPECT_STREQ(out, password);

    EXPECT_TRUE(LoadSmtpPasswordFrom(HKEY_CURRENT_USER, Path(), out));
    EXPECT_STREQ(out, password);
    EXPECT_EQ(DecryptFromRegistry(HKEY_CURRENT_USER, Path(), kProtectedSmtpPasswordValue, out),
              LStoredPasswordForm::Protected);
    EXPECT_STREQ(out, password);
}

TEST_F(StoredPassword, PlainValueIsReadThenStoredProtectedAndDeleted) {
    const wchar_t* password = L"plain-old-password";
    PutPlain(password);
    wchar_t out[260];
    EXPECT_FALSE(LoadSmtpPasswordFrom(HKEY_CURRENT_USER, Path(), out)); // not from the binary
    EXPECT_STREQ(out, password);
    EXPECT_FALSE(ValueExists(kSmtpPasswordValue));
    ExpectNoReadablePassword(password);
    EXPECT_TRUE(LoadSmtpPasswordFrom(HKEY_CURRENT_USER, Path(), out));
    EXPECT_STREQ(out, password);
}

TEST_F(StoredPassword, NothingStoredReadsEmpty) {
    wchar_t out[260] = L"junk";
    EXPECT_FALSE(LoadSmtpPasswordFrom(HKEY_CURRENT_USER, Path(), out));
    EXPECT_STREQ(out, L"");
}

TEST_F(StoredPassword, DamagedProtectedValueReadsAsNothing) {
    ASSERT_TRUE(StoreSmtpPassword(HKEY_CURRENT_USER, Path(), L"secret"));
    BYTE bytes[4096];
    DWORD size = sizeof bytes;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, Path(), kProtectedSmtpPasswordValue,
                           RRF_RT_REG_BINARY, nullptr, bytes, &size),
              ERROR_SUCCESS);
    bytes[size - 1] ^= 0x55;
    bytes[size / 2] ^= 0x55;
    PutBinary(kProtectedSmtpPasswordValue, bytes, size);
    wchar_t out[260] = L"junk";
    EXPECT_EQ(DecryptFromRegistry(HKEY_CURRENT_USER, Path(), kProtectedSmtpPasswordValue, out),
              LStoredPasswordForm::None);
    EXPECT_STREQ(out, L"");
}

// The settings sandbox also replaces the machine hive, where the platform keeps its crypto
// providers; this test therefore replaces only the user's hive and keeps the settings per user.
TEST_F(StoredPassword, SettingsReadTheProtectedValueOfTheChosenHive) {
    HKEY user = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, Path(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &user, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, user), ERROR_SUCCESS);
    WriteUserSetting(L"Settings", L"UserSpecific", L"1");
    ASSERT_EQ(ChosenSettingsRoot(), HKEY_CURRENT_USER);

    wchar_t keyPath[260];
    FormatSettingsKeyPath(keyPath, L"Email");
    EXPECT_TRUE(StoreSmtpPassword(HKEY_CURRENT_USER, keyPath, L"through-settings"));
    wchar_t out[260];
    EXPECT_TRUE(LoadSmtpPassword(out));
    EXPECT_STREQ(out, L"through-settings");
    // Deleting the setting removes the protected twin when no plain value exists.
    DeleteSetting(L"Email", kSmtpPasswordValue);
    EXPECT_FALSE(LoadSmtpPassword(out));
    EXPECT_STREQ(out, L"");

    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(user);
}
