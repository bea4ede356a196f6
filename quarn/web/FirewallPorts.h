#pragma once
// Opening ports in the Windows firewall: the seam the firewall code attaches, the choice
// between opening the ports directly and through the elevated "-firewall" command, and that
// command's own work.

#include <cstddef>
#include <cstdint>

// The protocol number of TCP, the only one the program opens.
constexpr int kFirewallProtocolTcp = 6;
// Ports one "-firewall" command takes at most.
constexpr size_t kMaxFirewallPorts = 16;

class LFirewallPorts {
public:
    virtual ~LFirewallPorts() = default;
    // Opens one port directly (the caller has the rights); true when the firewall rule was
    // made.
    virtual bool OpenFirewallPort(uint16_t port, int protocol, const wchar_t* name) = 0;
    // Runs the elevated "-firewall" command for the ports (TCP) and waits for its end; true
    // when it ended with 0.
    virtual bool OpenFirewallPorts(const uint16_t* ports, size_t count, const wchar_t* name) = 0;
};
// Attached at the program's start; without one nothing is opened and every call answers false.
void SetFirewallPorts(LFirewallPorts* firewall);

// In the service, or as an administrator before Vista, opens each port for TCP directly; else
// through the elevated command. True only when every port was opened; false for an empty list.
bool OpenFirewallPortList(const uint16_t* ports, size_t count, const wchar_t* name);

// The elevated command's arguments: the comma-separated port list, the protocol number and the
// name. Opens each port directly; true only when the arguments were sound and every port was
// opened.
bool RunFirewallCommand(const wchar_t* portList, const wchar_t* protocol, const wchar_t* name);

// "-firewall 1122,1123 6 "name"": the elevated command's parameters, false when they do not
// fit the capacity (in characters).
bool FormatFirewallCommand(wchar_t* out, size_t capacity, const uint16_t* ports, size_t count,
                           const wchar_t* name);
