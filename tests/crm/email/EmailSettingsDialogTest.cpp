#include "crm/email/EmailSettingsDialog.h"

#include "quarn/settings/Settings.h"
#include "support/DialogDriving.h"
#include "support/ChildProcess.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"
#include "tests/support/net/LoopbackServer.h"
#include "tests/support/net/RelaySettings.h"
#include "tests/support/net/SmtpTestPeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr wchar_t kTitle[] = L"Email Settings";

// SMTP through a relay that has been set up and tested before.
class EmailSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.IsActive());
        WriteSetting(L"Email", L"DefaultsSet", L"1");
        UseRelaySettings(relay);
    }

    // Runs the dialog; the action works on it once it shows and ends it.
    bool RunDialog(std::function<void(HWND)> action) {
        WhenWindowShows(kTitle, action);
        return ShowEmailSettingsDialog(nullptr);
    }
    std::wstring Setting(const wchar_t* name) {
        wchar_t value[260];
        ReadSetting(L"Email", name, L"<none>", value);
        return value;
    }
    static void Check(HWND dialog, int id, bool on) {
        SendDlgItemMessageW(dialog, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    static void Press(HWND dialog, int id) {
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }

    RegistrySandbox sandbox;
    SmtpTestPeer peer;
    std::wstring relay = peer.HostText();
};

} // namespace

TEST_F(EmailSettingsTest, SmtpWithoutReplyAddressIsRefusedWithItsBalloon) {
    std::wstring balloon, title;
    bool stillOpen = false;
    EXPECT_FALSE(RunDialog([&](HWND dialog) {
        SetDlgItemTextW(dialog, kEmailReplyId, L"");
        Check(dialog, kEmailUseMapiId, false);
        Press(dialog, IDOK);
        balloon = BalloonTextOf(dialog, kEmailReplyId);
        title = BalloonTitleOf(dialog, kEmailReplyId);
        stillOpen = IsWindow(dialog) && IsWindowVisible(dialog);
        Press(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(balloon, L"If you choose SMTP you must enter a valid reply-to address. Enter your "
                       L"email address.");
    EXPECT_BALLOON_TITLE(title, L"Reply Email Required");
    EXPECT_EQ(Setting(L"ReplyToEmail"), L"office@corvane.example");
    EXPECT_EQ(peer.Transcript().size(), 0u);
}

TEST_F(EmailSettingsTest, UnchangedSettingsOpenNoConnection) {
    EXPECT_TRUE(RunDialog([&](HWND dialog) {
        SaveWindowScreenshot(dialog, "email-settings");
        Press(dialog, IDOK);
    }));
    EXPECT_EQ(peer.Transcript().size(), 0u);
    EXPECT_EQ(Setting(L"SetViewed"), L"1");
    EXPECT_EQ(Setting(L"MailSMTPHost"), relay);
}

TEST_F(EmailSettingsTest, ChangedHostIsTestedAndStoredOnlyAfterSuccess) {
    SmtpTestPeer other;
    std::wstring otherHost = other.HostText();
    std::wstring unreachable = L"127.0.0.1:" + std::to_wstring(FreeLoopbackPort());

    // A host that does not answer: the test's error, the dialog stays, nothing stored.
    bool errorShown = false;
    WhenWindowShows(L"Error", [&](HWND box) {
        errorShown = true;
        SendMessageW(box, WM_COMMAND, IDOK, 0);
    }, 60000);
    EXPECT_FALSE(RunDialog([&](HWND dialog) {
        SetDlgItemTextW(dialog, kEmailHostId, unreachable.c_str());
        Press(dialog, IDOK);
        Press(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(errorShown);
    EXPECT_EQ(Setting(L"MailSMTPHost"), relay);

    EXPECT_TRUE(RunDialog([&](HWND dialog) {
        SetDlgItemTextW(dialog, kEmailHostId, otherHost.c_str());
        Press(dialog, IDOK);
    }));
    EXPECT_TRUE(other.Saw("HELO "));
    EXPECT_TRUE(other.Saw("MAIL FROM:<office@corvane.example>"));
    EXPECT_FALSE(other.Saw("DATA"));
    EXPECT_EQ(Setting(L"MailSMTPHost"), otherHost);
    EXPECT_EQ(peer.Transcript().size(), 0u);
}

TEST_F(EmailSettingsTest, PasswordIsStoredProtectedAndNeverShown) {
    WriteSetting(L"Email", L"SMTPAuthOn", L"1");
    WriteSetting(L"Email", L"SMTPUserName", L"jane");
    ASSERT_TRUE(SaveSmtpPassword(L"s3cret"));
    std::wstring shown;
    // The placeholder stands for the stored password: nothing changed, nothing tested.
    EXPECT_TRUE(RunDialog([&](HWND dialog) {
        shown = TextOf(GetDlgItem(dialog, kEmailPasswordId));
        Press(dialog, IDOK);
    }));
    EXPECT_EQ(shown, kUnchangedPasswordText);
    EXPECT_EQ(peer.Transcript().size(), 0u);
    wchar_t stored[260];
    ASSERT_TRUE(LoadSmtpPassword(stored));
    EXPECT_STREQ(stored, L"s3cret");

    // A new password is tested on the server and kept only in protected form.
    EXPECT_TRUE(RunDialog([&](HWND dialog) {
        SetDlgItemTextW(dialog, kEmailPasswordId, L"n3w-pass");
        Press(dialog, IDOK);
    }));
    EXPECT_TRUE(peer.Saw("AUTH LOGIN"));
    ASSERT_TRUE(LoadSmtpPassword(stored));
    EXPECT_STREQ(stored, L"n3w-pass");
    wchar_t keyPath[260];
    FormatSettingsKeyPath(keyPath, L"Email");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(ChosenSettingsRoot(), keyPath, 0, KEY_READ, &key), ERROR_SUCCESS);
    int plainValues = 0, binaryValues = 0;
    for (DWORD i = 0;; ++i) {
        wchar_t name[128];
        DWORD nameLength = 128, type = 0;
        BYTE data[1024];
        DWORD size = sizeof data;
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS)
            break;
        std::wstring text(reinterpret_cast<wchar_t*>(data), size / sizeof(wchar_t));
        if (type == REG_SZ && text.find(L"n3w-pass") != std::wstring::npos)
            ++plainValues;
        if (type == REG_BINARY && std::wstring(name).find(L"Password") != std::wstring::npos)
            ++binaryValues;
    }
    RegCloseKey(key);
    EXPECT_EQ(plainValues, 0);
    EXPECT_EQ(binaryValues, 1);
}

TEST_F(EmailSettingsTest, MapiWithoutMailClientIsRefusedAndNothingStored) {
    bool asked = false;
    WhenWindowShows(L"MAPI Not Detected", [&](HWND box) {
        asked = true;
        ClickButton(ButtonsOf(box).at(0));
    });
    EXPECT_FALSE(RunDialog([&](HWND dialog) {
        Check(dialog, kEmailUseMapiId, true);
        Press(dialog, IDOK);
        Press(dialog, IDCANCEL);
    }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(Setting(L"UseMAPI"), L"0");
    EXPECT_EQ(Setting(L"SetViewed"), L"<none>");
}

TEST_F(EmailSettingsTest, WithoutTheTlsLibrarySecureSendingIsSwitchedOff) {
    // A copy of the probe in a folder of its own finds no TLS library beside it.
    TestFolder lonely;
    std::wstring probe = HelperFolder() + L"\\email_dialog_probe.exe";
    std::wstring copy = lonely.Join(L"email_dialog_probe.exe");
    ASSERT_TRUE(CopyFileW(probe.c_str(), copy.c_str(), FALSE));
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    std::wstring command = L"\"" + copy + L"\" \"" + sandbox.BasePath() + L"\" " + relay;
    ASSERT_TRUE(CreateProcessW(copy.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                               lonely.Path(), &startup, &process));
    DWORD exitCode = 99;
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // 4: no warning, 5: the box stayed checked, 6: the dialog closed, 7: it was confirmed.
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(Setting(L"UseSSL"), L"0");
    EXPECT_EQ(peer.Transcript().size(), 0u);
}
