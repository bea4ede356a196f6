#include "quarn/install/PushNotices.h"
#include "support/RegistrySandbox.h"

#include "quarn/base/DateTimeText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 2026-06-15 12:00:00 local time.
int64_t Noon() {
    time_t t = 0;
    ParseDateAndTime(L"2026-06-15", &t, L"12:00:00");
    return int64_t(t);
}

LNoticeContext Windows10At(int64_t now) {
    LNoticeContext context;
    context.now = now;
    context.windowsVersion = 1000;
    return context;
}

const char kBase[] = "id=n1&body=Hello";

struct DueCase {
    const char* extra; // appended to kBase
    bool parsed;       // kept by the vital test
    bool valid;
    bool due;
};

} // namespace

TEST(PushNotices, DueRules) {
    const DueCase cases[] = {
        {"", true, true, true},
        // "vital" names keys that must be understood.
        {"&vital=body,colour&colour=red", false, false, false},
        {"&vital=body,osmin&colour=red", true, true, true},
        {"&colour=red", true, true, true},
        // This version is 3.01, build 357278.
        {"&appmax=300", true, true, false},
        {"&appmin=301&appmax=301", true, true, true},
        {"&appmin=302", true, true, false},
        {"&svnmax=357277", true, true, false},
        {"&svnmin=357278", true, true, true},
        {"&appmin=400&appmax=300", true, false, false},
        // Windows 10.0; osmax includes its minor version.
        {"&osmax=1000", true, true, true},
        {"&osmax=603", true, true, false},
        {"&osmin=1001", true, true, false},
        {"&os=win", true, true, true},
        {"&os=mac", true, true, false},
        {"&os=linux", true, false, false},
        // Shown from datemin 00:00:00 until datemax 23:59:59.
        {"&datemin=2026-06-15&datemax=2026-06-15", true, true, true},
        {"&datemin=2026-06-16", true, true, false},
        {"&datemax=2026-06-14", true, true, false},
        {"&datemax=someday", true, true, false},
        // A second button needs a first; "install" names plain programs; pages are web pages.
        {"&btn1act=&btn2act=later", true, false, false},
        {"&btn1act=install&btn1data=comp%3Dledsetup%26key%3DLedgerly", true, true, true},
        {"&btn1act=install&btn1data=comp%3D..%5Cevil%26key%3DLedgerly", true, false, false},
        {"&btn1act=webpage&btn1data=https%3A%2F%2Fexample.com%2Fnews", true, true, true},
        {"&btn1act=webpage&btn1data=file%3A%2F%2F%2Fc%3A%2Fx.exe", true, false, false},
        {"&btn1act=run", true, false, false},
    };
    for (const DueCase& c : cases) {
        std::string line = std::string(kBase) + c.extra;
        SCOPED_TRACE(line);
        LPushNotice notice;
        ASSERT_EQ(ParsePushNotice(line.c_str(), notice), c.parsed);
        if (!c.parsed)
            continue;
        EXPECT_EQ(notice.IsValid(), c.valid);
        bool due = notice.IsValid() && IsPushNoticeDue(notice, LNoticeState(), Windows10At(Noon()));
        EXPECT_EQ(due, c.due);
    }
}

TEST(PushNotices, IdAndBodyAreRequired) {
    const char* lines[] = {"body=Hello", "id=n1", "id=a%5Cb&body=Hello"};
    for (const char* line : lines) {
        LPushNotice notice;
        ASSERT_TRUE(ParsePushNotice(line, notice));
        EXPECT_FALSE(notice.IsValid()) << line;
    }
}

TEST(PushNotices, ViewedHidesForGoodAndLaterForTwelveHours) {
    RegistrySandbox sandbox;
    ASSERT_TRUE(sandbox.IsActive());
    LPushNotice notice;
    ASSERT_TRUE(ParsePushNotice(kBase, notice));
    int64_t now = Noon();
    MarkNoticeRemindLater(L"n1", now);
    LNoticeState state;
    ReadNoticeState(L"n1", state);
    EXPECT_EQ(state.remindLater, now);
    EXPECT_FALSE(IsPushNoticeDue(notice, state, Windows10At(now + 43199)));
    EXPECT_TRUE(IsPushNoticeDue(notice, state, Windows10At(now + 43200)));
    // Viewing replaces the reminder, and the notice never comes back.
    MarkNoticeViewed(L"n1", now);
    ReadNoticeState(L"n1", state);
    EXPECT_EQ(state.remindLater, 0);
    EXPECT_EQ(state.viewed, now);
    EXPECT_FALSE(IsPushNoticeDue(notice, state, Windows10At(now + 400 * 86400LL)));
}

TEST(PushNotices, LinesEndInEveryFormAndAnEmptyLineEndsTheList) {
    const std::string text = "id=a&body=A\rid=b&body=B\nid=c&body=C\r\nid=d&body=D\n\rid=e&body=E"
                             "\r\n\r\nid=f&body=F";
    std::vector<LPushNotice> notices;
    ParsePushNotices(text.data(), text.size(), notices, nullptr);
    std::wstring ids;
    for (const LPushNotice& notice : notices)
        ids += notice.id.Text();
    EXPECT_EQ(ids, L"abcde");
}

TEST(PushNotices, AnInstallButtonCarriesItsProgram) {
    LPushNotice notice;
    ASSERT_TRUE(ParsePushNotice("id=i&body=Try+it&btn1act=install&btn1label=Install&"
                                "btn1data=comp%3Dledsetup%26key%3DLedgerly%26larkfield%3D1&"
                                "btn2act=later&btn2label=Not+now",
                                notice));
    ASSERT_TRUE(notice.IsValid());
    EXPECT_STREQ(notice.body.Text(), L"Try it");
    EXPECT_EQ(notice.buttons[0].action, kNoticeInstall);
    EXPECT_STREQ(notice.buttons[0].setupName.Text(), L"ledsetup");
    EXPECT_STREQ(notice.buttons[0].programName.Text(), L"Ledgerly");
    EXPECT_TRUE(notice.buttons[0].formerRoot);
    EXPECT_EQ(notice.buttons[1].action, kNoticeLater);
    EXPECT_STREQ(notice.buttons[1].label.Text(), L"Not now");
}
