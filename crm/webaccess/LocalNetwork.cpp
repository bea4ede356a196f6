#include "quarn/net/NetAddress.h" // winsock2.h before windows.h

#include "crm/webaccess/LocalNetwork.h"

#include "quarn/base/LString.h"
#include "quarn/system/NetworkHelpers.h"

#include <cwchar>

namespace {

LocalNetwork g_thisComputer;
LocalNetwork* g_network = &g_thisComputer;

} // namespace

void LocalNetwork::GetAddress(uint8_t address[4]) {
    EnsureWinsock();
    GetLocalIPv4Address(address);
}

bool LocalNetwork::HasScopeId() {
    return HasNetBiosScopeId();
}

void LocalNetwork::GetHostName(LString& out) {
    wchar_t wide[260];
    GetHostNameWide(wide);
    out.Assign(wide);
}

void LocalNetwork::GetFullName(LString& out) {
    GetLocalHostName(out);
}

LocalNetwork& GetLocalNetwork() {
    return *g_network;
}

void SetLocalNetwork(LocalNetwork* network) {
    g_network = network ? network : &g_thisComputer;
}

void FormatIPv4(const uint8_t address[4], LString& out) {
    wchar_t text[16];
    FormatIPv4Address(address, text);
    out.Assign(text);
}

void GetLocalAddressText(LString& out) {
    uint8_t address[4];
    GetLocalNetwork().GetAddress(address);
    FormatIPv4(address, out);
}

bool IsPrivateAddressText(const wchar_t* text) {
    uint8_t address[4];
    return ParseIPv4WithPort(text, address, nullptr) && !wcschr(text, L':') &&
           IsPrivateIPv4Address(address);
}
