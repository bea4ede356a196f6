// The fax-number and e-mail prompts, driven as a user would, and the e-mail command's
// remembered recipients.

// The SMTP peer needs Winsock 2 before windows.h.
#include <winsock2.h>

#include "ReportFixture.h"

#include "crm/reports/DeliveryPrompts.h"
#include "crm/reports/ReportCommands.h"
#include "quarn/report/PrintPreview.h"
#include "quarn/report/PrinterDialog.h"
#include "quarn/settings/Settings.h"

#include "support/RegistrySandbox.h"
#include "support/WindowTestSupport.h"
#include "tests/support/net/SmtpTestPeer.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <memory>

namespace {

// The text of the visible balloon tip the dialog owns, or "".
std::wstring BalloonText(HWND dialog) {
    for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip;
         tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
        if (GetWindow(tip, GW_OWNER) != dialog || !IsWindowVisible(tip) ||
            !(GetWindowLongW(tip, GWL_STYLE) & TTS_BALLOON))
            continue;
        wchar_t text[256] = {};
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof(tool);
        tool.lpszText = text;
        if (SendMessageW(tip, TTM_ENUMTOOLSW, 0, LPARAM(&tool)))
            return text;
    }
    return std::wstring();
}

// Runs the steps one after the other on the dialog of that title, each a moment after the
// last, while the caller's modal loop runs.
void DriveDialog(const wchar_t* title, std::vector<std::function<void(HWND)>> steps) {
    auto remaining = std::make_shared<std::vector<std::function<void(HWND)>>>(std::move(steps));
    auto next = std::make_shared<std::function<void()>>();
    *next = [title, remaining, next] {
        HWND dialog = FindProcessWindow(title);
        if (!dialog || remaining->empty()) {
            if (!remaining->empty())
                RunSoon(*next, 100);
            return;
        }
        auto step = remaining->front();
        remaining->erase(remaining->begin());
        step(dialog);
        if (!remaining->empty())
            RunSoon(*next, 300);
    };
    RunSoon(*next, 200);
}

std::function<void(HWND)> TypeAndPress(const wchar_t* text, int button) {
    std::wstring copy = text;
    return [copy, button](HWND dialog) {
        SetDlgItemTextW(dialog, kPromptEditControl, copy.c_str());
        ClickButton(GetDlgItem(dialog, button));
    };
}

class RecordingMessages : public LPrintUi {
public:
    RecordingMessages() { SetPrintUi(this); }
    ~RecordingMessages() override { SetPrintUi(nullptr); }
    void ShowMessage(HWND, const wchar_t* text, const wchar_t*, UINT) override {
        messages.push_back(text);
    }
    std::vector<std::wstring> messages;
};

bool g_gatewayAnswer = false;
int g_gatewayAsked = 0;
bool TestGatewayDialog(HWND) {
    ++g_gatewayAsked;
    return g_gatewayAnswer;
}

} // namespace

TEST(FaxPrompt, AcceptsOnlyDigitsAfterTrimmingAndShowsWhyNot) {
    RegistrySandbox sandbox;
    WriteSetting(L"Fax", L"Gateway", L"fax.example.com");
    wchar_t number[260] = L"0123";
    bool remember = true;
    std::vector<std::wstring> balloons;
    std::wstring shown;
    bool ticked = false;
    auto read = [&](HWND dialog) { balloons.push_back(BalloonText(dialog)); };
    DriveDialog(L"Fax Number", {[&](HWND dialog) {
                                    wchar_t text[64];
                                    GetDlgItemTextW(dialog, kPromptEditControl, text, 64);
                                    shown = text;
                                    ticked = IsDlgButtonChecked(dialog, kPromptRememberControl) ==
                                             BST_CHECKED;
                                    TypeAndPress(L" 55 12", IDOK)(dialog);
                                },
                                [&](HWND dialog) {
                                    read(dialog);
                                    TypeAndPress(L"   ", IDOK)(dialog);
                                },
                                [&](HWND dialog) {
                                    read(dialog);
                                    TypeAndPress(L"+4455", IDOK)(dialog);
                                },
                                [&](HWND dialog) {
                                    read(dialog);
                                    CheckDlgButton(dialog, kPromptRememberControl, BST_UNCHECKED);
                                    TypeAndPress(L"  5551234 ", IDOK)(dialog);
                                }});
    EXPECT_TRUE(PromptFaxNumber(remember, nullptr, number));
    EXPECT_EQ(shown, L"0123");
    EXPECT_TRUE(ticked);
    ASSERT_EQ(balloons.size(), 3u);
    EXPECT_EQ(balloons[0], L"Please enter only numbers as the fax number.");
    EXPECT_EQ(balloons[1], L"Please enter the fax number");
    EXPECT_EQ(balloons[2], L"Please enter only numbers as the fax number.");
    EXPECT_STREQ(number, L"5551234");
    EXPECT_FALSE(remember);
}

TEST(FaxPrompt, WithoutAGatewayTheGatewayDialogDecides) {
    RegistrySandbox sandbox;
    RecordingMessages messages;
    wchar_t number[260] = L"";
    bool remember = true;
    // No gateway dialog in this build: it says so and the prompt stays open.
    DriveDialog(L"Fax Number", {TypeAndPress(L"5551234", IDOK),
                                [](HWND dialog) { ClickButton(GetDlgItem(dialog, IDCANCEL)); }});
    EXPECT_FALSE(PromptFaxNumber(remember, nullptr, number));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], kFeatureNotAvailableText);
    EXPECT_STREQ(number, L"");

    SetFaxGatewayDialog(TestGatewayDialog);
    g_gatewayAsked = 0;
    g_gatewayAnswer = false;
    DriveDialog(L"Fax Number", {TypeAndPress(L"5551234", IDOK), [](HWND dialog) {
                                    g_gatewayAnswer = true;
                                    ClickButton(GetDlgItem(dialog, IDOK));
                                }});
    EXPECT_TRUE(PromptFaxNumber(remember, nullptr, number));
    SetFaxGatewayDialog(nullptr);
    EXPECT_EQ(g_gatewayAsked, 2);
    EXPECT_STREQ(number, L"5551234");
}

TEST(EmailPrompt, RefusesAnInvalidListAndKeepsEveryCharacterItAccepts) {
    wchar_t recipients[260] = L"old@example.org";
    bool remember = true;
    LString comment;
    std::wstring balloon, sendCaption, shown;
    LRESULT limit = 0;
    // 259 characters of valid addresses, the most the setting keeps.
    std::wstring longList;
    while (longList.size() + 17 <= 259)
        longList += longList.empty() ? L"abcdefg@example.org" : L",x@example.org";
    longList += std::wstring(259 - longList.size(), L'q');
    longList.replace(longList.size() - 17, 17, L",qqq@example.org");
    longList = longList.substr(0, 259);
    DriveDialog(L"Email Address",
                {[&](HWND dialog) {
                     sendCaption = TextOf(GetDlgItem(dialog, IDOK));
                     shown = TextOf(GetDlgItem(dialog, kPromptEditControl));
                     limit = SendDlgItemMessageW(dialog, kPromptEditControl, EM_GETLIMITTEXT, 0, 0);
                     TypeAndPress(L"not-an-address", IDOK)(dialog);
                 },
                 [&](HWND dialog) {
                     balloon = BalloonText(dialog);
                     SetDlgItemTextW(dialog, kPromptCommentControl, L"Hello\r\nthere");
                     CheckDlgButton(dialog, kPromptRememberControl, BST_UNCHECKED);
                     TypeAndPress(longList.c_str(), IDOK)(dialog);
                 }});
    ASSERT_TRUE(PromptEmailAddresses(remember, nullptr, recipients, comment));
    EXPECT_EQ(sendCaption, L"Send");
    EXPECT_EQ(shown, L"old@example.org");
    EXPECT_EQ(limit, 259);
    EXPECT_EQ(balloon, L"Please enter a valid email address");
    EXPECT_EQ(std::wstring(recipients), longList);
    EXPECT_EQ(std::wstring(comment.Text()), L"Hello\r\nthere");
    EXPECT_FALSE(remember);
}

TEST(EmailCommand, ClearedRememberBoxLeavesReportEmailAsItWas) {
    RegistrySandbox sandbox;
    SmtpTestPeer peer;
    UseLoopbackRelay(peer.HostText());
    WriteUserSetting(L"Settings", L"ReportEmail", L"old@example.org");
    ReportFixture fixture;
    fixture.FillStandardRecords();
    TestListRows rows{{L"", L"1"}};
    ReportSource source;
    source.business = &fixture.Business();
    source.list = &rows;

    DriveDialog(L"Email Address", {[](HWND dialog) {
                    CheckDlgButton(dialog, kPromptRememberControl, BST_UNCHECKED);
                    TypeAndPress(L"new@example.org", IDOK)(dialog);
                }});
    EXPECT_TRUE(EmailReportCommand(nullptr, kContactListReport, source));
    EXPECT_TRUE(peer.Saw("RCPT TO:<new@example.org>"));
    EXPECT_NE(peer.Message().find("Subject: Vantor Test Co Contact List Report \r\n"),
              std::string::npos);
    wchar_t stored[260];
    ReadUserSetting(L"Settings", L"ReportEmail", L"", stored);
    EXPECT_STREQ(stored, L"old@example.org");

    DriveDialog(L"Email Address", {TypeAndPress(L"kept@example.org", IDOK)});
    EXPECT_TRUE(EmailReportCommand(nullptr, kContactListReport, source));
    ReadUserSetting(L"Settings", L"ReportEmail", L"", stored);
    EXPECT_STREQ(stored, L"kept@example.org");
}
