#include "FrameFixture.h"

#include "quarn/settings/Settings.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

class TaskPaneTest : public testing::Test {
protected:
    void SetUp() override {
        SetEnvironmentVariableW(L"TMP", (std::wstring(folder.Path()) + L"\\").c_str());
    }
    TestFolder folder;
    RegistrySandbox sandbox;
};

RECT ChildRect(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

TEST_F(TaskPaneTest, CollapsedGroupStartsCollapsedAndAHeaderClickExpandsItAndMovesTheGroupsBelow) {
    WriteUserSettingBool(L"EBar", L"topic0", true);
    TestFrame frame;
    RunFrame(&frame, [&] {
        LExplorerBar& pane = frame.pane;
        ASSERT_EQ(pane.GroupCount(), 3);
        LExplorerGroup& first = pane.Group(0);
        EXPECT_TRUE(first.collapsed);
        EXPECT_FALSE(pane.Group(1).collapsed);
        EXPECT_EQ(GetDlgCtrlID(first.Handle()), kExplorerFirstGroupId);
        EXPECT_EQ(GetDlgCtrlID(first.Header().Handle()), kExplorerHeaderId);
        EXPECT_EQ(GetDlgCtrlID(first.Links()[1]->Handle()), kExplorerFirstLinkId + 1);
        RECT header = ChildRect(first.Header().Handle());
        EXPECT_EQ(ChildRect(first.Handle()).bottom - ChildRect(first.Handle()).top,
                  header.bottom - header.top)
            << "only the header shows";
        EXPECT_FALSE(IsWindowVisible(first.Links()[0]->Handle()));
        int secondTop = ChildRect(pane.Group(1).Handle()).top;

        ClickAt(first.Header().Handle(), 20, 5);
        PumpFor(100);
        EXPECT_FALSE(first.collapsed);
        EXPECT_TRUE(IsWindowVisible(first.Links()[0]->Handle()));
        EXPECT_GT(ChildRect(pane.Group(1).Handle()).top, secondTop);
        pane.SaveGroupStates();
        PostQuitMessage(0);
    });
    EXPECT_FALSE(ReadUserSettingBool(L"EBar", L"topic0", true));
}

TEST_F(TaskPaneTest, EnterOnALinkSendsItsCommandAndEnterOnAHeaderTogglesIt) {
    TestFrame frame;
    RunFrame(&frame, [&] {
        LExplorerBar& pane = frame.pane;
        LExplorerLink& link = *pane.Group(1).Links()[0];
        SetFocus(link.Handle());
        frame.commands.clear();
        SendMessageW(link.Handle(), WM_KEYDOWN, VK_RETURN, 0);
        PumpFor(100);
        EXPECT_EQ(frame.commands, std::vector<int>({1335}));
        MSG enter = {link.Handle(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
        EXPECT_EQ(
            SendMessageW(link.Handle(), WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)),
            DLGC_WANTALLKEYS);
        LExplorerHeader& header = pane.Group(2).Header();
        SendMessageW(header.Handle(), WM_KEYDOWN, VK_RETURN, 0);
        PumpFor(100);
        EXPECT_TRUE(pane.Group(2).collapsed);
        PostQuitMessage(0);
    });
}

TEST_F(TaskPaneTest, WhenAllGroupsFitThePaneShowsNoScrollPosition) {
    TestFrame frame;
    RunFrame(&frame, [&] {
        LExplorerBar& pane = frame.pane;
        HWND window = pane.Handle();
        MoveWindow(window, 0, 80, 200, 120, TRUE); // too short: the pane scrolls
        SendMessageW(window, WM_VSCROLL, SB_PAGEDOWN, 0);
        EXPECT_GT(pane.VerticalPos(), 0);
        MoveWindow(window, 0, 80, 200, 640, TRUE);
        PumpFor(50);
        EXPECT_EQ(pane.VerticalPos(), 0);
        EXPECT_EQ(ChildRect(pane.Group(0).Handle()).top, 12);
        PostQuitMessage(0);
    });
}
