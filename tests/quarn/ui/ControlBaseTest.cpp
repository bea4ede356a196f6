// The custom-control base, the banner and the two scrolling bases, driven through the messages
// Windows sends them.

#include "TestDialogs.h"
#include "support/WindowTestSupport.h"

#include "quarn/ui/controls/LBannerControl.h"
#include "quarn/ui/controls/LScrollView.h"
#include "quarn/ui/PostRetry.h"
#include "quarn/ui/pages/LScrollPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int kControlId = 2001;

// Records the events it receives, in order.
class RecordingControl : public LControl {
public:
    void Paint(const LCanvas& canvas) override { FillRectWithColor(canvas, RGB(240, 240, 200)); }
    void OnMouseEnter() override { events.push_back("enter"); }
    void OnMouseLeave() override { events.push_back("leave"); }
    void OnMouseMove(int, int) override { events.push_back("move"); }
    void OnMouseHover(int, int) override { events.push_back("hover"); }
    void OnMouseWheel(int, int, int delta) override { wheel.push_back(delta); }
    bool OnKeyDown(UINT key) override {
        downs.push_back(key);
        return handleDown;
    }
    bool OnKeyPress(UINT key) override {
        presses.push_back(key);
        return true;
    }

    int Count(const char* name) const {
        int n = 0;
        for (const auto& event : events)
            n += event == name;
        return n;
    }

    std::vector<std::string> events;
    std::vector<UINT> downs;
    std::vector<UINT> presses;
    std::vector<int> wheel;
    bool handleDown = true;
};

// A dialog holding one control of class "LPC" made at run time.
struct ControlHost {
    explicit ControlHost(LControl* control, int width = 200, int height = 80) {
        dialog.onInit = [=](CountingDialog* d) {
            control->Create(d, kControlId, 20, 40, width, height);
        };
        window = CreateModelessTestDialog(&dialog);
        SetWindowPos(window, HWND_TOP, 100, 100, 0, 0, SWP_NOSIZE);
    }
    CountingDialog dialog;
    HWND window;
};

LPARAM KeyFlags(bool repeat) {
    return 1 | (repeat ? (1 << 30) : 0);
}

} // namespace

TEST(ControlBase, MessagesBeforeAttachingAndAfterTheObjectIsGoneReachDefWindowProc) {
    CountingDialog dialog;
    ASSERT_NE(CreateModelessTestDialog(&dialog), nullptr);
    auto* control = new RecordingControl;
    HWND loose = CreateWindowExW(0, L"LPC", L"", WS_CHILD, 0, 0, 40, 40, dialog.Handle(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(loose, nullptr);
    // Not attached: the class has no background brush, so DefWindowProc erases nothing.
    EXPECT_EQ(GetWindowLongPtrW(loose, GWLP_USERDATA), 0);
    EXPECT_EQ(SendMessageW(loose, WM_ERASEBKGND, 0, 0), 0);

    HWND attached = control->Create(&dialog, kControlId, 0, 0, 40, 40);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(SendMessageW(attached, WM_ERASEBKGND, 0, 0), 1);
    delete control;
    EXPECT_EQ(GetWindowLongPtrW(attached, GWLP_USERDATA), 0);
    EXPECT_EQ(SendMessageW(attached, WM_ERASEBKGND, 0, 0), 0);
    EXPECT_TRUE(IsWindow(attached)); // the parent destroys it
}

TEST(ControlBase, OneEnterBeforeTheFirstMoveHoverWhileRestingAndOneLeave) {
    RecordingControl control;
    ControlHost host(&control);
    ASSERT_NE(host.window, nullptr);
    PumpFor(200);
    RECT rect;
    GetWindowRect(control.Handle(), &rect);
    // The real pointer rests over the control, so hover tracking sees it there.
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageW(control.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    SendMessageW(control.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(31, 30));
    PumpUntil([&] { return control.Count("hover") >= 2; }, 5000);
    ASSERT_GE(control.events.size(), 2u);
    EXPECT_EQ(control.events[0], "enter");
    EXPECT_EQ(control.events[1], "move");
    EXPECT_EQ(control.Count("enter"), 1);
    EXPECT_GE(control.Count("hover"), 2);
    EXPECT_EQ(control.Count("leave"), 0);
    EXPECT_TRUE(control.IsMouseInside());

    SetCursorPos(rect.right + 200, rect.bottom + 200);
    PumpUntil([&] { return control.Count("leave") == 1; }, 3000);
    // A second leave notice finds the mouse already outside.
    SendMessageW(control.Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(control.Count("leave"), 1);
    EXPECT_FALSE(control.IsMouseInside());
}

TEST(ControlBase, HeldKeyReachesOnKeyDownOnceThenOnKeyPressOnRepeats) {
    RecordingControl control;
    ControlHost host(&control);
    HWND window = control.Handle();
    EXPECT_EQ(SendMessageW(window, WM_KEYDOWN, VK_DOWN, KeyFlags(false)), 1);
    SendMessageW(window, WM_KEYDOWN, VK_DOWN, KeyFlags(true));
    SendMessageW(window, WM_KEYDOWN, VK_DOWN, KeyFlags(true));
    EXPECT_EQ(control.downs, std::vector<UINT>({VK_DOWN}));
    EXPECT_EQ(control.presses, std::vector<UINT>({VK_DOWN, VK_DOWN}));
}

TEST(ControlBase, FirstPressReachesOnKeyPressWhenOnKeyDownDoesNotHandleIt) {
    RecordingControl control;
    control.handleDown = false;
    ControlHost host(&control);
    SendMessageW(control.Handle(), WM_KEYDOWN, 'A', KeyFlags(false));
    EXPECT_EQ(control.downs, std::vector<UINT>({UINT('A')}));
    EXPECT_EQ(control.presses, std::vector<UINT>({UINT('A')}));
}

TEST(ControlBase, WheelOnlyWhileInsideIgnoresAWheelWhileTheMouseIsElsewhere) {
    RecordingControl control;
    ControlHost host(&control);
    control.SetWheelOnlyWhileInside(true);
    SendMessageW(control.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_TRUE(control.wheel.empty());
    control.SetWheelOnlyWhileInside(false);
    SendMessageW(control.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_EQ(control.wheel, std::vector<int>({-120}));
}

TEST(ControlBase, ScaleMappingComposesWithTheScaleInForce) {
    RecordingControl control;
    ControlHost host(&control, 200, 100);
    LCanvas canvas;
    canvas.dc = GetDC(control.Handle());
    double x = 0, y = 0;
    control.ScaleMapping(canvas, 2.0, 4.0, &x, &y, 0);
    double ratioX, ratioY;
    control.GetMappingRatio(canvas, &ratioX, &ratioY);
    EXPECT_DOUBLE_EQ(ratioX, 2.0);
    EXPECT_DOUBLE_EQ(ratioY, 4.0);
    control.ScaleMapping(canvas, 3.0, 0.5, &x, &y, kMappingCompose);
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 4.0);
    control.GetMappingRatio(canvas, &ratioX, &ratioY);
    EXPECT_DOUBLE_EQ(ratioX, 6.0);
    EXPECT_DOUBLE_EQ(ratioY, 2.0);
    ReleaseDC(control.Handle(), canvas.dc);
}

namespace {

class BannerPane : public LBannerOwner {
public:
    const wchar_t* BannerTitle() override { return L"Accounts you follow up this week"; }
    void OnBannerClick() override { ++clicks; }
    int clicks = 0;
};

} // namespace

TEST(Banner, StretchedCopyIsRebuiltOnlyWhenTheSizeChanges) {
    BannerPane pane;
    LBannerControl banner(&pane);
    ASSERT_EQ(banner.PictureId(), kBannerPicture);
    ControlHost host(&banner, 300, 32);
    RedrawWindow(banner.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HBITMAP first = banner.StretchedPicture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(banner.StretchedSize().cx, 300);
    EXPECT_EQ(GetBitmapSize(first).cx, 300);
    EXPECT_EQ(GetBitmapSize(first).cy, 32);
    RedrawWindow(banner.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(banner.StretchedPicture(), first);

    SetWindowPos(banner.Handle(), nullptr, 0, 0, 360, 40, SWP_NOMOVE | SWP_NOZORDER);
    RedrawWindow(banner.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HBITMAP second = banner.StretchedPicture();
    EXPECT_NE(second, first);
    EXPECT_EQ(GetBitmapSize(second).cx, 360);
    EXPECT_EQ(GetBitmapSize(second).cy, 40);
    RedrawWindow(banner.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(banner.StretchedPicture(), second);
}

TEST(Banner, ClickGoesToTheOwnerAndPrintClientPaints) {
    BannerPane pane;
    LBannerControl banner(&pane);
    ControlHost host(&banner, 120, 30);
    SendMessageW(banner.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(pane.clicks, 1);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 30);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // A title longer than the banner is drawn on one line; the picture fills the rest.
    EXPECT_EQ(SendMessageW(banner.Handle(), WM_PRINTCLIENT, WPARAM(memory), PRF_CLIENT), 1);
    COLORREF corner = GetPixel(memory, 118, 1);
    EXPECT_GT(GetBValue(corner), GetRValue(corner)); // the blue picture, not a blank DC
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

namespace {

class TestScrollPage : public LScrollPage {
public:
    TestScrollPage() : LScrollPage(true, true, false) {}
    void OnInitDialog() override {}
    void Layout(int x, int y, int, int) override {
        ++layouts;
        originX = x;
        originY = y;
    }
    int layouts = 0;
    int originX = 1;
    int originY = 1;
};

struct ScrollPageHost {
    ScrollPageHost() {
        dialog.onInit = [this](CountingDialog* d) {
            page.Create(d->Handle());
            page.Move(0, 0, 300, 200);
        };
        CreateModelessTestDialog(&dialog);
    }
    CountingDialog dialog;
    TestScrollPage page;
};

void Wheel(HWND window, int delta) {
    SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(delta))), 0);
}

int WheelLines() {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return int(lines);
}

} // namespace

TEST(ScrollPage, HelpGoesToTheParentAndAPostThatCannotBeTakenEnds) {
    ScrollPageHost host;
    host.page.OnHelp();
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, host.dialog.Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(message.wParam, WPARAM(IDHELP));
    // A window that cannot take the message: a bounded number of tries, then false.
    HWND gone = CreateWindowW(L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_FALSE(PostMessageRetrying(gone, WM_COMMAND, IDHELP, 0));
}

TEST(ScrollPage, ThreeWheelDeltasOf40MakeOneNotch) {
    ScrollPageHost host;
    host.page.SetContentHeight(2000);
    HWND page = host.page.Handle();
    Wheel(page, -40);
    Wheel(page, -40);
    EXPECT_EQ(host.page.VerticalPos(), 0);
    Wheel(page, -40);
    EXPECT_EQ(host.page.VerticalPos(), 10 * WheelLines());
}

TEST(ScrollPage, WheelReversalDiscardsThePartialNotch) {
    ScrollPageHost host;
    host.page.SetContentHeight(2000);
    host.page.ScrollTo(500, 0);
    HWND page = host.page.Handle();
    Wheel(page, -40);
    Wheel(page, -40);
    Wheel(page, 40); // the two downward parts are dropped
    Wheel(page, 40);
    EXPECT_EQ(host.page.VerticalPos(), 500);
    Wheel(page, 40);
    EXPECT_EQ(host.page.VerticalPos(), 500 - 10 * WheelLines());
}

TEST(ScrollPage, ScrollingClampsToContentLessClient) {
    ScrollPageHost host;
    host.page.SetContentHeight(1000);
    host.page.ScrollTo(5000, 5000);
    EXPECT_EQ(host.page.VerticalPos(), 1000 - host.page.GetClientHeight());
    EXPECT_EQ(host.page.HorizontalPos(), LScrollPage::kContentWidth - host.page.GetClientWidth());
    host.page.ScrollTo(-20, -20);
    EXPECT_EQ(host.page.VerticalPos(), 0);
    EXPECT_EQ(host.page.HorizontalPos(), 0);
}

TEST(ScrollPage, SbLeftAndSbRightDoNotMoveThePage) {
    ScrollPageHost host;
    host.page.SetContentHeight(1000);
    host.page.ScrollTo(0, 100);
    ASSERT_EQ(host.page.HorizontalPos(), 100);
    SendMessageW(host.page.Handle(), WM_HSCROLL, SB_LEFT, 0);
    SendMessageW(host.page.Handle(), WM_HSCROLL, SB_RIGHT, 0);
    EXPECT_EQ(host.page.HorizontalPos(), 100);
    SendMessageW(host.page.Handle(), WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(host.page.HorizontalPos(), 100 + host.page.DluToPixelsX(4));
}

TEST(ScrollPage, ContentSmallerThanTheClientStaysAtTheOrigin) {
    ScrollPageHost host;
    host.page.SetContentHeight(50);
    host.page.UpdateScrollBars();
    host.page.ScrollTo(30, 0);
    EXPECT_EQ(host.page.VerticalPos(), 0);
    EXPECT_EQ(host.page.originY, 0);
    EXPECT_GT(host.page.layouts, 0);
}

namespace {

class TestScrollView : public LScrollView {
public:
    void DrawContent(const LCanvas& canvas, int* height, int* width, bool measureOnly) override {
        *height = 2000;
        *width = 100;
        if (!measureOnly)
            FillRectWithColor(canvas, RGB(255, 255, 255));
    }
};

} // namespace

TEST(ScrollView, EveryWheelMessageMovesExactlyOneLine) {
    TestScrollView view;
    ControlHost host(&view, 150, 200);
    SetWindowLongPtrW(view.Handle(), GWL_STYLE,
                      GetWindowLongPtrW(view.Handle(), GWL_STYLE) | WS_VSCROLL);
    view.UpdateScrollRanges();
    RECT client;
    GetClientRect(view.Handle(), &client);
    int line = (client.bottom + 1) / 20;
    SendMessageW(view.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-360))), 0);
    EXPECT_EQ(view.VerticalPos(), line);
    SendMessageW(view.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-10))), 0);
    EXPECT_EQ(view.VerticalPos(), 2 * line);
    SendMessageW(view.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(view.VerticalPos(), 2000 - (client.bottom + 1));
}
