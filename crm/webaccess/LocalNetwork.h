#pragma once
// What the web-access settings need to know about this computer on its network: its IPv4
// address, its host names and whether its network parameters carry a NetBIOS scope id. Tests
// put a computer of their own in its place (a public or a private address, a host name).

#include <cstdint>

class LString;

class LocalNetwork {
public:
    virtual ~LocalNetwork() = default;
    // The first IPv4 address; 0.0.0.0 when the host name does not resolve.
    virtual void GetAddress(uint8_t address[4]);
    // The network parameters carry a NetBIOS scope id, or cannot be read.
    virtual bool HasScopeId();
    // The computer's host name; empty when it has none.
    virtual void GetHostName(LString& out);
    // The name a reverse lookup of the address gives, else the host name, else "127.0.0.1".
    virtual void GetFullName(LString& out);
};

// The computer in use; null restores this one.
LocalNetwork& GetLocalNetwork();
void SetLocalNetwork(LocalNetwork* network);

// The address as "%d.%d.%d.%d".
void FormatIPv4(const uint8_t address[4], LString& out);
// This computer's address as text.
void GetLocalAddressText(LString& out);
// The text is a dotted IPv4 address in one of the private ranges.
bool IsPrivateAddressText(const wchar_t* text);
