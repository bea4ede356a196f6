// The program's entry with a firewall that records instead of changing the system (Wine's
// firewall objects keep nothing): firewall_command <the program's arguments>. Each port it is
// asked to open is appended as "port protocol name" to the file that CORVANE_FIREWALL_RECORD
// names; the port that CORVANE_FIREWALL_REFUSE names is refused. Exits with the entry's code.
#include "crm/app/CorvaneEntry.h"
#include "crm/app/ProgramEntryHandlers.h"
#include "quarn/web/FirewallPorts.h"

#include <cstdio>
#include <cwchar>

namespace {

class RecordingFirewall : public LFirewallPorts {
public:
    bool OpenFirewallPort(uint16_t port, int protocol, const wchar_t* name) override {
        wchar_t path[MAX_PATH];
        if (!GetEnvironmentVariableW(L"CORVANE_FIREWALL_RECORD", path, MAX_PATH))
            return false;
        FILE* file = _wfopen(path, L"ab");
        if (!file)
            return false;
        fprintf(file, "%u %d ", unsigned(port), protocol);
        for (const wchar_t* c = name; *c; ++c)
            fputc(*c < 128 ? char(*c) : '?', file);
        fputc('\n', file);
        fclose(file);
        wchar_t refused[16] = L"";
        GetEnvironmentVariableW(L"CORVANE_FIREWALL_REFUSE", refused, 16);
        return wcstoul(refused, nullptr, 10) != port;
    }
    bool OpenFirewallPorts(const uint16_t*, size_t, const wchar_t*) override { return false; }
};

} // namespace

int main() {
    RecordingFirewall firewall;
    SetFirewallPorts(&firewall);
    ProgramEntryHandlers handlers;
    return CorvaneEntry(handlers).Run(GetModuleHandleW(nullptr), GetCommandLineW());
}
