#pragma once
// The web server's port: the WebServer\Port setting, the default 1122 (2122 under Wine), and
// the desktop's preparation of a new port (the notice and the firewall rule).

#include "quarn/web/FirewallPorts.h"

#include <windows.h>

#include <cstdint>

constexpr uint16_t kDefaultWebPort = 1122;
constexpr uint16_t kDefaultWebPortUnderWine = 2122;

// WebServer\Port (only its low 16 bits count); 0 or absent gives the default.
uint16_t GetWebServerPort();

// Desktop, before it asks the service to restart the web server: when the port differs from
// WebServer\PreviousServerPort, shows the notice "WebServer Starting" and opens the port in the
// firewall; only a port that was opened is stored as PreviousServerPort, so a failed opening
// is tried again at the next start.
void PrepareWebServerPort(HWND owner);
// Replaces the notice's message box (tests); null restores it.
void SetWebServerNoticeHook(void (*show)(HWND owner, const wchar_t* text, const wchar_t* title));
