#include "FrameFixture.h"

#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

// The frame with its command bar, toolbar and task pane at a wide and at a narrow width, and its
// toolbar alone, for a look by eye (the narrow one shows the overflow buttons).
TEST(FrameScreenshot, FrameAtTwoWidths) {
    TestFolder folder;
    SetEnvironmentVariableW(L"TMP", (std::wstring(folder.Path()) + L"\\").c_str());
    RegistrySandbox sandbox;
    if (!GetEnvironmentVariableW(L"CORVANE_ARTIFACTS", nullptr, 0))
        GTEST_SKIP() << "no artifact folder";
    TestFrame frame;
    bool wide = false, narrow = false, toolbarSaved = false;
    RunFrame(&frame, [&] {
        HWND window = frame.Handle();
        SetWindowPos(window, HWND_TOP, 0, 0, 1180, 640, SWP_SHOWWINDOW);
        SetForegroundWindow(window);
        PumpFor(600);
        wide = SaveScreenshot("frame-wide");
        // The frame toolbar alone, as the print preview shows it.
        RECT toolbar;
        GetWindowRect(frame.toolbar.Handle(), &toolbar);
        toolbarSaved = SaveScreenRectScreenshot(toolbar, "frame-toolbar");
        SetWindowPos(window, HWND_TOP, 0, 0, 100, 640, SWP_SHOWWINDOW);
        RECT bar;
        GetWindowRect(frame.CommandBar().Handle(), &bar);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&bar), 2);
        MoveWindow(frame.CommandBar().Handle(), 0, bar.top, 420, bar.bottom - bar.top, TRUE);
        PumpFor(600);
        narrow = SaveScreenshot("frame-narrow");
        PostQuitMessage(0);
    });
    EXPECT_TRUE(wide);
    EXPECT_TRUE(narrow);
    EXPECT_TRUE(toolbarSaved);
}
