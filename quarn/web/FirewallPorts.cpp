#include "quarn/web/FirewallPorts.h"

#include "quarn/system/ProcessGlobals.h"

#include <windows.h>
#include <shlobj.h>
#include <versionhelpers.h>

#include <cwchar>

namespace {

LFirewallPorts* g_firewall = nullptr;

// A decimal number of 1 to 5 digits up to the limit; *text moves past it.
bool ReadNumber(const wchar_t*& text, unsigned limit, unsigned* value) {
    unsigned n = 0;
    int digits = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        if (++digits > 5)
            return false;
        n = n * 10 + unsigned(*text - L'0');
    }
    *value = n;
    return digits > 0 && n <= limit;
}

// "1122,1123": one to kMaxFirewallPorts ports of 1 to 65535, nothing else.
size_t ParsePortList(const wchar_t* text, uint16_t ports[kMaxFirewallPorts]) {
    size_t count = 0;
    for (;;) {
        unsigned port = 0;
        if (count == kMaxFirewallPorts || !ReadNumber(text, 65535, &port) || port == 0)
            return 0;
        ports[count++] = uint16_t(port);
        if (*text == 0)
            return count;
        if (*text++ != L',')
            return 0;
    }
}

} // namespace

void SetFirewallPorts(LFirewallPorts* firewall) {
    g_firewall = firewall;
}

bool OpenFirewallPortList(const uint16_t* ports, size_t count, const wchar_t* name) {
    if (!g_firewall || count == 0)
        return false;
    if (!IsServiceMode() && !(IsUserAnAdmin() && !IsWindowsVistaOrGreater()))
        return g_firewall->OpenFirewallPorts(ports, count, name);
    bool all = true;
    for (size_t i = 0; i < count; ++i)
        all = g_firewall->OpenFirewallPort(ports[i], kFirewallProtocolTcp, name) && all;
    return all;
}

bool RunFirewallCommand(const wchar_t* portList, const wchar_t* protocol, const wchar_t* name) {
    uint16_t ports[kMaxFirewallPorts];
    size_t count = ParsePortList(portList, ports);
    unsigned protocolNumber = 0;
    if (count == 0 || !ReadNumber(protocol, 255, &protocolNumber) || *protocol != 0 || !g_firewall)
        return false;
    bool all = true;
    for (size_t i = 0; i < count; ++i)
        all = g_firewall->OpenFirewallPort(ports[i], int(protocolNumber), name) && all;
    return all;
}

bool FormatFirewallCommand(wchar_t* out, size_t capacity, const uint16_t* ports, size_t count,
                           const wchar_t* name) {
    if (count == 0 || count > kMaxFirewallPorts || wcschr(name, L'"'))
        return false;
    size_t used = 0;
    auto append = [&](const wchar_t* format, auto value) {
        if (used >= capacity)
            return false;
        int n = swprintf(out + used, capacity - used, format, value);
        if (n < 0 || size_t(n) >= capacity - used)
            return false;
        used += size_t(n);
        return true;
    };
    if (!append(L"%ls", L"-firewall "))
        return false;
    for (size_t i = 0; i < count; ++i)
        if (!append(i ? L",%u" : L"%u", unsigned(ports[i])))
            return false;
    return append(L" %d", kFirewallProtocolTcp) && append(L" \"%ls\"", name);
}
