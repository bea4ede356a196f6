#pragma once
// The web server's port: the WebServer\Port setting, the default 1122 (2122 under Wine), and
// the desktop's preparation of a new port (the notice and the firewall rule).

#include <windows.h>

#include <cstdint>

constexpr uint16_t kDefaultWebPort = 1122;
constexpr uint16_t kDefaultWebPortUnderWine = 2122;

// WebServer\Port (only its low 16 bits count); 0 or absent gives the default.
uint16_t GetWebServerPort();

// Opening ports in the Windows firewall; attached by the firewall code. Without it nothing is
// opened and the calls answer false.
class LFirewallPorts {
public:
    virtual ~LFirewallPorts() = default;
    // Opens one port directly (the caller has the rights).
    virtual bool OpenFirewallPort(uint16_t port, int protocol, const wchar_t* name) = 0;
    // Starts the elevated "-firewall" command for the port.
    virtual bool OpenFirewallPorts(uint16_t port, const wchar_t* name) = 0;
};
void SetFirewallPorts(LFirewallPorts* firewall);

// In the service, or as an administrator before Vista, opens the port for TCP directly; else
// through the elevated command. True when the port was opened or the command started.
bool OpenWebServerFirewallPort(uint16_t port, const wchar_t* name);

// Desktop, before it asks the service to restart the web server: when the port differs from
// WebServer\PreviousServerPort, shows the notice "WebServer Starting", opens the port in the
// firewall and stores it as PreviousServerPort.
void PrepareWebServerPort(HWND owner);
// Replaces the notice's message box (tests); null restores it.
void SetWebServerNoticeHook(void (*show)(HWND owner, const wchar_t* text, const wchar_t* title));
