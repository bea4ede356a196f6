#include "quarn/net/NetAddress.h" // winsock2.h before windows.h

#include "crm/webaccess/RoutingWizard.h"

#include "crm/webaccess/LocalNetwork.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/base/LString.h"
#include "quarn/settings/Settings.h"
#include "quarn/threads/LJobContext.h"
#include "quarn/web/RoutingClients.h"
#include "quarn/web/WebServerPort.h"

#include <cwchar>

namespace {

constexpr size_t kAddressSize = 260;

const wchar_t kWizardTitle[] = L"Routing Test Wizard";
const wchar_t kCheckingUpnp[] = L"Checking for a UPnP NAT";
const wchar_t kPublicAddressChanged[] =
    L"Public IP address changed since configuration was last run. If your ISP cannot provide a "
    L"static IP you need to use a dynamic IP service.";

void ShowStep(LJobContext& job, double progress, const wchar_t* text) {
    job.SetProgress(progress);
    job.SetStatus(text, 1);
}

void StoreStaticAddress(const wchar_t* address) {
    WriteSetting(kRoutingSection, L"StaticIPAddress", address);
}

// The public address as found: auto-detected mode, mapped through UPnP or not.
void StoreFoundAddress(LJobContext& job, const wchar_t* address, bool mapped) {
    job.SetStatus(L"Saving routing information", 1);
    WriteSettingInt(kRoutingSection, L"PublicAddressMode", kPublicAutoDetected);
    StoreStaticAddress(address);
    SetRoutingFlag(L"UpdateuPNP", mapped);
}

void StoreConnectionTestFailed(uint16_t publicPort, uint16_t localPort, bool ownAddress) {
    LString text;
    if (ownAddress)
        text.FormatEscaped(L"Connection test failed. Please check your firewall settings that "
                           L"it is not blocking TCP/IP port %d.",
                           static_cast<int>(localPort));
    else
        text.FormatEscaped(L"Connection test failed. Please check router's firewall is not "
                           L"blocking TCP/IP port %d and your computer firewall is not blocking "
                           L"port %d.",
                           static_cast<int>(publicPort), static_cast<int>(localPort));
    StoreRoutingProblem(text.Text(), kArticleConnectionTestFailed);
}

// Tests the port and stores what it found; the test's answer.
int VerifyPort(LJobContext& job, uint16_t testedPort, uint16_t localPort, bool ownAddress) {
    wchar_t seen[kAddressSize] = {};
    int result = GetRoutingClients().TestPortReachable(job, testedPort, seen, kAddressSize);
    if (result == kRoutingCancelled)
        return result;
    if (result == kRoutingDone)
        ClearRoutingProblem();
    else
        StoreConnectionTestFailed(testedPort, localPort, ownAddress);
    SetRoutingFlag(L"Tested", true);
    return result;
}

void StoreLocalAddressMode(const uint8_t address[4]) {
    int mode = kLocalAutomatic;
    if (!IsPrivateIPv4Address(address))
        mode = GetLocalNetwork().HasScopeId() ? kLocalHostName : kLocalStaticAddress;
    WriteSettingInt(kRoutingSection, L"LocalAddressMode", mode);
}

// The public address stored by an earlier run; a private one is none.
void GetStoredPublicAddress(LString& out) {
    if (GetPublicAddressMode() == kPublicDomainName) {
        ReadRoutingText(L"DomainName", out);
        return;
    }
    ReadRoutingText(L"StaticIPAddress", out);
    if (IsPrivateAddressText(out.Text()))
        out.Clear();
}

// Step 3: a stored address that answers ends the wizard. -1 when it goes on.
int TestStoredAddress(LJobContext& job, uint16_t publicPort) {
    LString stored;
    GetStoredPublicAddress(stored);
    if (stored.IsEmpty())
        return -1;
    wchar_t seen[kAddressSize] = {};
    int result = GetRoutingClients().TestPortReachable(job, publicPort, seen, kAddressSize);
    if (result == kRoutingCancelled)
        return result;
    if (result != kRoutingDone)
        return -1;
    ClearRoutingProblem();
    SetRoutingFlag(L"Tested", true);
    if (seen[0])
        StoreStaticAddress(seen);
    return kRoutingDone;
}

// Step 4: behind a router.
int RouteThroughRouter(LJobContext& job, const wchar_t* local, uint16_t localPort,
                       uint16_t publicPort) {
    ShowStep(job, 0.4, kCheckingUpnp);
    wchar_t external[kAddressSize] = {};
    bool refused = false;
    int mapped = GetRoutingClients().MapPortWithUpnp(job, local, localPort, external,
                                                     kAddressSize, publicPort, &refused);
    job.SetProgress(0.6);
    if (mapped == kRoutingCancelled)
        return mapped;
    if (mapped == kRoutingDone) {
        StoreFoundAddress(job, external, true);
        ShowStep(job, 0.8, L"Verifying connection");
        int result = VerifyPort(job, publicPort, localPort, false);
        if (result != kRoutingCancelled)
            ShowStep(job, 1.0, L"Completed");
        return result;
    }
    job.SetStatus(L"Preparing for manual configuration", 1);
    wchar_t found[kAddressSize] = {};
    int answered = GetRoutingClients().GetPublicAddress(job, found, kAddressSize);
    if (answered == kRoutingCancelled)
        return answered;
    if (answered == kRoutingDone)
        StoreFoundAddress(job, found, false);
    LString text;
    text.FormatEscaped(refused ? L"Router uPNP Disabled. Please log into your router and add "
                                 L"TCP/IP port forwarding from public port %d to %s port %d or "
                                 L"enable uPNP and try again."
                               : L"Router configuration required. Please log into your router "
                                 L"and add TCP/IP port forwarding from public port %d to %s "
                                 L"port %d.",
                       static_cast<int>(publicPort), local, static_cast<int>(localPort));
    StoreRoutingProblem(text.Text(), kArticleManualRouterSetup);
    SetRoutingFlag(L"Tested", true);
    return kRoutingFailed;
}

// Step 5: the computer has a public address of its own, so the public port is the local one.
int RouteOwnAddress(LJobContext& job, const wchar_t* local, uint16_t localPort) {
    StoreFoundAddress(job, local, false);
    WriteSettingInt(kWebServerSection, L"PublicPort", localPort);
    return VerifyPort(job, localPort, localPort, true);
}

// The re-check with a UPnP mapping: made again; a new external address is a problem.
int RecheckMapping(LJobContext& job, const LString& stored) {
    job.SetStatus(kCheckingUpnp, 1);
    LString local;
    GetLocalAddressText(local);
    wchar_t external[kAddressSize] = {};
    bool refused = false;
    int mapped = GetRoutingClients().MapPortWithUpnp(job, local.Text(), GetWebServerPort(),
                                                     external, kAddressSize, GetPublicPort(),
                                                     &refused);
    if (mapped == kRoutingCancelled)
        return mapped;
    if (mapped != kRoutingDone) {
        StoreRoutingProblem(refused ? L"uPnp has been disabled on the router."
                                    : L"uPnp router configuration changed.",
                            kArticleUpnpChanged);
    } else if (wcscmp(external, stored.Text()) != 0) {
        StoreStaticAddress(external);
        StoreRoutingProblem(kPublicAddressChanged, kArticlePublicAddressChanged);
    } else {
        ClearRoutingProblem();
    }
    return kRoutingDone;
}

// The re-check without a mapping: a public address of the computer's own that changed.
void RecheckOwnAddress(const LString& stored) {
    uint8_t address[4];
    GetLocalNetwork().GetAddress(address);
    LString own;
    FormatIPv4(address, own);
    if (IsPrivateIPv4Address(address) || wcscmp(own.Text(), stored.Text()) == 0)
        return;
    StoreStaticAddress(own.Text());
    StoreRoutingProblem(kPublicAddressChanged, kArticlePublicAddressChanged);
}

} // namespace


int RunRoutingWizard(LJobContext& job) {
    uint16_t localPort = GetWebServerPort();
    uint16_t publicPort = GetPublicPort();
    job.SetStatus(kWizardTitle, 0);
    ShowStep(job, 0.1, L"Checking for private address");
    uint8_t address[4];
    GetLocalNetwork().GetAddress(address);
    StoreLocalAddressMode(address);
    GetRoutingClients().OpenFirewallPorts(&localPort, 1, kRoutingFirewallName);

    ShowStep(job, 0.2, L"Checking for public address");
    int stored = TestStoredAddress(job, publicPort);
    if (stored >= 0)
        return stored;
    LString local;
    FormatIPv4(address, local);
    if (IsPrivateIPv4Address(address))
        return RouteThroughRouter(job, local.Text(), localPort, publicPort);
    return RouteOwnAddress(job, local.Text(), localPort);
}

int RunRoutingRecheck(LJobContext& job) {
    job.SetStatus(kWizardTitle, 0);
    if (GetPublicAddressMode() == kPublicAutoDetected) {
        LString stored;
        ReadRoutingText(L"StaticIPAddress", stored);
        if (!IsRoutingFlagSet(L"UpdateuPNP"))
            RecheckOwnAddress(stored);
        else if (RecheckMapping(job, stored) == kRoutingCancelled)
            return kRoutingCancelled;
    }
    SetRoutingFlag(L"Tested", true);
    return kRoutingDone;
}
