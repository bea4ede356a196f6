// The splash window of the desktop start. Its panel is the process's one about panel for the
// start: it lives until the main loop has ended.
#include "crm/main/DesktopParts.h"

#include "quarn/about/LAboutPanel.h"
#include "quarn/about/SplashWindow.h"

namespace {

LAboutPanel& SplashPanel() {
    static LAboutPanel panel;
    return panel;
}

HWND g_splash = nullptr;

} // namespace

void StartupPart::ShowSplash() {
    g_splash = ShowSplashScreen(SplashPanel());
}

void StartupPart::ReleaseSplashResources() {
    // A click, the timer or leaving the program usually closed it long before.
    if (g_splash && IsWindow(g_splash) && SplashPanel().Handle() == g_splash)
        DestroyWindow(g_splash);
    g_splash = nullptr;
    SplashPanel().ReleaseResources();
}
