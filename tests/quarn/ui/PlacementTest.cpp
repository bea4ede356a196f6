#include "TestDialogs.h"
#include "support/RegistrySandbox.h"

#include "quarn/settings/Settings.h"
#include "quarn/ui/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

const wchar_t kSection[] = L"TestPlacement";

class CountingResizeListener : public LResizeListener {
public:
    void OnSize(int width, int height) override {
        ++sizes;
        lastWidth = width;
        lastHeight = height;
    }
    int sizes = 0, lastWidth = 0, lastHeight = 0;
};

// A resizable top-level dialog, as the windows with a saved placement are.
struct PlacementTest : CountingDialogTest {
    void SetUp() override {
        ASSERT_TRUE(sandbox.IsActive());
        CountingDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | WS_THICKFRAME);
    }
    void Store(int x, int y, int width, int height) {
        WriteUserSettingInt(kSection, L"X", x);
        WriteUserSettingInt(kSection, L"Y", y);
        WriteUserSettingInt(kSection, L"Width", width);
        WriteUserSettingInt(kSection, L"Height", height);
    }
    RECT Normal() const {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        GetWindowPlacement(window, &placement);
        return placement.rcNormalPosition;
    }
    RECT Sizing(WPARAM edge, RECT rect) {
        SendMessageW(window, WM_SIZING, edge, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    RegistrySandbox sandbox;
    CountingResizeListener listener;
};

} // namespace

TEST_F(PlacementTest, AStoredSizeBelowTheMinimumIsCorrectedInTheSettingsWhenBound) {
    Store(100, 90, 150, 500);
    LResizeListener::Bind(&listener, &dialog, kSection, 600, 400, 320, 240);
    EXPECT_EQ(ReadUserSettingInt(kSection, L"Width", 0), 320);
    EXPECT_EQ(ReadUserSettingInt(kSection, L"Height", 0), 500);
    RECT rect = Normal();
    EXPECT_EQ(rect.right - rect.left, 320);
    EXPECT_EQ(rect.bottom - rect.top, 500);
}

TEST_F(PlacementTest, TheStoredPlacementComesBackAndDefaultsFillWhatIsMissing) {
    Store(210, 130, 640, 420);
    LResizeListener::Bind(&listener, &dialog, kSection, 600, 400, 320, 240);
    RECT rect = Normal();
    EXPECT_EQ(rect.left, 210);
    EXPECT_EQ(rect.top, 130);
    EXPECT_EQ(rect.right, 210 + 640);
    EXPECT_EQ(rect.bottom, 130 + 420);
    EXPECT_GE(listener.sizes, 1);
    SIZE client = GetClientSize(window);
    EXPECT_EQ(listener.lastWidth, client.cx);
    EXPECT_EQ(listener.lastHeight, client.cy);

    // Nothing stored: 160, 80 and the default size.
    DeleteUserSetting(kSection, L"X");
    DeleteUserSetting(kSection, L"Y");
    DeleteUserSetting(kSection, L"Width");
    DeleteUserSetting(kSection, L"Height");
    RestoreWindowPlacement(window, kSection, 500, 300);
    rect = Normal();
    EXPECT_EQ(rect.left, 160);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right - rect.left, 500);
    EXPECT_EQ(rect.bottom - rect.top, 300);
}

TEST_F(PlacementTest, APlacementOnAMonitorThatIsGoneOpensCentredOnTheParentsMonitor) {
    Store(20000, 15000, 400, 300);
    RestoreWindowPlacement(window, kSection, 400, 300);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(GetDesktopWindow(), MONITOR_DEFAULTTOPRIMARY), &info);
    const RECT& work = info.rcWork;
    RECT rect = Normal();
    EXPECT_EQ(rect.right - rect.left, 400);
    EXPECT_EQ(rect.bottom - rect.top, 300);
    EXPECT_EQ(rect.left, work.left + (work.right - work.left - 400) / 2);
    EXPECT_EQ(rect.top, work.top + (work.bottom - work.top - 300) / 2);
}

TEST_F(PlacementTest, SaveAndRestoreRoundTripIncludingTheMaximizedState) {
    SetWindowPos(window, nullptr, 120, 110, 450, 350, SWP_NOZORDER);
    SaveWindowPlacement(window, kSection);
    EXPECT_EQ(ReadUserSettingInt(kSection, L"X", 0), 120);
    EXPECT_EQ(ReadUserSettingInt(kSection, L"Width", 0), 450);
    EXPECT_FALSE(ReadUserSettingBool(kSection, L"Maximized", true));
    WriteUserSettingBool(kSection, L"Maximized", true);
    RestoreWindowPlacement(window, kSection, 100, 100);
    EXPECT_TRUE(IsZoomed(window));
    RECT rect = Normal();
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.right - rect.left, 450);
}

TEST_F(PlacementTest, DraggingAnEdgeStopsAtTheMinimumOnTheDraggedSide) {
    LResizeListener::Bind(&listener, &dialog, kSection, 600, 400, 320, 240);
    const RECT small = {100, 100, 200, 150};
    const struct {
        WPARAM edge;
        RECT expected;
    } cases[] = {
        {WMSZ_LEFT, {-120, 100, 200, 340}},       {WMSZ_RIGHT, {100, 100, 420, 340}},
        {WMSZ_TOP, {100, -90, 420, 150}},         {WMSZ_BOTTOM, {100, 100, 420, 340}},
        {WMSZ_TOPLEFT, {-120, -90, 200, 150}},    {WMSZ_TOPRIGHT, {100, -90, 420, 150}},
        {WMSZ_BOTTOMLEFT, {-120, 100, 200, 340}}, {WMSZ_BOTTOMRIGHT, {100, 100, 420, 340}},
    };
    for (const auto& c : cases) {
        RECT got = Sizing(c.edge, small);
        EXPECT_EQ(got.left, c.expected.left) << c.edge;
        EXPECT_EQ(got.top, c.expected.top) << c.edge;
        EXPECT_EQ(got.right, c.expected.right) << c.edge;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.edge;
    }
    // Large enough: untouched.
    RECT large = {0, 0, 800, 600};
    RECT got = Sizing(WMSZ_LEFT, large);
    EXPECT_TRUE(EqualRect(&got, &large));
}

TEST_F(PlacementTest, AProgramResizeBelowTheMinimumWidthIsRaisedKeepingTheRightEdge) {
    LResizeListener::Bind(&listener, &dialog, kSection, 600, 400, 320, 240);
    ShowWindow(window, SW_SHOWNORMAL);
    SetWindowPos(window, nullptr, 100, 100, 500, 300, SWP_NOZORDER);
    // Narrower from the right: the width stays at the minimum, the left edge in place.
    SetWindowPos(window, nullptr, 0, 0, 200, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.right - rect.left, 320);
    // The left edge moved right past the minimum: the right edge stays where it was.
    SetWindowPos(window, nullptr, 100, 100, 500, 300, SWP_NOZORDER);
    SetWindowPos(window, nullptr, 400, 100, 200, 300, SWP_NOZORDER);
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 320);
    EXPECT_EQ(rect.right, 600);
}

TEST_F(PlacementTest, SizeChangesReachTheListenerButMinimisingDoesNot) {
    LResizeListener::Bind(&listener, &dialog, kSection, 600, 400, 320, 240);
    int before = listener.sizes;
    SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(333, 222));
    EXPECT_EQ(listener.sizes, before + 1);
    EXPECT_EQ(listener.lastWidth, 333);
    EXPECT_EQ(listener.lastHeight, 222);
    SendMessageW(window, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(listener.sizes, before + 1);
}

TEST_F(PlacementTest, TheDefaultBindingUsesDialogUnits) {
    LResizeListener::BindDefault(&listener, &dialog, kSection);
    RECT minimum = {0, 0, 240, 160}, standard = {0, 0, 520, 360};
    MapDialogRect(window, &minimum);
    MapDialogRect(window, &standard);
    EXPECT_EQ(listener.minimumWidth, minimum.right);
    EXPECT_EQ(listener.minimumHeight, minimum.bottom);
    RECT rect = Normal();
    EXPECT_EQ(rect.right - rect.left, standard.right);
    EXPECT_EQ(rect.bottom - rect.top, standard.bottom);
}

TEST(WindowPlacement, CentringAWindowLargerThanTheDesktopStartsItAtTen) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(window, nullptr, 0, 0, 300, work.bottom - work.top + 200, SWP_NOZORDER);
    CenterWindowOnDesktop(window);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, work.left + (work.right - work.left - 300) / 2);
    EXPECT_EQ(rect.right - rect.left, 300);
    // Too tall: the top is 10, then the window is kept on the desktop.
    EXPECT_LE(rect.top, 10);
    EXPECT_GE(rect.top, work.top);
    DestroyWindow(window);
}

TEST(WindowPlacement, ClientAndDialogUnitSizes) {
    CountingDialog dialog;
    HWND window = CreateModelessTestDialog(&dialog);
    ASSERT_NE(window, nullptr);
    SetClientSize(window, 345, 234);
    SIZE client = GetClientSize(window);
    EXPECT_EQ(client.cx, 345);
    EXPECT_EQ(client.cy, 234);
    ResizeToDialogUnits(100, window, 50);
    RECT units = {0, 0, 100, 50};
    MapDialogRect(window, &units);
    client = GetClientSize(window);
    EXPECT_EQ(client.cx, units.right);
    EXPECT_EQ(client.cy, units.bottom);
    DestroyWindow(window);
}
