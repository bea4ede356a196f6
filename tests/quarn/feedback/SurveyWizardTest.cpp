// The like-it survey as a user answers it: each choice of the rating page, the comment page's
// Submit, and what is remembered for the next close.

#include "tests/support/net/HttpTestServer.h" // before windows.h

#include "FeedbackFixture.h"

#include "quarn/feedback/LikeSurvey.h"
#include "quarn/feedback/LikeSurveyPages.h"
#include "quarn/settings/Settings.h"
#include "support/DialogDriving.h"
#include "support/RecordingScheduler.h"
#include "support/WaitUntil.h"

namespace {

const wchar_t kWizardTitle[] = L"Rate Corvane Customer Database";

struct FoundControl {
    int id;
    HWND found;
};

BOOL CALLBACK MatchId(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<FoundControl*>(data);
    if (GetDlgCtrlID(window) == search->id && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindControl(HWND root, int id) {
    FoundControl search = {id, nullptr};
    EnumChildWindows(root, MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The button's caption fits inside it.
bool CaptionFits(HWND button) {
    std::wstring text = TextOf(button);
    HDC dc = GetDC(button);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(button, dc);
    RECT client;
    GetClientRect(button, &client);
    return size.cx < client.right;
}

struct Answer {
    bool startedNow;            // Software\ShowSurveyNow before
    const wchar_t* choice;      // the rating page's button
    const wchar_t* comment;     // typed on the comment page, or null
    bool runNow;                // RunLikeSurvey's answer
    bool askAgain;              // Software\ShowSurvey afterwards
    bool likeItPage;
    bool posted;
};

} // namespace

TEST_F(FeedbackTest, EachAnswerOfTheSurveyIsRememberedAsItSays) {
    HttpTestServer server;
    server.SetResponse("/cgi-bin/report.exe", "HTTP/1.0 200 OK\r\n\r\n");
    std::wstring host(server.HostText().begin(), server.HostText().end());
    MakerWebHosts local = {host.c_str(), host.c_str(), L"maker.test"};
    SetMakerWebHosts(&local);
    const Answer answers[] = {
        {false, L"Yes, I liked Corvane Customer Database.", nullptr, false, false, true, false},
        {false, L"I don't remember (run it for me again now).", nullptr, true, true, false, false},
        {false, L"Ask Me Later", nullptr, false, true, false, false},
        {true, L"Ask me next time.", nullptr, false, true, false, false},
        {false, L"No, I did not like it or had problems.", L"too short", false, false, false, false},
        {false, L"No, I did not like it or had problems.", L"The reports print blank pages.", false,
         false, false, true},
    };
    bool pictured = false;
    for (const Answer& a : answers) {
        DeleteSetting(L"Software", L"ShowSurvey");
        if (a.startedNow)
            WriteSetting(L"Software", L"ShowSurveyNow", L"1");
        opened.opened.clear();
        size_t postsBefore = server.RequestLines().size();
        bool clicked = false, submitted = false;
        WhenWindowShows(kWizardTitle, [&](HWND wizard) {
            if (!pictured)
                pictured = SaveWindowScreenshot(wizard, "survey-rating-page");
            clicked = ClickButtonWithText(wizard, a.choice);
            if (!a.comment)
                return;
            RunSoon(
                [&, wizard] {
                    SetWindowTextW(FindControl(wizard, kSurveyCommentEditId), a.comment);
                    if (a.posted) {
                        SaveWindowScreenshot(wizard, "survey-comment-page");
                        EXPECT_TRUE(CaptionFits(GetDlgItem(wizard, IDCANCEL)));
                    }
                    submitted = ClickButtonWithText(wizard, L"Submit");
                },
                500);
        });
        RecordingScheduler scheduler;
        EXPECT_EQ(RunLikeSurvey(scheduler), a.runNow) << a.choice;
        EXPECT_TRUE(clicked) << a.choice;
        EXPECT_EQ(submitted, a.comment != nullptr) << a.choice;
        EXPECT_EQ(scheduler.calls, std::vector<std::wstring>{L"delete LikeSurvey"});
        EXPECT_EQ(ReadSettingBool(L"Software", L"ShowSurvey", false), a.askAgain) << a.choice;
        EXPECT_FALSE(ReadSettingBool(L"Software", L"ShowSurveyNow", false)) << a.choice;
        ASSERT_EQ(opened.opened.size(), a.likeItPage ? 1u : 0u) << a.choice;
        if (a.likeItPage) {
            EXPECT_NE(opened.opened[0].find(L"software/likeit.html?software=Corvane"),
                      std::wstring::npos);
        }
        if (a.posted)
            WaitUntil(5000, [&] { return server.RequestLines().size() > postsBefore; });
        EXPECT_EQ(server.RequestLines().size(), postsBefore + (a.posted ? 1 : 0)) << a.choice;
    }
}
