#include "support/DialogDriving.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/UnixTool.h"
#include "support/WindowTestSupport.h"

#include "quarn/about/AboutTexts.h"
#include "quarn/about/LAboutDialog.h"
#include "quarn/about/LAboutPanel.h"
#include "quarn/about/SplashWindow.h"
#include "quarn/files/DataRoot.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// The built-in picture's size (tools/gen-splash-image.py).
constexpr SIZE kBuiltInPicture = {440, 240};

// A data root of the test's own, so that no "splash.jpg" of another run is seen.
class DataRootScope {
public:
    DataRootScope() { SetDataRootFolder(folder.Path()); }
    ~DataRootScope() { SetDataRootFolder(nullptr); }
    TestFolder folder;
};

// A click as the mouse delivers it, at client coordinates of the window.
void ClickAt(HWND window, UINT down, POINT at) {
    SendMessageW(window, down, down == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(at.x, at.y));
}

POINT CentreOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool IsShown(HWND dialog, int id) {
    return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE;
}

// Clicks a tab of the tab control where a user would.
void ClickTab(HWND tabs, int index) {
    RECT item;
    TabCtrl_GetItemRect(tabs, index, &item);
    POINT at = CentreOf(item);
    SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(tabs, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    PumpFor(100);
}

} // namespace

TEST(SplashWindow, IsATopmostPopupAroundThePictureThatClosesAfterFiveSeconds) {
    RegistrySandbox sandbox;
    DataRootScope root;
    LAboutPanel panel;
    HWND splash = ShowSplashScreen(panel);
    ASSERT_NE(splash, nullptr);
    DWORD start = GetTickCount();
    wchar_t className[16];
    GetClassNameW(splash, className, 16);
    EXPECT_STREQ(className, L"LAW");
    EXPECT_TRUE(IsWindowVisible(splash));
    EXPECT_TRUE(GetWindowLongPtrW(splash, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SIZE size = GetWindowSize(splash);
    EXPECT_EQ(size.cx, kBuiltInPicture.cx + 4);
    EXPECT_EQ(size.cy, kBuiltInPicture.cy + 4);
    RECT window, desktop;
    GetWindowRect(splash, &window);
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_NEAR(window.left - desktop.left, desktop.right - window.right, 1);
    EXPECT_NEAR(window.top - desktop.top, desktop.bottom - window.bottom, 1);
    EXPECT_TRUE(SaveWindowScreenshot(splash, "splash-window"));

    // The timer cannot fire early: still there a good while before five seconds.
    PumpUntil([&] { return GetTickCount() - start >= 4000; }, 6000);
    EXPECT_TRUE(IsWindow(splash));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(splash); }, 6000));
    EXPECT_GE(GetTickCount() - start, kSplashMilliseconds);
    EXPECT_EQ(panel.Handle(), nullptr);
}

TEST(SplashWindow, TheContactLinkOpensOnlyAWebAddressAndAnyOtherClickCloses) {
    RegistrySandbox sandbox;
    ASSERT_TRUE(sandbox.IsActive());
    DataRootScope root;
    LShellOpenRecorder opened;
    struct Case {
        const wchar_t* url;
        UINT closingClick;
        std::vector<std::wstring> opened;
    } cases[] = {
        {L"https://reseller.example.com/corvane", WM_LBUTTONDOWN,
         {L"https://reseller.example.com/corvane"}},
        {L"reseller.example.com", WM_RBUTTONDOWN, {L"http://reseller.example.com"}},
        {L"C:\\Windows\\notepad.exe", WM_MBUTTONDOWN, {}},
    };
    for (const Case& c : cases) {
        opened.opened.clear();
        WriteMachineSetting(L"Distributor", L"URL", c.url);
        LAboutPanel panel;
        HWND splash = ShowSplashScreen(panel);
        ASSERT_NE(splash, nullptr);
        RECT link = panel.ContactLinkRect();
        ASSERT_FALSE(IsRectEmpty(&link)) << "painted at once";
        ClickAt(splash, WM_LBUTTONDOWN, CentreOf(link));
        EXPECT_EQ(opened.opened, c.opened) << testing::PrintToString(c.url);
        EXPECT_TRUE(IsWindow(splash));
        ClickAt(splash, c.closingClick, {link.left, link.top - 20});
        EXPECT_FALSE(IsWindow(splash)) << c.closingClick;
        EXPECT_EQ(opened.opened, c.opened);
    }
}

TEST(SplashWindow, ASwitchToAnotherProgramClosesItButTheFocusGoingNowhereDoesNot) {
    RegistrySandbox sandbox;
    DataRootScope root;
    LAboutPanel panel;
    HWND splash = ShowSplashScreen(panel);
    ASSERT_NE(splash, nullptr);
    // Under Wine the window manager leaves the focus on no window for a moment.
    SendMessageW(splash, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_TRUE(IsWindow(splash));
    SendMessageW(splash, WM_ACTIVATEAPP, FALSE, LPARAM(GetCurrentThreadId() + 4));
    EXPECT_FALSE(IsWindow(splash));
}

TEST(AboutPanel, ASplashJpgInTheDataRootReplacesTheBuiltInPicture) {
    DataRootScope root;
    std::wstring jpg = root.folder.Join(L"splash.jpg");
    struct Case {
        const char* name;
        const char* command; // makes the file, or null for none
        SIZE expected;
    } cases[] = {
        {"no file", nullptr, kBuiltInPicture},
        {"a picture", "convert -size 123x77 xc:'#c03030' jpg:", {123, 77}},
        {"not a picture", "printf 'not a picture' >", kBuiltInPicture},
    };
    for (const Case& c : cases) {
        DeleteFileW(jpg.c_str());
        if (c.command) {
            ASSERT_EQ(RunUnixShell(std::string(c.command) + ShellQuote(UnixPath(jpg))), 0) << c.name;
        }
        LAboutPanel panel;
        SIZE size = panel.GetPictureSize();
        EXPECT_EQ(size.cx, c.expected.cx) << c.name;
        EXPECT_EQ(size.cy, c.expected.cy) << c.name;
    }
    // And the splash window shows it.
    ASSERT_EQ(RunUnixShell("convert -size 123x77 xc:'#c03030' jpg:" + ShellQuote(UnixPath(jpg))), 0);
    LAboutPanel panel;
    HWND splash = ShowSplashScreen(panel);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(GetWindowSize(splash).cx, 127);
    PumpFor(200);
    HDC screen = GetDC(nullptr);
    RECT window;
    GetWindowRect(splash, &window);
    POINT inside = {window.left + 40, window.top + 20};
    COLORREF pixel = GetPixel(screen, inside.x, inside.y);
    ReleaseDC(nullptr, screen);
    SaveWindowScreenshot(splash, "splash-window-replaced");
    DestroyWindow(splash);
    EXPECT_GT(GetRValue(pixel), 150) << "the distributor's red picture";
    EXPECT_LT(GetGValue(pixel), 100);
}

TEST(AboutBox, TheTabsSwitchBetweenThePanelAndTheLicenseTerms) {
    RegistrySandbox sandbox;
    DataRootScope root;
    struct Seen {
        bool panelFirst = false, licenceHiddenFirst = false;
        bool panelAfter = true, licenceAfter = false, panelBack = false, licenceBack = true;
        bool panelStaysAfterClick = false;
        std::wstring licence, caption;
        SIZE panelSize = {};
    } seen;
    WhenWindowShows(L"About Corvane", [&](HWND box) {
        seen.caption = TextOf(box);
        seen.panelFirst = IsShown(box, kAboutPanelId);
        seen.licenceHiddenFirst = !IsShown(box, kAboutLicenseId);
        RECT panel;
        GetClientRect(GetDlgItem(box, kAboutPanelId), &panel);
        seen.panelSize = {panel.right, panel.bottom};
        SaveWindowScreenshot(box, "about-box");
        // The panel of the About box stays when clicked and at a timer.
        ClickAt(GetDlgItem(box, kAboutPanelId), WM_LBUTTONDOWN, {5, 5});
        SendMessageW(GetDlgItem(box, kAboutPanelId), WM_TIMER, kSplashTimerId, 0);
        seen.panelStaysAfterClick = IsWindow(GetDlgItem(box, kAboutPanelId)) != FALSE;

        HWND tabs = GetDlgItem(box, kAboutTabsId);
        ClickTab(tabs, 1);
        seen.panelAfter = IsShown(box, kAboutPanelId);
        seen.licenceAfter = IsShown(box, kAboutLicenseId);
        HWND licence = GetDlgItem(box, kAboutLicenseId);
        seen.licence.resize(size_t(GetWindowTextLengthW(licence)) + 1);
        seen.licence.resize(size_t(GetWindowTextW(licence, seen.licence.data(), int(seen.licence.size()))));
        SaveWindowScreenshot(box, "about-box-license");
        ClickTab(tabs, 0);
        seen.panelBack = IsShown(box, kAboutPanelId);
        seen.licenceBack = IsShown(box, kAboutLicenseId);
        ClickButtonWithText(box, L"OK");
    });
    LAboutDialog dialog;
    dialog.Show(nullptr);
    EXPECT_EQ(seen.caption, L"About Corvane");
    EXPECT_TRUE(seen.panelFirst);
    EXPECT_TRUE(seen.licenceHiddenFirst);
    EXPECT_EQ(seen.panelSize.cx, kBuiltInPicture.cx);
    EXPECT_EQ(seen.panelSize.cy, kBuiltInPicture.cy);
    EXPECT_TRUE(seen.panelStaysAfterClick);
    EXPECT_FALSE(seen.panelAfter);
    EXPECT_TRUE(seen.licenceAfter);
    EXPECT_EQ(seen.licence, kLicenseTermsText);
    EXPECT_TRUE(seen.panelBack);
    EXPECT_FALSE(seen.licenceBack);
}
