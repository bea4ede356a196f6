#pragma once
// The addresses under which web users reach the web server: the local one (by
// Routing\LocalAddressMode) and the public one (by Routing\PublicAddressMode), and the access
// URLs given to the web users, "http://<address>" with ":<port>" unless the port is 80.

#include "crm/web/WebAccounts.h"

#include <cstdint>

class LString;

// The names of the modes as the advanced routing dialog lists them.
extern const wchar_t* const kLocalAddressModeNames[];  // "Automatic", ... "Use public IP"
extern const wchar_t* const kPublicAddressModeNames[]; // "Static IP (auto detect)", ...

// The local address that the mode gives now.
void GetLocalAddress(int mode, LString& out);
// The public address of the mode: the stored static address or domain name, or this
// computer's address when that is empty.
void GetPublicAddress(int mode, LString& out);

void FormatAccessUrl(const wchar_t* address, uint16_t port, LString& out);
// With the stored modes and ports.
void GetLocalAccessUrl(LString& out);
void GetPublicAccessUrl(LString& out);

// The server addresses of the logon-details mail.
class WebAccessAddresses : public LWebServerAddresses {
public:
    void GetPublicUrl(LString& out) override { GetPublicAccessUrl(out); }
    void GetLocalUrl(LString& out) override { GetLocalAccessUrl(out); }
};
