#include "crm/main/DesktopParts.h"

#include "quarn/files/DataRoot.h"
#include "support/RegistrySandbox.h"
#include "support/TestFolder.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

HWND FindSplash() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[16];
            GetClassNameW(window, name, 16);
            if (wcscmp(name, L"LAW") == 0 && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(data) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

// The desktop start shows the splash; after the main loop its window and resources go, also
// when the user left it open.
TEST(StartupSplash, ShownAtTheStartAndGoneWithTheResourcesAfterTheMainLoop) {
    RegistrySandbox sandbox;
    TestFolder root;
    SetDataRootFolder(root.Path());
    StartupPart* startup = DesktopParts().startup;
    startup->ShowSplash();
    HWND splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    PumpFor(200);
    EXPECT_TRUE(IsWindow(splash));
    startup->ReleaseSplashResources();
    EXPECT_FALSE(IsWindow(splash));
    // A second start of the same process object shows it again.
    startup->ShowSplash();
    splash = FindSplash();
    EXPECT_NE(splash, nullptr);
    startup->ReleaseSplashResources();
    EXPECT_EQ(FindSplash(), nullptr);
    SetDataRootFolder(nullptr);
}
