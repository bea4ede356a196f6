#include "TestDialogs.h"
#include "support/WindowTestSupport.h"

#include "quarn/ui/LLinkAreaList.h"
#include "quarn/ui/MouseListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down every call with its arguments.
class RecordingListener : public LMouseListener {
public:
    void OnLButtonDown(int x, int y, UINT keys) override { Add("ldown", x, y, keys); }
    void OnLButtonUp(int x, int y, UINT keys) override { Add("lup", x, y, keys); }
    void OnLButtonDblClk(int x, int y, UINT keys) override { Add("ldbl", x, y, keys); }
    void OnMouseMove(int x, int y, UINT keys) override { Add("move", x, y, keys); }
    void OnMouseEnter() override { calls.push_back("enter"); }
    void OnMouseLeave() override { calls.push_back("leave"); }
    void OnRButtonDown(int x, int y, UINT keys) override { Add("rdown", x, y, keys); }
    void OnRButtonUp(int x, int y, UINT keys) override { Add("rup", x, y, keys); }
    void OnMouseWheel(int x, int y, int delta, UINT) override { Add("wheel", x, y, delta); }
    void OnMouseHWheel(int x, int y, int delta, UINT) override { Add("hwheel", x, y, delta); }

    void Add(const char* what, int a, int b, int c) {
        calls.push_back(std::string(what) + " " + std::to_string(a) + "," + std::to_string(b) +
                        "," + std::to_string(c));
    }
    std::vector<std::string> calls;
};

struct MouseTest : CountingDialogTest {
    void Send(UINT message, int x, int y, WPARAM wParam = 0) {
        SendMessageW(window, message, wParam, MAKELPARAM(x, y));
    }
    // The mouse really over the dialog, so tracking does not end at once.
    void PutCursorInside() {
        POINT point = {200, 150};
        ClientToScreen(window, &point);
        SetCursorPos(point.x, point.y);
    }
    // The commands of the link areas, without the edit's own notifications.
    std::vector<int> AreaCommands() const {
        std::vector<int> found;
        for (int command : dialog.commands)
            if (command >= 500 && command < 700)
                found.push_back(command);
        return found;
    }
};

} // namespace

TEST_F(MouseTest, ButtonsMovesAndWheelsReachTheListenerInClientCoordinates) {
    RecordingListener listener;
    BindMouseListener(&dialog, &listener);
    PutCursorInside();
    Send(WM_LBUTTONDOWN, 11, 12, MK_LBUTTON);
    Send(WM_LBUTTONUP, 13, 14);
    Send(WM_LBUTTONDBLCLK, 15, 16, MK_LBUTTON | MK_SHIFT);
    Send(WM_RBUTTONDOWN, 17, 18, MK_RBUTTON);
    Send(WM_RBUTTONUP, 19, 20);
    // Wheel messages come in screen coordinates.
    POINT screen = {30, 40};
    ClientToScreen(window, &screen);
    Send(WM_MOUSEWHEEL, screen.x, screen.y, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
    Send(WM_MOUSEHWHEEL, screen.x, screen.y, MAKEWPARAM(0, WHEEL_DELTA));
    std::vector<std::string> expected = {"ldown 11,12," + std::to_string(MK_LBUTTON),
                                         "lup 13,14,0",
                                         "ldbl 15,16," + std::to_string(MK_LBUTTON | MK_SHIFT),
                                         "rdown 17,18," + std::to_string(MK_RBUTTON),
                                         "rup 19,20,0",
                                         "wheel 30,40,-120",
                                         "hwheel 30,40,120"};
    EXPECT_EQ(listener.calls, expected);
}

TEST_F(MouseTest, TheFirstMoveEntersAndALeaveEndsTheTracking) {
    RecordingListener listener;
    BindMouseListener(&dialog, &listener);
    PutCursorInside();
    Send(WM_MOUSEMOVE, 5, 6);
    EXPECT_TRUE(listener.mouseTracked);
    Send(WM_MOUSEMOVE, 7, 8);
    Send(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(listener.mouseTracked);
    Send(WM_MOUSEMOVE, 9, 10);
    std::vector<std::string> expected = {"enter", "move 5,6,0", "move 7,8,0",
                                         "leave", "enter",      "move 9,10,0"};
    EXPECT_EQ(listener.calls, expected);
}

TEST_F(MouseTest, OtherHooksStillSeeTheMouseMessages) {
    RecordingListener first, second;
    BindMouseListener(&dialog, &first);
    BindMouseListener(&dialog, &second);
    Send(WM_LBUTTONDOWN, 1, 2);
    EXPECT_EQ(first.calls.size(), 1u);
    EXPECT_EQ(second.calls, first.calls);
}

namespace {

struct LinkAreaTest : MouseTest {
    enum { kClickFirst = 501, kClickSecond = 502, kHoverFirst = 601 };
    void SetUp() override {
        MouseTest::SetUp();
        links.Attach(&dialog);
        links.AddArea({1, 10, 10, 100, 20, kClickFirst, kHoverFirst});
        links.AddArea({2, 10, 40, 100, 20, kClickSecond, 0});
        PutCursorInside();
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    }
    LLinkAreaList links;
};

} // namespace

TEST_F(LinkAreaTest, AClickInAnAreaPostsItsCommandAndAClickBesideAllAreasNothing) {
    EXPECT_EQ(links.AreaAt(10, 10), 1);
    EXPECT_EQ(links.AreaAt(109, 29), 1);
    EXPECT_EQ(links.AreaAt(110, 10), -1); // right and bottom edges are outside
    EXPECT_EQ(links.AreaAt(10, 30), -1);
    Send(WM_LBUTTONDOWN, 300, 200);
    Send(WM_LBUTTONDOWN, 50, 45);
    EXPECT_TRUE(PumpUntil([&] { return !AreaCommands().empty(); }));
    PumpFor(50);
    EXPECT_EQ(AreaCommands(), std::vector<int>{kClickSecond});
}

TEST_F(LinkAreaTest, HoveringShowsTheHandAndPostsTheHoverCommandOncePerArea) {
    Send(WM_MOUSEMOVE, 20, 15);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    EXPECT_EQ(links.HoveredArea(), 1);
    Send(WM_MOUSEMOVE, 25, 16); // same area: nothing new
    // The second area has no hover command.
    Send(WM_MOUSEMOVE, 25, 45);
    EXPECT_EQ(links.HoveredArea(), 2);
    Send(WM_MOUSEMOVE, 20, 15);
    PumpFor(100);
    EXPECT_EQ(AreaCommands(), (std::vector<int>{kHoverFirst, kHoverFirst}));

    Send(WM_MOUSEMOVE, 300, 200);
    EXPECT_EQ(links.HoveredArea(), -1);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(LinkAreaTest, TheHoverTipGoesAwayFromEveryAreaAndWithAnotherArea) {
    Send(WM_MOUSEMOVE, 20, 15);
    links.ShowHoverTip(L"Click to run Corvane");
    HWND tip = links.HoverTip();
    ASSERT_TRUE(IsWindow(tip));
    EXPECT_EQ(ToolTipText(tip, window, reinterpret_cast<UINT_PTR>(window)),
              L"Click to run Corvane");

    Send(WM_MOUSEMOVE, 25, 45);
    EXPECT_FALSE(IsWindow(tip));
    links.ShowHoverTip(L"Second");
    tip = links.HoverTip();
    ASSERT_TRUE(IsWindow(tip));
    Send(WM_MOUSEMOVE, 300, 200);
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(links.HoverTip(), nullptr);
    // Away from the areas there is nothing to explain.
    links.ShowHoverTip(L"Nothing");
    EXPECT_EQ(links.HoverTip(), nullptr);
}

TEST_F(LinkAreaTest, LeavingTheWindowForgetsTheHoveredArea) {
    Send(WM_MOUSEMOVE, 20, 15);
    links.ShowHoverTip(L"Tip");
    Send(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(links.HoveredArea(), -1);
    EXPECT_EQ(links.HoverTip(), nullptr);
    // Coming back to the same area counts as a new hover.
    Send(WM_MOUSEMOVE, 20, 15);
    PumpFor(100);
    EXPECT_EQ(AreaCommands(), (std::vector<int>{kHoverFirst, kHoverFirst}));
}

TEST_F(LinkAreaTest, ContextHelpModeKeepsItsCursorAndHoversNothing) {
    HCURSOR help = LoadCursorW(nullptr, IDC_HELP);
    SetCursor(help);
    Send(WM_MOUSEMOVE, 20, 15);
    EXPECT_EQ(GetCursor(), help);
    EXPECT_EQ(links.HoveredArea(), -1);
    PumpFor(100);
    EXPECT_TRUE(AreaCommands().empty());
}
