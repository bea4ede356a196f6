#include "quarn/web/LWebServerInterface.h"

#include "quarn/log/LLog.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/settings/Settings.h"

void WebServerCommand(uint32_t code, LWebServerInterface& server) {
    if (code != kEngineCommandRestartWebServer)
        return;
    server.Stop();
    if (ReadSettingBool(L"WebServer", L"Enabled", false)) {
        LogPrintf(L"Restarting web server");
        server.Start();
    }
}
