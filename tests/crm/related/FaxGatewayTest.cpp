#include "RelatedTestSupport.h"

#include "crm/fax/FaxGatewayDialog.h"
#include "quarn/settings/Settings.h"
#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

TEST(FaxGateway, TypedDomainsAreStoredWithoutOneLeadingAtSignAndNeedADot) {
    const struct {
        const wchar_t* typed;
        bool accepted;
        const wchar_t* stored;
    } cases[] = {
        {L"x.com", true, L"x.com"},    {L"@x.com", true, L"x.com"},
        {L"@@x.com", true, L"@x.com"}, {L"  @fax.example.com ", true, L"fax.example.com"},
        {L"fax", false, L""},          {L"@", false, L""},
        {L"   ", false, L""},          {L"", false, L""},
    };
    for (const auto& c : cases) {
        wchar_t out[260];
        EXPECT_EQ(NormalizeFaxGateway(c.typed, out), c.accepted) << c.typed;
        EXPECT_STREQ(out, c.stored) << c.typed;
    }
}

namespace {

// Once the dialog shows: types the text and presses OK; with a balloon to fill, reads the
// balloon and cancels. The caller keeps the balloon text alive until the dialog ended.
void TypeGateway(const wchar_t* text, std::wstring* balloon) {
    std::wstring typed = text;
    WhenWindowShows(L"Fax Settings", [balloon, typed](HWND dialog) {
        SetItemText(dialog, kFaxGatewayEditId, typed.c_str());
        PressOk(dialog);
        if (!balloon)
            return;
        *balloon = BalloonTextOf(dialog, kFaxGatewayEditId);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
}

} // namespace

TEST(FaxGateway, PerUserSettingsKeepTheGatewayInTheUsersHive) {
    RegistrySandbox sandbox;
    ASSERT_TRUE(sandbox.IsActive());
    WriteUserSetting(L"Settings", L"UserSpecific", L"1");
    ASSERT_TRUE(IsUserSpecificSettings());
    TypeGateway(L"@@x.com", nullptr);
    EXPECT_TRUE(ShowFaxGatewayDialog(nullptr));
    wchar_t user[260], machine[260];
    ReadUserSetting(L"Fax", L"Gateway", L"<none>", user);
    ReadMachineSetting(L"Fax", L"Gateway", L"<none>", machine);
    EXPECT_STREQ(user, L"@x.com");
    EXPECT_STREQ(machine, L"<none>");
}

TEST(FaxGateway, MachineSettingsKeepTheGatewayInTheMachinesHiveAndShowItNextTime) {
    RegistrySandbox sandbox;
    ASSERT_TRUE(sandbox.IsActive());
    ASSERT_FALSE(IsUserSpecificSettings());
    TypeGateway(L"@faxgate.example.com", nullptr);
    EXPECT_TRUE(ShowFaxGatewayDialog(nullptr));
    wchar_t user[260], machine[260];
    ReadUserSetting(L"Fax", L"Gateway", L"<none>", user);
    ReadMachineSetting(L"Fax", L"Gateway", L"<none>", machine);
    EXPECT_STREQ(user, L"<none>");
    EXPECT_STREQ(machine, L"faxgate.example.com");

    std::wstring shown;
    WhenWindowShows(L"Fax Settings", [&](HWND dialog) {
        shown = TextOf(GetDlgItem(dialog, kFaxGatewayEditId));
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(ShowFaxGatewayDialog(nullptr));
    EXPECT_EQ(shown, L"faxgate.example.com");
}

TEST(FaxGateway, AWordWithoutADotIsRefusedAndNothingIsStored) {
    RegistrySandbox sandbox;
    ASSERT_TRUE(sandbox.IsActive());
    std::wstring balloon;
    TypeGateway(L"fax", &balloon);
    EXPECT_FALSE(ShowFaxGatewayDialog(nullptr));
    EXPECT_NE(balloon.find(L"@"), std::wstring::npos) << "the balloon shows an example address";
    wchar_t machine[260];
    ReadMachineSetting(L"Fax", L"Gateway", L"<none>", machine);
    EXPECT_STREQ(machine, L"<none>");
}
