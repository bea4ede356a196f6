// "Service Settings" and "Service Permissions" under Xvfb, with recording actions in place of
// the elevated copies and the local users.

#include "crm/service/ServicePermissionsDialog.h"
#include "crm/service/ServiceSettingsDialog.h"
#include "quarn/install/ServiceAccount.h"
#include "quarn/settings/Settings.h"
#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <lmcons.h>

#include <string>
#include <vector>

namespace {

class RecordingActions : public ServiceDialogActions {
public:
    std::vector<LLocalUser> ListLocalUsers() override {
        return {{L"admin", false, true}, {L"bob", false, false}, {L"carol", false, false}};
    }
    bool RunSetAccessElevated() override {
        calls.push_back(L"setaccess");
        return true;
    }
    bool SetServiceAccountElevated(const wchar_t* account, const wchar_t* password) override {
        calls.push_back(std::wstring(L"account ") + account + L" " + password);
        return accountSets;
    }
    bool ShowEmailSettings(HWND) override {
        calls.push_back(L"email settings");
        return emailSettingsConfirmed;
    }
    bool IsEmailSetUp() override { return emailSetUp; }

    bool accountSets = true;
    bool emailSetUp = true;
    bool emailSettingsConfirmed = false;
    std::vector<std::wstring> calls;
};

class ServiceDialogs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.IsActive()); }
    RegistrySandbox sandbox;
    RecordingActions actions;
    ErrorNotificationGroup errorNotification;
};

bool Enabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

void Click(HWND dialog, int id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::vector<std::pair<std::wstring, bool>> ListedUsers(HWND dialog) {
    HWND list = GetDlgItem(dialog, kAccessUserList);
    std::vector<std::pair<std::wstring, bool>> users;
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        wchar_t name[64] = L"";
        ListView_GetItemText(list, row, 0, name, 64);
        users.push_back({name, ListView_GetCheckState(list, row) != FALSE});
    }
    return users;
}

} // namespace

TEST_F(ServiceDialogs, PermissionsListTheStandardUsersAndApplySelectedOnesThroughTheElevatedCopy) {
    WriteSettingInt(L"Service", L"Access", 2);
    WriteSetting(L"Service", L"Granted", L"bob;");
    std::vector<std::pair<std::wstring, bool>> listed;
    bool enabledWithSelected = false, enabledWithAll = true;
    WhenWindowShows(L"Service Permissions", [&](HWND dialog) {
        listed = ListedUsers(dialog);
        enabledWithSelected = Enabled(dialog, kAccessUserList);
        Click(dialog, kAccessAllUsersRadio);
        enabledWithAll = Enabled(dialog, kAccessUserList);
        Click(dialog, kAccessSelectedRadio);
        ListView_SetCheckState(GetDlgItem(dialog, kAccessUserList), 1, TRUE);
        SaveWindowScreenshot(dialog, "service-permissions");
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(ShowServicePermissionsDialog(nullptr, actions));
    std::vector<std::pair<std::wstring, bool>> expected = {{L"bob", true}, {L"carol", false}};
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(enabledWithSelected);
    EXPECT_FALSE(enabledWithAll);
    wchar_t granted[260];
    ReadSetting(L"Service", L"Granted", L"", granted);
    EXPECT_STREQ(granted, L"bob;carol;");
    EXPECT_EQ(ReadSettingInt(L"Service", L"Access", -1), 2);
    EXPECT_EQ(actions.calls, std::vector<std::wstring>{L"setaccess"});

    // Applying what is in force already starts no elevated copy.
    actions.calls.clear();
    WhenWindowShows(L"Service Permissions", [&](HWND dialog) { Click(dialog, IDOK); });
    EXPECT_TRUE(ShowServicePermissionsDialog(nullptr, actions));
    EXPECT_TRUE(actions.calls.empty());
    // Another access level does.
    WhenWindowShows(L"Service Permissions", [&](HWND dialog) {
        Click(dialog, kAccessAdministratorsRadio);
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(ShowServicePermissionsDialog(nullptr, actions));
    EXPECT_EQ(ReadSettingInt(L"Service", L"Access", -1), 0);
    EXPECT_EQ(actions.calls, std::vector<std::wstring>{L"setaccess"});
}

TEST_F(ServiceDialogs, SettingsShowTheLocalSystemOrTheAccountWithThePlaceholder) {
    wchar_t me[UNLEN + 1];
    DWORD length = UNLEN + 1;
    GetUserNameW(me, &length);
    struct Shown {
        bool ownAccount = false, userEnabled = false, errorControlsEnabled = true;
        std::wstring user, password;
    };
    auto show = [&](Shown* shown) {
        WhenWindowShows(L"Service Settings", [shown](HWND dialog) {
            shown->ownAccount = IsDlgButtonChecked(dialog, kOwnAccountRadio) == BST_CHECKED;
            shown->userEnabled = Enabled(dialog, kAccountUserEdit);
            shown->errorControlsEnabled = Enabled(dialog, kErrorMailAddressEdit) ||
                                          Enabled(dialog, kEmailSettingsButton);
            shown->user = TextOf(GetDlgItem(dialog, kAccountUserEdit));
            shown->password = TextOf(GetDlgItem(dialog, kAccountPasswordEdit));
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        ShowServiceSettingsDialog(nullptr, actions, errorNotification);
    };
    Shown localSystem;
    show(&localSystem);
    EXPECT_FALSE(localSystem.ownAccount);
    EXPECT_FALSE(localSystem.userEnabled);
    EXPECT_FALSE(localSystem.errorControlsEnabled);
    EXPECT_EQ(localSystem.user, me);
    EXPECT_EQ(localSystem.password, L"");

    WriteSetting(L"Service", L"Account", L".\\bob");
    Shown bob;
    show(&bob);
    EXPECT_TRUE(bob.ownAccount);
    EXPECT_TRUE(bob.userEnabled);
    EXPECT_EQ(bob.user, L".\\bob");
    EXPECT_EQ(bob.password, L"not-changed");
    EXPECT_TRUE(actions.calls.empty());
}

TEST_F(ServiceDialogs, ApplyingAnAccountRefusesWhatCannotWorkWithABalloon) {
    WriteSetting(L"Service", L"Account", L".\\bob");
    struct Case {
        const wchar_t* user;
        const wchar_t* password;
        bool accountSets;
        int balloonAt;
        const wchar_t* balloon; // null: the dialog closes
        const wchar_t* call;    // the elevated copy's request, or null
    } cases[] = {
        {L"", L"x", true, kAccountUserEdit,
         L"Please enter the name of the account. It can be in the form Domain\\Account if a "
         L"Domain is required.",
         nullptr},
        {L"carol", L"not-changed", true, kAccountPasswordEdit,
         L"Please enter the new account password here.", nullptr},
        {L"carol", L"", true, kAccountPasswordEdit,
         L"Services cannot be run as an account without a password.\nPlease use an user "
         L"account that has a password or add a password to the user account if you would "
         L"like to use it to run the service.",
         nullptr},
        {L"carol", L"pw", false, kAccountUserEdit,
         L"Unable to set the service account. Check user name or password. The user name can "
         L"be in the form Domain\\Account if a Domain is required. You must be running Corvane "
         L"as Administrator.",
         L"account carol pw"},
        {L"bob", L"not-changed", true, 0, nullptr, nullptr},
        {L"carol", L"pw", true, 0, nullptr, L"account carol pw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        actions.calls.clear();
        actions.accountSets = c.accountSets;
        std::wstring balloon;
        bool stillOpen = false;
        WhenWindowShows(L"Service Settings", [&](HWND dialog) {
            SetDlgItemTextW(dialog, kAccountUserEdit, c.user);
            SetDlgItemTextW(dialog, kAccountPasswordEdit, c.password);
            Click(dialog, IDOK);
            stillOpen = IsWindow(dialog) && IsWindowVisible(dialog);
            if (!stillOpen)
                return;
            balloon = BalloonTextOf(dialog, c.balloonAt);
            if (c.balloonAt == kAccountPasswordEdit && c.user[0] == L'c' && !c.password[0])
                SaveWindowScreenshot(dialog, "service-settings-empty-password");
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        bool applied = ShowServiceSettingsDialog(nullptr, actions, errorNotification);
        EXPECT_EQ(applied, c.balloon == nullptr);
        EXPECT_EQ(stillOpen, c.balloon != nullptr);
        if (c.balloon)
            EXPECT_EQ(balloon, c.balloon);
        EXPECT_EQ(actions.calls, c.call ? std::vector<std::wstring>{c.call}
                                        : std::vector<std::wstring>{});
    }
}

TEST_F(ServiceDialogs, ErrorNotificationNeedsAValidAddressAndSetUpEmail) {
    struct Case {
        const wchar_t* address;
        bool emailSetUp, emailSettingsConfirmed;
        bool applied;
        const wchar_t* balloon;
    } cases[] = {
        {L"not an address", true, false, false, L"Email address is not valid."},
        {L"admin@example.com", false, false, false, L""},
        {L"admin@example.com", false, true, true, nullptr},
        {L"admin@example.com", true, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        DeleteSetting(L"EmailErrors", L"On");
        actions.emailSetUp = c.emailSetUp;
        actions.emailSettingsConfirmed = c.emailSettingsConfirmed;
        std::wstring balloon;
        WhenWindowShows(L"Service Settings", [&](HWND dialog) {
            Click(dialog, kErrorMailCheck);
            SetDlgItemTextW(dialog, kErrorMailAddressEdit, c.address);
            SendDlgItemMessageW(dialog, kErrorDelaySpin, UDM_SETPOS32, 0, 45);
            Click(dialog, IDOK);
            if (!IsWindow(dialog) || !IsWindowVisible(dialog))
                return;
            balloon = BalloonTextOf(dialog, kErrorMailAddressEdit);
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(ShowServiceSettingsDialog(nullptr, actions, errorNotification), c.applied);
        if (c.balloon)
            EXPECT_EQ(balloon, c.balloon);
        EXPECT_EQ(ReadSettingBool(L"EmailErrors", L"On", false), c.applied);
        if (c.applied) {
            EXPECT_EQ(ReadSettingInt(L"EmailErrors", L"DelayAfterError", 0), 45);
            EXPECT_EQ(ReadSettingInt(L"EmailErrors", L"DelayAfterSending", 0), 360);
        }
    }
}
