#pragma once
// The web-access and routing settings (sections WebServer and Routing, in the store that
// Settings\UserSpecific chooses), the stored routing problem, and the web server's port and
// public port.

#include <cstdint>

class LString;

// The caption of the web-access boxes and progress windows.
constexpr wchar_t kWebAccessCaption[] = L"Corvane Customer Database";

extern const wchar_t kWebServerSection[]; // "WebServer"
extern const wchar_t kRoutingSection[];   // "Routing"

// The maker's knowledge-base articles of the routing problems and pages.
enum RoutingArticle : int {
    kArticleNone = 0,
    kArticleManualRouterSetup = 10046,
    kArticlePublicAddressChanged = 10220,
    kArticleConnectionTestFailed = 10221,
    kArticleUpnpChanged = 10222,
    kArticleWebAccessPage = 10233,
    kArticleLocalAccess = 10234,
    kArticlePublicAccess = 10235,
};

// Routing\PublicAddressMode.
enum PublicAddressMode : int {
    kPublicAutoDetected = 0,
    kPublicSpecified = 1,
    kPublicDomainName = 2,
    kPublicNotUsed = 3,
};

// Routing\LocalAddressMode.
enum LocalAddressMode : int {
    kLocalAutomatic = 0,
    kLocalStaticAddress = 1,
    kLocalHostName = 2,
    kLocalHostFqdn = 3,
    kLocalPublicAddress = 4,
};
constexpr int kLocalAddressModeCount = 5;
constexpr int kPublicAddressModeCount = 4;

// The name of the firewall rule that the routing test and the advanced dialog make.
extern const wchar_t kRoutingFirewallName[]; // "Corvane Customer Database TCP/IP Port"

// WebServer\PublicPort; 0 or absent gives the web server port.
uint16_t GetPublicPort();
// Stores a changed port and raises the engine event that restarts the web server; false when
// it is the port in use already.
bool SetWebServerPort(uint16_t port);

int GetLocalAddressMode();  // 0 to 4; anything else reads as 0
int GetPublicAddressMode(); // 0 to 3; anything else reads as 0

bool IsRoutingFlagSet(const wchar_t* name); // a flag of the Routing section
void SetRoutingFlag(const wchar_t* name, bool on);
void ReadRoutingText(const wchar_t* name, LString& out); // StaticIPAddress, DomainName, Error

// Storing a problem writes Error and ErrorKB; a text other than the stored one is shown again
// (ErrorDisplayed cleared). Clearing deletes all three.
void StoreRoutingProblem(const wchar_t* text, int article);
void ClearRoutingProblem();
