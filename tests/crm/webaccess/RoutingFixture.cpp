#include "RoutingFixture.h"

#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/settings/Settings.h"

namespace {

int Fill(wchar_t* out, size_t capacity, const std::wstring& text, int result) {
    CopyStringW(text.c_str(), out, capacity);
    return result;
}

} // namespace

int FakeRoutingClients::GetPublicAddress(LJobContext&, wchar_t* address, size_t capacity) {
    calls.push_back(L"Public");
    return Fill(address, capacity, answers.publicAddress, answers.publicAddressResult);
}

int FakeRoutingClients::TestPortReachable(LJobContext&, uint16_t port, wchar_t* address,
                                          size_t capacity) {
    calls.push_back(L"Test(" + std::to_wstring(port) + L")");
    int result = answers.reachResults.front();
    if (answers.reachResults.size() > 1)
        answers.reachResults.pop_front();
    return Fill(address, capacity, answers.reachAddress, result);
}

int FakeRoutingClients::MapPortWithUpnp(LJobContext&, const wchar_t* localAddress,
                                        uint16_t localPort, wchar_t* externalAddress,
                                        size_t capacity, uint16_t publicPort, bool* refused) {
    calls.push_back(L"Map(" + std::wstring(localAddress) + L"," + std::to_wstring(localPort) +
                    L"," + std::to_wstring(publicPort) + L")");
    *refused = answers.refused;
    return Fill(externalAddress, capacity, answers.externalAddress, answers.mapResult);
}

int FakeRoutingClients::DeletePortMapping(LJobContext&, uint16_t publicPort) {
    calls.push_back(L"Delete(" + std::to_wstring(publicPort) + L")");
    return answers.deleteResult;
}

bool FakeRoutingClients::OpenFirewallPorts(const uint16_t* ports, size_t count,
                                           const wchar_t* name) {
    std::wstring call = L"Firewall(";
    for (size_t i = 0; i < count; ++i)
        call += (i ? L"," : L"") + std::to_wstring(ports[i]);
    calls.push_back(call + L";" + name + L")");
    return answers.firewallResult;
}

std::wstring FakeRoutingClients::Calls() const {
    std::wstring joined;
    for (const std::wstring& call : calls)
        joined += (joined.empty() ? L"" : L" ") + call;
    return joined;
}

void FakeLocalNetwork::GetAddress(uint8_t out[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = address[i];
}

void FakeLocalNetwork::GetHostName(LString& out) {
    out.Assign(hostName.c_str());
}

void FakeLocalNetwork::GetFullName(LString& out) {
    out.Assign(fullName.c_str());
}

void RoutingTest::Put(const wchar_t* section, const wchar_t* name, const std::wstring& value) {
    WriteSetting(section, name, value.c_str());
}

std::wstring RoutingTest::Get(const wchar_t* section, const wchar_t* name) {
    wchar_t text[kSettingTextSize];
    ReadSetting(section, name, L"", text);
    return text;
}
