#include "DesktopRoutingFixture.h"

#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/base/LString.h"
#include "quarn/system/HelpAddresses.h"
#include "support/DialogDriving.h"

// A routing problem is shown once: the next start of the desktop (a new part) stays quiet;
// "More Info" opens the problem's article.
TEST_F(DesktopRoutingTest, RoutingProblemShowsOnceAcrossTwoStarts) {
    StoreRoutingProblem(L"uPnp router configuration changed.", kArticleUpnpChanged);
    std::wstring said;
    AnswerBox(kRoutingProblemCaption, L"More Info", &said);
    m_part.ShowRoutingErrorOnce(nullptr);
    EXPECT_NE(said.find(L"uPnp router configuration changed."), std::wstring::npos);
    LString url;
    BuildKnowledgeBaseUrl(10222, url);
    ASSERT_EQ(m_opened.opened.size(), 1u);
    EXPECT_EQ(m_opened.opened[0], url.Text());

    bool shownAgain = false;
    RunSoon([&] {
        if (HWND box = FindProcessWindow(kRoutingProblemCaption)) {
            shownAgain = true;
            ClickButtonWithText(box, L"Continue");
        }
    }, 500);
    WebAccessSettingsPart nextStart;
    nextStart.ShowRoutingErrorOnce(nullptr);
    PumpFor(800);
    EXPECT_FALSE(shownAgain);

    // A problem of another kind is news again.
    StoreRoutingProblem(L"uPnp has been disabled on the router.", kArticleUpnpChanged);
    AnswerBox(kRoutingProblemCaption, L"Continue", &said);
    nextStart.ShowRoutingErrorOnce(nullptr);
    EXPECT_NE(said.find(L"uPnp has been disabled on the router."), std::wstring::npos);
    EXPECT_EQ(m_opened.opened.size(), 1u);
}

// A problem without an article offers nothing more to read.
TEST_F(DesktopRoutingTest, RoutingProblemWithoutArticleOnlyContinues) {
    StoreRoutingProblem(L"Routing Wizard did not complete. Please re-run to verify connectivity.",
                        kArticleNone);
    bool moreInfo = true;
    WhenWindowShows(kRoutingProblemCaption, [&](HWND box) {
        moreInfo = ClickButtonWithText(box, L"More Info");
        ClickButtonWithText(box, L"Continue");
    });
    m_part.ShowRoutingErrorOnce(nullptr);
    EXPECT_FALSE(moreInfo);
    EXPECT_TRUE(m_opened.opened.empty());
}
