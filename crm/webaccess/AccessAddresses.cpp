#include "crm/webaccess/AccessAddresses.h"

#include "crm/webaccess/LocalNetwork.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/base/LString.h"
#include "quarn/web/WebServerPort.h"

const wchar_t* const kLocalAddressModeNames[] = {L"Automatic", L"Static IP", L"Computer Host",
                                                 L"Host FQDN", L"Use public IP"};
const wchar_t* const kPublicAddressModeNames[] = {L"Static IP (auto detect)",
                                                  L"Static IP (specified)", L"Use Domain Name",
                                                  L"Not used"};

void GetLocalAddress(int mode, LString& out) {
    LocalNetwork& network = GetLocalNetwork();
    switch (mode) {
    case kLocalAutomatic:
        // A NetBIOS scope makes the plain address unreliable on the network.
        out.Clear();
        if (network.HasScopeId())
            network.GetHostName(out);
        if (out.IsEmpty())
            GetLocalAddressText(out);
        return;
    case kLocalHostName:
        network.GetHostName(out);
        return;
    case kLocalHostFqdn:
        network.GetFullName(out);
        return;
    case kLocalPublicAddress:
        GetPublicAddress(GetPublicAddressMode(), out);
        return;
    default:
        GetLocalAddressText(out);
        return;
    }
}

void GetPublicAddress(int mode, LString& out) {
    ReadRoutingText(mode == kPublicDomainName ? L"DomainName" : L"StaticIPAddress", out);
    if (out.IsEmpty())
        GetLocalAddressText(out);
}

void FormatAccessUrl(const wchar_t* address, uint16_t port, LString& out) {
    if (port == 80)
        out.FormatEscaped(L"http://%s", address);
    else
        out.FormatEscaped(L"http://%s:%d", address, static_cast<int>(port));
}

void GetLocalAccessUrl(LString& out) {
    LString address;
    GetLocalAddress(GetLocalAddressMode(), address);
    FormatAccessUrl(address.Text(), GetWebServerPort(), out);
}

void GetPublicAccessUrl(LString& out) {
    LString address;
    GetPublicAddress(GetPublicAddressMode(), address);
    FormatAccessUrl(address.Text(), GetPublicPort(), out);
}
