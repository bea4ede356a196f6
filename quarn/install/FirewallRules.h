#pragma once
// The Windows firewall itself: the home-network sharing mapping and the firewall rules that let
// other computers reach a port of this one. Needs administrator rights.

#include <cstdint>

// Maps the port on every connection's home-network sharing (errors ignored), then makes the
// rules: from Windows 7 on an inbound and an outbound rule "Corvane Customer Database" (the
// name as description, corvane.exe of the program's folder, group "Corvane", domain and private
// profiles), before it a globally open port. True when the rule step succeeded (or the system
// has no firewall to open).
bool OpenPortInWindowsFirewall(uint16_t port, int protocol, const wchar_t* name);
