#include "crm/webaccess/AdvancedRoutingDialog.h"

#include "crm/webaccess/AccessAddresses.h"
#include "crm/webaccess/LocalNetwork.h"
#include "crm/webaccess/RoutingJobs.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/base/LString.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/threads/LJobContext.h"
#include "quarn/ui/LWindow.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/web/RoutingClients.h"
#include "quarn/web/WebServerPort.h"

#include <commctrl.h>

#include <cwchar>
#include <cwctype>

const wchar_t kReservedPortCaption[] = L"Reserved Port Number";
const wchar_t kPortRangeText[] = L"Please enter a port number from 1 to 65535.";

namespace {

constexpr uint16_t kReservedPort = 21;

class AdvancedRoutingDialog : public LWindow {
public:
    void OnInitDialog() override;
    bool ValidateOk() override;
    void OnCommand(WPARAM wParam, UINT notification) override;
    void OnHelp() override { OpenKnowledgeBaseArticle(kArticleLocalAccess); }

private:
    void SetupPort(int spinId, uint16_t port);
    void FillModes(int comboId, const wchar_t* const* names, int count, int selected);
    void ShowLocalAddress();
    void ShowPublicAddressOfMode();
    // The port in the box; a balloon and false when it is not 1 to 65535.
    bool ReadPort(int id, uint16_t* port);
    // Port 21 asks first; false when the user keeps the dialog open.
    bool ConfirmPort(uint16_t port);
    void TestConnection();
    void OpenFirewall();
    bool StorePublicAddress(int mode);

    int m_localMode = 0;
    int m_publicMode = 0;
    // What 116 showed at the start: an address shown but never typed is not stored.
    LString m_shownPublicAddress;
};

int SelectedIndex(HWND dialog, int comboId) {
    LRESULT index = SendDlgItemMessageW(dialog, comboId, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? 0 : static_cast<int>(index);
}

void AdvancedRoutingDialog::OnInitDialog() {
    SetupPort(kLocalPortSpinId, GetWebServerPort());
    SetupPort(kPublicPortSpinId, GetPublicPort());
    m_localMode = GetLocalAddressMode();
    m_publicMode = GetPublicAddressMode();

    LString name;
    for (int mode = 0; mode < kLocalAddressModeCount; ++mode) {
        LString address;
        GetLocalAddress(mode, address);
        name.FormatEscaped(L"%s [%s]", kLocalAddressModeNames[mode], address.Text());
        AddComboString(kLocalModeId, name.Text());
    }
    SetComboSelection(kLocalModeId, m_localMode);
    ShowLocalAddress();
    for (int mode = 0; mode < kPublicAddressModeCount; ++mode)
        AddComboString(kPublicModeId, kPublicAddressModeNames[mode]);
    SetComboSelection(kPublicModeId, m_publicMode);
    GetPublicAddress(m_publicMode, m_shownPublicAddress);
    SetControlText(kPublicAddressId, m_shownPublicAddress.Text());

    bool publicEnabled = ReadSettingBool(kWebServerSection, L"PublicEnabled", false);
    const int publicControls[] = {kPublicPortSpinId, kPublicPortId, kPublicModeId, 0};
    EnableControlList(publicControls, publicEnabled);
    StyleAsHyperlink(kLocalHelpLinkId);
    StyleAsHyperlink(kPublicHelpLinkId);
}

void AdvancedRoutingDialog::SetupPort(int spinId, uint16_t port) {
    SetupSpinControl(1, spinId, 1, 65535);
    SendToItem(spinId, UDM_SETPOS32, 0, port);
    SetDlgItemInt(m_window, spinId + 1, port, FALSE);
}

void AdvancedRoutingDialog::ShowLocalAddress() {
    LString address;
    GetLocalAddress(SelectedIndex(m_window, kLocalModeId), address);
    SetControlText(kLocalAddressId, address.Text());
}

void AdvancedRoutingDialog::ShowPublicAddressOfMode() {
    int mode = SelectedIndex(m_window, kPublicModeId);
    LString address;
    if (mode == kPublicDomainName) {
        ReadRoutingText(L"DomainName", address);
    } else if (mode != kPublicNotUsed) {
        GetLocalAddressText(address);
        if (IsPrivateAddressText(address.Text())) {
            wchar_t found[kSettingTextSize] = {};
            int result = RunRoutingJob(m_window, L"Determining Public IP", [&](LJobContext& job) {
                return GetRoutingClients().GetPublicAddress(job, found, kSettingTextSize);
            });
            if (result == kRoutingCancelled)
                return;
            if (result != kRoutingDone)
                ShowOneButtonBox(L"Continue", m_window, L"Could not get Public IP",
                                 L"IP Detection Failed", TD_ERROR_ICON, MB_ICONERROR);
            address.Assign(found);
        }
    }
    SetControlText(kPublicAddressId, address.Text());
}

bool AdvancedRoutingDialog::ReadPort(int id, uint16_t* port) {
    wchar_t text[kSettingTextSize];
    GetControlTextTrimmed(id, text);
    wchar_t* end = nullptr;
    unsigned long value = wcstoul(text, &end, 10);
    if (!iswdigit(text[0]) || *end || value < 1 || value > 65535) {
        ShowBalloonTip(id, kPortRangeText, TTI_WARNING, nullptr);
        return false;
    }
    *port = static_cast<uint16_t>(value);
    return true;
}

bool AdvancedRoutingDialog::ConfirmPort(uint16_t port) {
    if (port != kReservedPort)
        return true;
    LString text;
    text.FormatEscaped(L"Many web browsers do not allow http or https access to port %u.\r\n\r\n"
                       L"Are you sure you want to continue?",
                       static_cast<unsigned>(port));
    return AskOkCancel(L"Continue", L"Cancel", m_window, text.Text(), kReservedPortCaption);
}

void AdvancedRoutingDialog::OnCommand(WPARAM wParam, UINT notification) {
    switch (LOWORD(wParam)) {
    case kLocalModeId:
        if (notification == CBN_SELCHANGE)
            ShowLocalAddress();
        return;
    case kPublicModeId:
        if (notification == CBN_SELCHANGE)
            ShowPublicAddressOfMode();
        return;
    case kLocalHelpLinkId:
        OpenKnowledgeBaseArticle(kArticleLocalAccess);
        return;
    case kPublicHelpLinkId:
        OpenKnowledgeBaseArticle(kArticlePublicAccess);
        return;
    case kTestConnectionId:
        TestConnection();
        return;
    case kOpenFirewallId:
        OpenFirewall();
        return;
    default:
        return;
    }
}

void AdvancedRoutingDialog::TestConnection() {
    uint16_t port;
    if (!ReadPort(kPublicPortId, &port))
        return;
    int result = RunRoutingJob(m_window, kWebAccessCaption, [port](LJobContext& job) {
        job.SetStatus(L"Testing Connection", 0);
        wchar_t seen[kSettingTextSize];
        return GetRoutingClients().TestPortReachable(job, port, seen, kSettingTextSize);
    });
    if (result == kRoutingCancelled)
        return;
    LString text;
    bool reached = result == kRoutingDone;
    text.FormatEscaped(reached ? L"Test connection to port %u succeeded"
                               : L"Test connection to port %u failed",
                       static_cast<unsigned>(port));
    ShowOneButtonBox(L"Continue", m_window, text.Text(), kWebAccessCaption,
                     reached ? TD_INFORMATION_ICON : TD_WARNING_ICON,
                     reached ? MB_ICONINFORMATION : MB_ICONWARNING);
}

void AdvancedRoutingDialog::OpenFirewall() {
    uint16_t ports[2];
    if (!ReadPort(kLocalPortId, &ports[0]) || !ReadPort(kPublicPortId, &ports[1]))
        return;
    size_t count = ports[0] == ports[1] ? 1 : 2;
    if (GetRoutingClients().OpenFirewallPorts(ports, count, kRoutingFirewallName))
        ShowOneButtonBox(L"Continue", m_window, L"Open firewall successful.", kWebAccessCaption,
                         TD_INFORMATION_ICON, MB_ICONINFORMATION);
    else
        ShowErrorBox(m_window, L"Error opening firewall.", kWebAccessCaption);
}

// 116 is the static address in modes 0 and 1, the domain name in mode 2; true when stored.
bool AdvancedRoutingDialog::StorePublicAddress(int mode) {
    if (mode == kPublicNotUsed)
        return false;
    const wchar_t* name = mode == kPublicDomainName ? L"DomainName" : L"StaticIPAddress";
    LString typed;
    GetControlTextString(kPublicAddressId, &typed);
    if (mode == m_publicMode && wcscmp(typed.Text(), m_shownPublicAddress.Text()) == 0)
        return false;
    LString stored;
    ReadRoutingText(name, stored);
    if (wcscmp(typed.Text(), stored.Text()) == 0)
        return false;
    WriteSetting(kRoutingSection, name, typed.Text());
    return true;
}

bool AdvancedRoutingDialog::ValidateOk() {
    uint16_t localPort, publicPort;
    if (!ReadPort(kLocalPortId, &localPort) || !ReadPort(kPublicPortId, &publicPort))
        return false;
    bool publicPortChanged = publicPort != GetPublicPort();
    if ((localPort != GetWebServerPort() && !ConfirmPort(localPort)) ||
        (publicPortChanged && !ConfirmPort(publicPort)))
        return false;

    bool changed = false;
    int localMode = SelectedIndex(m_window, kLocalModeId);
    if (localMode != m_localMode) {
        WriteSettingInt(kRoutingSection, L"LocalAddressMode", localMode);
        changed = true;
    }
    changed |= SetWebServerPort(localPort);
    int publicMode = SelectedIndex(m_window, kPublicModeId);
    if (publicMode != m_publicMode) {
        WriteSettingInt(kRoutingSection, L"PublicAddressMode", publicMode);
        changed = true;
    }
    changed |= StorePublicAddress(publicMode);
    if (publicPortChanged) {
        WriteSettingInt(kWebServerSection, L"PublicPort", publicPort);
        changed = true;
    }
    if (changed)
        SetRoutingFlag(L"Tested", false);
    return true;
}

} // namespace

bool RunAdvancedRoutingDialog(HWND owner) {
    AdvancedRoutingDialog dialog;
    return RunResourceDialog(&dialog, owner, MAKEINTRESOURCEW(kAdvancedRoutingTemplate));
}
