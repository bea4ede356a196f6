#include "quarn/web/WindowsFirewall.h"

#include "quarn/install/FirewallRules.h"
#include "quarn/system/ElevatedProcess.h"

bool LWindowsFirewall::OpenFirewallPort(uint16_t port, int protocol, const wchar_t* name) {
    return OpenPortInWindowsFirewall(port, protocol, name);
}

bool LWindowsFirewall::OpenFirewallPorts(const uint16_t* ports, size_t count,
                                         const wchar_t* name) {
    wchar_t parameters[512];
    if (!FormatFirewallCommand(parameters, 512, ports, count, name))
        return false;
    LElevatedProcess copy;
    DWORD code = 1;
    return copy.Start(parameters, m_program) && copy.WaitForEnd(kElevatedWaitMs) &&
           copy.GetExitCode(&code) && code == 0;
}

LWindowsFirewall& GetWindowsFirewall() {
    static LWindowsFirewall firewall;
    return firewall;
}
