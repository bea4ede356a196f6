#pragma once
// The "Advanced Routing Options" dialog: the local port and address mode, the public port,
// address mode and address, a connection test and the firewall opening. OK stores only what
// changed; any change marks the configuration as untested.

#include <windows.h>

enum AdvancedRoutingControl : int {
    kLocalPortSpinId = 102,
    kLocalPortId = 103,
    kLocalModeId = 105,
    kLocalHelpLinkId = 107,
    kLocalAddressId = 109,
    kPublicPortSpinId = 111,
    kPublicPortId = 112,
    kPublicModeId = 114,
    kPublicAddressId = 116,
    kPublicHelpLinkId = 118,
    kTestConnectionId = 120,
    kOpenFirewallId = 123,
};
constexpr int kAdvancedRoutingTemplate = 43;

extern const wchar_t kReservedPortCaption[];  // "Reserved Port Number"
extern const wchar_t kPortRangeText[];        // the balloon of a port outside 1 to 65535

// True when the dialog closed with OK.
bool RunAdvancedRoutingDialog(HWND owner);
