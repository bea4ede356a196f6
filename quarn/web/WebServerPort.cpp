#include "quarn/web/WebServerPort.h"

#include "quarn/settings/Settings.h"
#include "quarn/system/RunningUnderWine.h"

namespace {

void (*g_noticeHook)(HWND, const wchar_t*, const wchar_t*) = nullptr;

const wchar_t kFirewallRuleName[] = L"Corvane Customer Database Web Server";
const wchar_t kNoticeTitle[] = L"WebServer Starting";
const wchar_t kNoticeText[] =
    L"Corvane Customer Database will now attempt to start its internal web server. You must "
    L"click Unblock or Allow to any of the following prompts to allow other computers to "
    L"connect to this computer over the network.";

} // namespace

uint16_t GetWebServerPort() {
    uint16_t port = static_cast<uint16_t>(ReadSettingInt(L"WebServer", L"Port", 0) & 0xffff);
    if (port)
        return port;
    return IsRunningUnderWine() ? kDefaultWebPortUnderWine : kDefaultWebPort;
}

void SetWebServerNoticeHook(void (*show)(HWND, const wchar_t*, const wchar_t*)) {
    g_noticeHook = show;
}

void PrepareWebServerPort(HWND owner) {
    uint16_t port = GetWebServerPort();
    if (port == ReadSettingInt(L"WebServer", L"PreviousServerPort", 0))
        return;
    if (g_noticeHook)
        g_noticeHook(owner, kNoticeText, kNoticeTitle);
    else
        MessageBoxW(owner, kNoticeText, kNoticeTitle, MB_OK | MB_ICONINFORMATION);
    if (OpenFirewallPortList(&port, 1, kFirewallRuleName))
        WriteSettingInt(L"WebServer", L"PreviousServerPort", port);
}
