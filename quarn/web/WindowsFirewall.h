#pragma once
// The firewall the program attaches: ports opened directly in the Windows firewall, or by an
// elevated copy of the program running "-firewall" whose end and exit code are awaited.

#include "quarn/web/FirewallPorts.h"

#include <windows.h>

class LWindowsFirewall : public LFirewallPorts {
public:
    // program: the executable the elevated command starts; null starts this one.
    explicit LWindowsFirewall(const wchar_t* program = nullptr) : m_program(program) {}

    bool OpenFirewallPort(uint16_t port, int protocol, const wchar_t* name) override;
    // Waits up to 20,000 ms for the elevated copy; a copy still running then counts as failed.
    bool OpenFirewallPorts(const uint16_t* ports, size_t count, const wchar_t* name) override;

private:
    const wchar_t* m_program;
};

// The process's firewall (this executable as the elevated copy).
LWindowsFirewall& GetWindowsFirewall();
