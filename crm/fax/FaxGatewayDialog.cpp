#include "crm/fax/FaxGatewayDialog.h"

#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/ui/LWindow.h"

#include <cwchar>

namespace {

constexpr wchar_t kFaxSection[] = L"Fax";
constexpr wchar_t kGatewayValue[] = L"Gateway";

class FaxGatewayDialog : public LWindow {
public:
    void OnInitDialog() override {
        wchar_t gateway[kSettingTextSize];
        ReadFaxGateway(gateway);
        SetControlText(kFaxGatewayEditId, gateway);
        SendToItem(kFaxGatewayEditId, EM_LIMITTEXT, kSettingTextSize - 1, 0);
        // The maker's page of recommended gateways.
        wchar_t page[512];
        FormatStringW(page, 512, L"%sfax-gateways.html", kMakerWebSite);
        MakeHyperlink(kFaxGatewaysLinkId, page);
    }
    void OnHelp() override { OpenHelpTopic(L"faxsettings"); }
    bool ValidateOk() override {
        wchar_t typed[kSettingTextSize], gateway[kSettingTextSize];
        GetControlText(kFaxGatewayEditId, typed);
        if (!NormalizeFaxGateway(typed, gateway)) {
            ShowBalloonTip(kFaxGatewayEditId,
                           L"Please enter the domain of your fax gateway, the part after the @ "
                           L"of its fax address, for example 5551234567@faxgateway.example.com.",
                           TTI_WARNING, L"Gateway Domain");
            FocusControl(kFaxGatewayEditId);
            return false;
        }
        WriteSetting(kFaxSection, kGatewayValue, gateway);
        return true;
    }
};

} // namespace

void ReadFaxGateway(wchar_t* out) {
    ReadSetting(kFaxSection, kGatewayValue, L"", out);
}

bool NormalizeFaxGateway(const wchar_t* typed, wchar_t* out) {
    CopyStringW(typed, out, kSettingTextSize);
    TrimSpaces(out);
    if (out[0] == L'@')
        memmove(out, out + 1, wcslen(out) * sizeof(wchar_t));
    if (!out[0] || !wcschr(out, L'.')) {
        out[0] = 0;
        return false;
    }
    return true;
}

bool ShowFaxGatewayDialog(HWND owner) {
    FaxGatewayDialog dialog;
    return RunResourceDialog(&dialog, owner, MAKEINTRESOURCEW(kFaxSettingsTemplate));
}
