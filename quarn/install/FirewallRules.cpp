#include "quarn/install/FirewallRules.h"

#include "quarn/files/ProgramFolder.h"
#include "quarn/install/TaskSchedulerCom.h"
#include "quarn/system/LComApartment.h"
#include "quarn/system/LComPtr.h"
#include "quarn/system/ProcessGlobals.h"
#include "quarn/system/WindowsVersion.h"

#include <windows.h>
#include <initguid.h> // the firewall's class ids, defined in this file
#include <netcon.h>
#include <netfw.h>
#include <versionhelpers.h>

#include <cwchar>

namespace {

const wchar_t kRuleName[] = L"Corvane Customer Database";
const wchar_t kRuleGroup[] = L"Corvane";
const wchar_t kProgramFile[] = L"corvane.exe";
constexpr long kDomainAndPrivateProfiles = NET_FW_PROFILE2_DOMAIN | NET_FW_PROFILE2_PRIVATE;

// The mapping of one connection's home-network sharing, enabled.
void MapOnConnection(INetSharingManager* manager, IUnknown* item, uint16_t port, int protocol,
                     const wchar_t* name, const wchar_t* host) {
    LComPtr<INetConnection> connection;
    if (FAILED(item->QueryInterface(IID_INetConnection, connection.OutVoid())))
        return;
    LComPtr<INetSharingConfiguration> sharing;
    if (FAILED(manager->get_INetSharingConfigurationForINetConnection(connection.Get(),
                                                                      sharing.Out())) ||
        !sharing)
        return;
    LBstr mappingName(name);
    LBstr target(host);
    LComPtr<INetSharingPortMapping> mapping;
    if (SUCCEEDED(sharing->AddPortMapping(mappingName.Get(), UCHAR(protocol), port, port, 0,
                                          target.Get(), ICSTT_NAME, mapping.Out())) &&
        mapping)
        mapping->Enable();
}

void MapHomeNetworkPort(uint16_t port, int protocol, const wchar_t* name) {
    CLSID sharingClass;
    if (FAILED(CLSIDFromProgID(L"HNetCfg.HNetShare.1", &sharingClass)))
        return;
    LComPtr<INetSharingManager> manager;
    if (FAILED(CoCreateInstance(sharingClass, nullptr, CLSCTX_ALL, IID_INetSharingManager,
                                manager.OutVoid())))
        return;
    LComPtr<INetSharingEveryConnectionCollection> connections;
    LComPtr<IUnknown> enumUnknown;
    LComPtr<IEnumVARIANT> items;
    if (FAILED(manager->get_EnumEveryConnection(connections.Out())) || !connections ||
        FAILED(connections->get__NewEnum(enumUnknown.Out())) || !enumUnknown ||
        FAILED(enumUnknown->QueryInterface(IID_IEnumVARIANT, items.OutVoid())))
        return;
    wchar_t host[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD hostLength = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(host, &hostLength))
        return;
    VARIANT item;
    VariantInit(&item);
    while (items->Next(1, &item, nullptr) == S_OK) {
        if ((item.vt == VT_UNKNOWN || item.vt == VT_DISPATCH) && item.punkVal)
            MapOnConnection(manager.Get(), item.punkVal, port, protocol, name, host);
        VariantClear(&item);
    }
}

HRESULT AddRule(INetFwRules* rules, NET_FW_RULE_DIRECTION direction, uint16_t port,
                int protocol, const wchar_t* description, const wchar_t* program) {
    LComPtr<INetFwRule> rule;
    HRESULT hr = CoCreateInstance(CLSID_NetFwRule, nullptr, CLSCTX_INPROC_SERVER,
                                  __uuidof(INetFwRule), rule.OutVoid());
    if (FAILED(hr))
        return hr;
    wchar_t portText[8];
    swprintf(portText, 8, L"%u", unsigned(port));
    LBstr ruleName(kRuleName), ruleDescription(description), application(program),
        ports(portText), group(kRuleGroup);
    const HRESULT steps[] = {
        rule->put_Name(ruleName.Get()),
        rule->put_Description(ruleDescription.Get()),
        rule->put_ApplicationName(application.Get()),
        rule->put_Protocol(protocol),
        rule->put_LocalPorts(ports.Get()),
        rule->put_Direction(direction),
        rule->put_Enabled(VARIANT_TRUE),
        rule->put_Grouping(group.Get()),
        rule->put_Profiles(kDomainAndPrivateProfiles),
        rule->put_Action(NET_FW_ACTION_ALLOW),
    };
    for (HRESULT step : steps)
        if (FAILED(step))
            return step;
    return rules->Add(rule.Get());
}

bool AddFirewallRules(uint16_t port, int protocol, const wchar_t* description) {
    wchar_t program[MAX_PATH];
    if (!ProgramFolder(program, MAX_PATH) ||
        wcslen(program) + 1 + wcslen(kProgramFile) >= MAX_PATH)
        return false;
    wcscat(program, L"\\");
    wcscat(program, kProgramFile);
    LComPtr<INetFwPolicy2> policy;
    LComPtr<INetFwRules> rules;
    if (FAILED(CoCreateInstance(CLSID_NetFwPolicy2, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(INetFwPolicy2), policy.OutVoid())) ||
        FAILED(policy->get_Rules(rules.Out())) || !rules)
        return false;
    return SUCCEEDED(AddRule(rules.Get(), NET_FW_RULE_DIR_IN, port, protocol, description,
                             program)) &&
           SUCCEEDED(AddRule(rules.Get(), NET_FW_RULE_DIR_OUT, port, protocol, description,
                             program));
}

bool AddGloballyOpenPort(uint16_t port, int protocol, const wchar_t* name) {
    LComPtr<INetFwMgr> manager;
    LComPtr<INetFwPolicy> policy;
    LComPtr<INetFwProfile> profile;
    LComPtr<INetFwOpenPorts> openPorts;
    LComPtr<INetFwOpenPort> open;
    if (FAILED(CoCreateInstance(CLSID_NetFwMgr, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(INetFwMgr), manager.OutVoid())) ||
        FAILED(manager->get_LocalPolicy(policy.Out())) || !policy ||
        FAILED(policy->get_CurrentProfile(profile.Out())) || !profile ||
        FAILED(profile->get_GloballyOpenPorts(openPorts.Out())) || !openPorts ||
        FAILED(CoCreateInstance(CLSID_NetFwOpenPort, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(INetFwOpenPort), open.OutVoid())))
        return false;
    LBstr portName(name);
    if (FAILED(open->put_Name(portName.Get())) ||
        FAILED(open->put_Protocol(NET_FW_IP_PROTOCOL(protocol))) ||
        FAILED(open->put_Port(port)) || FAILED(open->put_Enabled(VARIANT_TRUE)))
        return false;
    return SUCCEEDED(openPorts->Add(open.Get()));
}

} // namespace

bool OpenPortInWindowsFirewall(uint16_t port, int protocol, const wchar_t* name) {
    LComApartment com;
    if (!com.IsUsable())
        return false;
    // Packet-level authentication with impersonation; a setting made earlier in this process
    // is kept.
    CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_PKT,
                         RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
    if (!IsServiceMode() || IsWindowsXPSP2OrGreater())
        MapHomeNetworkPort(port, protocol, name);
    if (IsWindows7OrLater())
        return AddFirewallRules(port, protocol, name);
    if (IsWindowsXPSP2OrGreater())
        return AddGloballyOpenPort(port, protocol, name);
    return true;
}
