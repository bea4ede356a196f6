#pragma once
// Network-address utilities shared by the e-mail, HTTP and routing code: Winsock start-up,
// online and private-address tests, local address and host name, address parsing, name
// resolution and the mail-exchanger lookup.

#include <winsock2.h>

#include <cstdint>

class LString;

// Up to four IPv4 addresses of one host with the port to use.
struct AddressList {
    uint16_t port = 0; // host order
    uint32_t count = 0;
    uint8_t addresses[4][4] = {}; // network order
};

// WSAStartup version 2.2, once per process.
void EnsureWinsock();

bool IsInternetConnected();
bool IsPrivateIPv4Address(const uint8_t address[4]);
// The host's first address; 0.0.0.0 when the host name does not resolve.
void GetLocalIPv4Address(uint8_t address[4]);
// The last public address of the host, else its first; false when it has none.
bool GetPreferredLocalIPv4Address(uint8_t address[4]);

// "a.b.c.d" or "a.b.c.d:port"; every byte 0 to 255, the port 0 to 65535.
bool ParseIPv4WithPort(const wchar_t* text, uint8_t address[4], uint16_t* port);
// Host before an optional ':' (at most 259 characters); answers the port after it or the
// default.
int SplitHostPort(const wchar_t* text, LString& host, int defaultPort);

void GetLocalHostName(LString& name);

// The IPv4 address of a dotted text or of the first address of a name; 0 when unresolved.
uint32_t ResolveHostFirstAddress(const wchar_t* host);
// Host text with an optional ":port" (at most 259 bytes): a dotted address gives one entry, a
// name its first four addresses; count 0 when it does not resolve.
void ResolveHostList(const char* hostText, AddressList& list, int defaultPort);

// The mail exchanger of a recipient domain (a ":port" after the domain names the host and
// port directly). The address is 255.255.255.255 when nothing resolves; exchanger receives
// the host name that was looked up.
void ResolveMailHost(const wchar_t* domain, sockaddr_in& address, LString& exchanger);

// The DNS MX query, replaceable so that tests route a domain to a loopback peer. It fills
// exchanger (which may carry ":port") and answers true, or answers false to fall back to the
// domain itself.
using MailExchangerLookup = bool (*)(const wchar_t* domain, LString& exchanger);
void SetMailExchangerLookup(MailExchangerLookup lookup); // null restores the DNS query

bool HasNetBiosScopeId();

// The socket address of a network-order IPv4 address and host-order port.
sockaddr_in MakeIPv4SocketAddress(uint32_t address, uint16_t port);
