#include "crm/webaccess/WebAccessSettings.h"

#include "quarn/base/LString.h"
#include "quarn/service/NotifyEngineEvent.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/settings/Settings.h"
#include "quarn/web/WebServerPort.h"

#include <cwchar>

const wchar_t kWebServerSection[] = L"WebServer";
const wchar_t kRoutingSection[] = L"Routing";
const wchar_t kRoutingFirewallName[] = L"Corvane Customer Database TCP/IP Port";

namespace {

int ReadMode(const wchar_t* name, int count) {
    int mode = ReadSettingInt(kRoutingSection, name, 0);
    return mode >= 0 && mode < count ? mode : 0;
}

} // namespace

uint16_t GetPublicPort() {
    int port = ReadSettingInt(kWebServerSection, L"PublicPort", 0) & 0xffff;
    return port ? static_cast<uint16_t>(port) : GetWebServerPort();
}

bool SetWebServerPort(uint16_t port) {
    if (port == GetWebServerPort())
        return false;
    WriteSettingInt(kWebServerSection, L"Port", port);
    NotifyEngineEvent(kEngineEventWebSettingsChanged);
    return true;
}

int GetLocalAddressMode() {
    return ReadMode(L"LocalAddressMode", kLocalAddressModeCount);
}

int GetPublicAddressMode() {
    return ReadMode(L"PublicAddressMode", kPublicAddressModeCount);
}

bool IsRoutingFlagSet(const wchar_t* name) {
    return ReadSettingBool(kRoutingSection, name, false);
}

void SetRoutingFlag(const wchar_t* name, bool on) {
    WriteSettingBool(kRoutingSection, name, on);
}

void ReadRoutingText(const wchar_t* name, LString& out) {
    wchar_t text[kSettingTextSize];
    ReadSetting(kRoutingSection, name, L"", text);
    out.Assign(text);
}

void StoreRoutingProblem(const wchar_t* text, int article) {
    LString stored;
    ReadRoutingText(L"Error", stored);
    if (wcscmp(stored.Text(), text) != 0)
        DeleteSetting(kRoutingSection, L"ErrorDisplayed");
    WriteSetting(kRoutingSection, L"Error", text);
    WriteSettingInt(kRoutingSection, L"ErrorKB", article);
}

void ClearRoutingProblem() {
    DeleteSetting(kRoutingSection, L"Error");
    DeleteSetting(kRoutingSection, L"ErrorKB");
    DeleteSetting(kRoutingSection, L"ErrorDisplayed");
}
