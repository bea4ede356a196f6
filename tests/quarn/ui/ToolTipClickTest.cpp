// Tooltips under the real pointer: a tip shows when the pointer rests on its control, and a
// click ends it until the pointer has left: no tip over the menu the click opened, none coming
// back while the pointer stays. The pointer and the clicks go through the X server, as a
// user's do.

#include "FrameFixture.h"

#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kNameEdit = 1290;

void PointAt(HWND window, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    SetCursorPos(p.x - 2, p.y); // a move within the control, as a hand makes
    PumpFor(30);
    SetCursorPos(p.x, p.y);
}

void ClickHere() {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

std::wstring ShownTip(HWND tip) {
    if (!IsWindowVisible(tip))
        return L"";
    wchar_t text[200] = L"";
    GetWindowTextW(tip, text, 200);
    return text;
}

class ToolTipClickTest : public testing::Test {
protected:
    void SetUp() override {
        SetEnvironmentVariableW(L"TMP", (std::wstring(folder.Path()) + L"\\").c_str());
        frame.onInit = [](TestFrame* f) {
            f->CreateChildControl(kNameEdit, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 0);
            f->MoveControl(kNameEdit, 300, 300, 160, 22);
            f->AddToolTip(&f->toolTips, kNameEdit, L"Input name here to filter");
        };
    }
    // Runs the checks in the frame's loop, the frame on top of whatever else is on the display.
    void Run(std::function<void()> checks) {
        RunFrame(&frame, [&] {
            SetWindowPos(frame.Handle(), HWND_TOPMOST, 0, 0, 900, 600, SWP_SHOWWINDOW);
            SetForegroundWindow(frame.Handle());
            PumpFor(300);
            checks();
            SetCursorPos(1500, 950);
            PostQuitMessage(0);
        });
    }
    HWND Tip() { return frame.toolTips.window; }
    // True when the tip stays hidden for the whole time.
    bool StaysHidden(DWORD ms) {
        return !PumpUntil([&] { return IsWindowVisible(Tip()) != FALSE; }, ms);
    }

    TestFolder folder;
    RegistrySandbox sandbox;
    TestFrame frame;
};

} // namespace

TEST_F(ToolTipClickTest, AClickOnAControlEndsItsTipUntilThePointerComesBack) {
    Run([&] {
        HWND edit = frame.Item(kNameEdit);
        PointAt(edit, 20, 10);
        ASSERT_TRUE(PumpUntil([&] { return !ShownTip(Tip()).empty(); }, 4000)) << "no tip";
        EXPECT_EQ(ShownTip(Tip()), L"Input name here to filter");
        PointAt(frame.Handle(), 600, 500);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(Tip()); }, 3000)) << "left";

        // Clicked before the tip's delay ran out: it does not show while the pointer rests.
        PointAt(edit, 30, 10);
        PumpFor(100);
        ClickHere();
        EXPECT_TRUE(StaysHidden(1500)) << ShownTip(Tip()).c_str();
        // Out and back in: the tip is there again.
        PointAt(frame.Handle(), 600, 500);
        PumpFor(300);
        PointAt(edit, 20, 10);
        EXPECT_TRUE(PumpUntil([&] { return !ShownTip(Tip()).empty(); }, 4000)) << "came back";
    });
}

TEST_F(ToolTipClickTest, NoTabTipOverTheFileMenuTheClickOpened) {
    Run([&] {
        LCommandBar& bar = frame.CommandBar();
        const LCommandGroup& file = bar.Group(0);
        PointAt(bar.Handle(), file.x + file.width / 2, 8);
        PumpFor(100);
        bool menuSeen = false;
        std::wstring tipDuringMenu = L"?";
        RunSoon(
            [&] {
                menuSeen = FindWindowW(L"#32768", nullptr) != nullptr;
                PumpFor(1500);
                tipDuringMenu = ShownTip(Tip());
                EndMenu();
            },
            200);
        ClickHere();
        PumpFor(800);
        EXPECT_TRUE(menuSeen);
        EXPECT_EQ(tipDuringMenu, L"");
        EXPECT_TRUE(StaysHidden(800));
        // Another tab's tip shows as usual, and leaving the bar ends it.
        const LCommandGroup& accounts = bar.Group(1);
        PointAt(bar.Handle(), accounts.x + accounts.width / 2, 8);
        EXPECT_TRUE(PumpUntil([&] { return ShownTip(Tip()) == L"Accounts (Alt+A)"; }, 4000))
            << ShownTip(Tip()).c_str();
        PointAt(frame.Handle(), 600, 500);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(Tip()); }, 3000));
    });
}
