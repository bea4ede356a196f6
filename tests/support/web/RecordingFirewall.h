#pragma once
// A firewall that records the ports it is asked to open instead of opening them; attached while
// it lives. It refuses every port while answer is false, and the port that refused names.

#include "quarn/web/FirewallPorts.h"

#include <string>
#include <vector>

class RecordingFirewall : public LFirewallPorts {
public:
    RecordingFirewall() { SetFirewallPorts(this); }
    ~RecordingFirewall() override { SetFirewallPorts(nullptr); }

    bool OpenFirewallPort(uint16_t port, int protocol, const wchar_t* name) override {
        calls.push_back(L"direct " + std::to_wstring(port) + L" " + std::to_wstring(protocol) +
                        L" " + name);
        direct.push_back(port);
        lastName = name;
        return answer && port != refused;
    }
    bool OpenFirewallPorts(const uint16_t* ports, size_t count, const wchar_t* name) override {
        std::wstring call = L"elevated";
        for (size_t i = 0; i < count; ++i)
            call += L" " + std::to_wstring(ports[i]);
        calls.push_back(call + L" " + name);
        elevated.insert(elevated.end(), ports, ports + count);
        lastName = name;
        return answer && refused == 0;
    }

    // "direct PORT PROTOCOL NAME" and "elevated PORT PORT ... NAME", in order.
    std::vector<std::wstring> calls;
    // The ports of each kind of call, and the name of the last one.
    std::vector<int> direct, elevated;
    std::wstring lastName;
    uint16_t refused = 0;
    bool answer = true;
};
