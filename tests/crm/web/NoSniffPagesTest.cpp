// Every kind of answer the program's pages give carries nosniff: HTML pages, the form
// protocol's scripts, plain and XML answers, redirects and the page framework's 404.

#include "tests/crm/web/WebPagesFixture.h"

TEST_F(WebPages, EveryKindOfPageAnswerSaysNoSniff) {
    AddAccount(L"ann@example.com", L"secret1", L"1", L"", kPrimaryName);
    AddRecord(L"Accounts", L"1", L"AccountName=Alpha");
    RawHttpResponse logon = PostLogon("ann@example.com", "secret1");
    std::string session = SessionFrom(logon);
    ASSERT_FALSE(session.empty());
    struct Case {
        const char* what;
        RawHttpResponse answer;
    };
    const Case cases[] = {
        {"logon script", logon},
        {"logon page", Get("/logon", "")},
        {"redirect to logon", Get("/main", "")},
        {"list page", Get("/main?type=1", session)},
        {"record page", Get("/accountprop?id=1", session)},
        {"plain answer", Get("/getTypeNameList?type=Account", session)},
        {"xml answer", Get("/uploadProgress?uBrowserID=1", session)},
        {"missing attachment", Get("/openattachedfile?file=nothing.txt", session)},
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.answer.status, 0) << c.what;
        EXPECT_EQ(c.answer.Header("X-Content-Type-Options"), "nosniff") << c.what;
    }
}
