// Run at logon: the Run values and the service's start type that each choice of the options
// page leaves, the page loaded back from each state, and the "-setautorun" switch, with the
// registry in a sandbox and a recording system for the service and the elevated copy.

#include "quarn/install/AutorunControls.h"
#include "quarn/install/RunAtLogon.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/LWindow.h"
#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingAutorun : public LAutorunSystem {
public:
    bool SetServiceStartType(bool automatic) override {
        calls.push_back(automatic ? L"service automatic" : L"service on demand");
        if (!serviceChanges)
            return false;
        WriteSettingBool(L"Service", L"Enabled", automatic);
        return true;
    }
    // The elevated copy, carried out in this process by a system that may do everything.
    bool RunSetAutorunElevated(const wchar_t* argument) override {
        calls.push_back(std::wstring(L"elevate ") + argument);
        if (!elevatedStarts)
            return false;
        RecordingAutorun elevated;
        ApplyAutorunSwitch(argument, elevated);
        return true;
    }
    bool IsAdministrator() override { return administrator; }
    bool NeedsElevation() override { return needsElevation; }
    bool ReadMachineRunValue(wchar_t* out, size_t capacity) override {
        if (machineKeepsWrites)
            return LAutorunSystem::ReadMachineRunValue(out, capacity);
        // A key that takes the write but keeps the value it had.
        DeleteMachineRunValue();
        return false;
    }

    bool serviceChanges = true;
    bool elevatedStarts = true;
    bool administrator = true;
    bool needsElevation = false;
    bool machineKeepsWrites = true;
    std::vector<std::wstring> calls;
};

// An options page with check box 122 and combo 123.
class AutorunPage : public LWindow {
public:
    void OnInitDialog() override {
        CreateChildControl(kAutorunCheckId, L"Button", L"Run Corvane automatically when you login",
                           WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0);
        MoveControl(kAutorunCheckId, 10, 10, 300, 20);
        CreateDropDownList(kAutorunModeId);
        MoveControl(kAutorunModeId, 10, 40, 300, 200);
        FillAutorunModes(*this);
    }
};

std::wstring RunningRunValue() {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    wchar_t value[600];
    FormatRunValue(exe, value, 600);
    return value;
}

class RunAtLogon : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.IsActive());
        window = CreateModelessTestDialog(&page);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (IsWindow(window))
            DestroyWindow(window);
    }
    void Choose(bool checked, int mode) {
        CheckDlgButton(window, kAutorunCheckId, checked ? BST_CHECKED : BST_UNCHECKED);
        SendDlgItemMessageW(window, kAutorunModeId, CB_SETCURSEL, mode, 0);
    }
    bool Checked() { return IsDlgButtonChecked(window, kAutorunCheckId) == BST_CHECKED; }
    int Mode() { return static_cast<int>(SendDlgItemMessageW(window, kAutorunModeId, CB_GETCURSEL, 0, 0)); }
    std::wstring BalloonText() { return BalloonTextOf(window, kAutorunModeId); }

    RegistrySandbox sandbox;
    AutorunPage page;
    HWND window = nullptr;
    RecordingAutorun system;
};

} // namespace

TEST_F(RunAtLogon, EachChoiceLeavesItsRunValuesAndStartTypeAndLoadsBackAsChosen) {
    struct Case {
        bool checked;
        int mode;
        bool allUsers, user, automatic;
    } cases[] = {
        {false, 2, false, false, false}, {true, 0, true, false, false}, {true, 1, false, true, false},
        {true, 2, true, false, true},    {true, 3, false, true, true},  {true, 4, false, false, true},
    };
    // From nothing set and from everything set.
    for (bool startAllOn : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << " checked " << c.checked
                                            << " from all on " << startAllOn);
            DeleteMachineRunValue();
            DeleteUserRunValue();
            WriteSettingBool(L"Service", L"Enabled", startAllOn);
            if (startAllOn) {
                WriteUserRunValue();
                WriteMachineRunValue(L"C:\\Old\\Corvane.exe", system);
            }
            Choose(c.checked, c.mode);
            EXPECT_TRUE(ApplyAutorunControls(page, system));
            EXPECT_EQ(HasMachineRunValue(), c.allUsers);
            EXPECT_EQ(HasUserRunValue(), c.user);
            EXPECT_EQ(ReadSettingBool(L"Service", L"Enabled", true), c.automatic);
            std::wstring value;
            if (c.user) {
                ASSERT_TRUE(sandbox.GetRaw(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, value));
                EXPECT_EQ(value, RunningRunValue());
            }

            Choose(!c.checked, (c.mode + 1) % kAutorunModeCount);
            LoadAutorunControls(page);
            EXPECT_EQ(Checked(), c.checked);
            if (c.checked) {
                EXPECT_EQ(Mode(), c.mode);
            }
        }
    }
}

TEST_F(RunAtLogon, TheControlsLoadFromEachStateOfTheValuesAndTheService) {
    struct Case {
        bool allUsers, user, enabled;
        bool checked;
        int mode;
    } cases[] = {
        {false, false, false, false, 0}, {false, true, false, true, 1}, {true, false, false, true, 0},
        {true, true, false, true, 0},    {false, false, true, true, 4}, {false, true, true, true, 3},
        {true, false, true, true, 2},    {true, true, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allUsers << c.user << c.enabled);
        DeleteMachineRunValue();
        DeleteUserRunValue();
        if (c.allUsers)
            WriteMachineRunValue(L"C:\\Corvane.exe", system);
        if (c.user)
            WriteUserRunValue();
        WriteSettingBool(L"Service", L"Enabled", c.enabled);
        LoadAutorunControls(page);
        EXPECT_EQ(Checked(), c.checked);
        EXPECT_EQ(Mode(), c.mode);
    }
    // Without Service\Enabled the service counts as automatic.
    DeleteMachineRunValue();
    DeleteUserRunValue();
    DeleteSetting(L"Service", L"Enabled");
    LoadAutorunControls(page);
    EXPECT_TRUE(Checked());
    EXPECT_EQ(Mode(), 4);
}

TEST_F(RunAtLogon, TheSwitchChangesOnlyWhatItsTwoCharactersName) {
    struct Case {
        const wchar_t* argument;
        bool startAllUsers;
        std::vector<std::wstring> calls;
        bool allUsers;
    } cases[] = {
        {L"1X", false, {L"service automatic"}, false},
        {L"1X", true, {L"service automatic"}, true},
        {L"0X", true, {L"service on demand"}, true},
        {L"X1", false, {}, true},
        {L"X0", true, {}, false},
        {L"01", false, {L"service on demand"}, true},
        {L"", true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "argument \"" << std::string(c.argument, c.argument + wcslen(c.argument)) << "\"");
        DeleteMachineRunValue();
        if (c.startAllUsers)
            WriteMachineRunValue(L"C:\\Corvane.exe", system);
        system.calls.clear();
        ApplyAutorunSwitch(c.argument, system);
        EXPECT_EQ(system.calls, c.calls);
        EXPECT_EQ(HasMachineRunValue(), c.allUsers);
        EXPECT_FALSE(HasUserRunValue());
    }
}

TEST_F(RunAtLogon, AnAllUsersValueThatDoesNotStickLeavesTheUsersValueAndSaysSo) {
    system.machineKeepsWrites = false;
    WriteSettingBool(L"Service", L"Enabled", false);
    EXPECT_EQ(WriteMachineRunValue(L"C:\\Corvane.exe", system), LRunValueWritten::kThisUserOnly);
    EXPECT_TRUE(HasUserRunValue());
    DeleteUserRunValue();

    Choose(true, 0);
    EXPECT_FALSE(ApplyAutorunControls(page, system));
    EXPECT_FALSE(HasMachineRunValue());
    EXPECT_TRUE(HasUserRunValue());
    EXPECT_EQ(BalloonText(),
              L"Corvane could not be set to start for all users. It will start when this user "
              L"logs on.");
    // The page shows what is in force.
    EXPECT_TRUE(Checked());
    EXPECT_EQ(Mode(), 1);
    SaveWindowScreenshot(window, "run-at-logon-this-user-only");
}

TEST_F(RunAtLogon, AStandardUserOnAnAdministratorInstallIsAskedOnceForTheAllUsersValue) {
    system.administrator = false;
    system.needsElevation = true;
    WriteSettingBool(L"Service", L"Enabled", false);
    Choose(true, 0);
    EXPECT_TRUE(ApplyAutorunControls(page, system));
    EXPECT_EQ(system.calls, std::vector<std::wstring>{L"elevate X1"});
    EXPECT_TRUE(HasMachineRunValue());
}

TEST_F(RunAtLogon, FailuresShowTheirBalloonAndReloadTheControls) {
    struct Case {
        bool administrator, serviceChanges, elevatedStarts;
        int mode;
        const wchar_t* text;
    } cases[] = {
        {true, false, false, 2,
         L"Corvane could not be installed as a service. Auto run will now be disabled"},
        {false, false, false, 2,
         L"To fully install or deactivate Corvane as a service, Administrator Access is "
         L"required. Please log in or run as Administrator and try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        system.administrator = c.administrator;
        system.serviceChanges = c.serviceChanges;
        system.elevatedStarts = c.elevatedStarts;
        WriteSettingBool(L"Service", L"Enabled", false);
        Choose(true, c.mode);
        EXPECT_FALSE(ApplyAutorunControls(page, system));
        EXPECT_EQ(BalloonText(), c.text);
        EXPECT_EQ(Mode(), 0);
        EXPECT_FALSE(Checked());
    }
    // A service that cannot be changed here goes to the elevated copy with both wishes.
    system.calls.clear();
    system.elevatedStarts = true;
    Choose(true, 3);
    EXPECT_TRUE(ApplyAutorunControls(page, system));
    EXPECT_EQ(system.calls.back(), L"elevate 10");
}

TEST_F(RunAtLogon, RemovingAutorunTakesThePerUserValueFirstOrAsksTheElevatedCopy) {
    struct Case {
        bool user, allUsers, needsElevation;
        bool userLeft, allUsersLeft;
        std::vector<std::wstring> calls;
    } cases[] = {
        {true, true, false, false, true, {}},
        {false, true, false, false, false, {}},
        {false, false, false, false, false, {}},
        {true, true, true, true, false, {L"elevate X0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << c.allUsers << c.needsElevation);
        DeleteMachineRunValue();
        DeleteUserRunValue();
        if (c.user)
            WriteUserRunValue();
        if (c.allUsers)
            WriteMachineRunValue(L"C:\\Corvane.exe", system);
        system.needsElevation = c.needsElevation;
        system.calls.clear();
        RemoveAutorun(system);
        EXPECT_EQ(HasUserRunValue(), c.userLeft);
        EXPECT_EQ(HasMachineRunValue(), c.allUsersLeft);
        EXPECT_EQ(system.calls, c.calls);
    }
}
