#include "MainWindowFixture.h"

#include "crm/main/DesktopParts.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/ui/frame/LFrameBusyScope.h"
#include "support/WindowTestSupport.h"

namespace {

// Web access switched off, counting how often the main window looks at the switch: the first
// step of every web server restart.
class CountingWebAccess : public WebAccessPart {
public:
    CountingWebAccess() : m_saved(DesktopParts().webAccess) { DesktopParts().webAccess = this; }
    ~CountingWebAccess() override { DesktopParts().webAccess = m_saved; }
    bool IsWebServerEnabled() override {
        ++looks;
        return false;
    }
    int looks = 0;

private:
    WebAccessPart* m_saved;
};

} // namespace

// A restore swaps the data root under a busy frame; the web server must not start on it
// halfway, whether the restart comes from the restart check or from the service.
TEST_F(MainWindowTest, WebServerRestartsWaitWhileTheFrameIsBusy) {
    CountingWebAccess web;
    Start();
    PumpFor(400); // the start's own look at the switch
    const struct {
        const char* name;
        std::function<void()> ask;
    } cases[] = {
        {"restart check", [&] { SetTimer(m_handle, kRestartCheckTimer, 0, nullptr); }},
        {"service event",
         [&] { m_window->OnEngineMessage(kEngineEventWebSettingsChanged, nullptr, 0); }},
    };
    for (const auto& c : cases) {
        web.looks = 0;
        {
            LFrameBusyScope busy;
            c.ask();
            PumpFor(1200);
            EXPECT_EQ(web.looks, 0) << c.name;
        }
        EXPECT_TRUE(PumpUntil([&] { return web.looks > 0; }, 3000)) << c.name;
    }
}
