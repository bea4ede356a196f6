#include "crm/reports/DeliveryPrompts.h"

#include "quarn/base/TextConvert.h"
#include "quarn/base/WideText.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/report/PrintPreview.h"
#include "quarn/report/PrinterDialog.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/LWindow.h"

#include <commctrl.h>

const wchar_t kEnterFaxNumberText[] = L"Please enter the fax number";
const wchar_t kFaxNumberDigitsText[] = L"Please enter only numbers as the fax number.";
const wchar_t kEnterEmailAddressText[] = L"Please enter a valid email address";

namespace {

constexpr int kNumberSize = 260;

FaxGatewayDialog g_gatewayDialog = nullptr;

bool IsDigitsOnly(const wchar_t* text) {
    for (; *text; ++text)
        if (*text < L'0' || *text > L'9')
            return false;
    return true;
}

// What both prompts share: the edit with the passed text, limited to what its caller keeps,
// and the remember box.
class DeliveryPrompt : public LWindow {
public:
    DeliveryPrompt(bool& remember, wchar_t* text) : m_remember(remember), m_text(text) {}

    void OnInitDialog() override {
        SendMessageW(Item(kPromptEditControl), EM_LIMITTEXT, kNumberSize - 1, 0);
        SetControlText(kPromptEditControl, m_text);
        CheckButton(kPromptRememberControl, m_remember);
    }

protected:
    // The edit's text without blanks at its ends.
    void ReadEdit(wchar_t* out) {
        out[0] = 0;
        GetWindowTextW(Item(kPromptEditControl), out, kNumberSize);
        TrimSpaces(out);
    }
    void Accept(const wchar_t* text) {
        m_remember = IsButtonChecked(kPromptRememberControl);
        CopyStringW(text, m_text, kNumberSize);
    }

    bool& m_remember;
    wchar_t* m_text;
};

class FaxNumberPrompt : public DeliveryPrompt {
public:
    using DeliveryPrompt::DeliveryPrompt;

    bool ValidateOk() override {
        wchar_t number[kNumberSize];
        ReadEdit(number);
        if (!number[0]) {
            ShowBalloonTip(kPromptEditControl, kEnterFaxNumberText, TTI_WARNING, nullptr);
            return false;
        }
        if (!IsDigitsOnly(number)) {
            ShowBalloonTip(kPromptEditControl, kFaxNumberDigitsText, TTI_WARNING, nullptr);
            return false;
        }
        if (!EnsureFaxGateway(m_window))
            return false;
        Accept(number);
        return true;
    }
    void OnHelp() override { OpenHelpTopic(L"faxnumber"); }
};

class EmailAddressPrompt : public DeliveryPrompt {
public:
    EmailAddressPrompt(bool& remember, wchar_t* recipients, LString& comment)
        : DeliveryPrompt(remember, recipients), m_comment(comment) {}

    void OnInitDialog() override {
        DeliveryPrompt::OnInitDialog();
        AddToolTip(&m_toolTip, kPromptEditControl,
                   L"Multiple email addresses are separated with a comma");
        SetItemPrompt(m_window, kPromptCommentControl, L"[Optional text for email]");
        SetControlText(IDOK, L"Send");
    }
    void OnDestroy() override {
        if (m_toolTip.window)
            DestroyWindow(m_toolTip.window);
        m_toolTip.window = nullptr;
    }
    bool ValidateOk() override {
        wchar_t recipients[kNumberSize];
        ReadEdit(recipients);
        if (!IsValidEmailAddressList(recipients)) {
            ShowBalloonTip(kPromptEditControl, kEnterEmailAddressText, TTI_WARNING, nullptr);
            return false;
        }
        GetControlTextString(kPromptCommentControl, &m_comment);
        Accept(recipients);
        return true;
    }
    void OnHelp() override { OpenHelpTopic(L"emailprompt"); }

private:
    LString& m_comment;
    LToolTipHolder m_toolTip;
};

} // namespace

void SetFaxGatewayDialog(FaxGatewayDialog dialog) {
    g_gatewayDialog = dialog;
}

bool EnsureFaxGateway(HWND owner) {
    wchar_t gateway[kSettingTextSize];
    ReadSetting(L"Fax", L"Gateway", L"", gateway);
    if (gateway[0])
        return true;
    if (g_gatewayDialog)
        return g_gatewayDialog(owner);
    PrintUi().ShowMessage(owner, kFeatureNotAvailableText, L"Fax Gateway", MB_ICONINFORMATION);
    return false;
}

bool PromptFaxNumber(bool& remember, HWND owner, wchar_t* number) {
    FaxNumberPrompt prompt(remember, number);
    return RunResourceDialog(&prompt, owner, MAKEINTRESOURCEW(kFaxPromptTemplate));
}

bool PromptEmailAddresses(bool& remember, HWND owner, wchar_t* recipients, LString& comment) {
    EmailAddressPrompt prompt(remember, recipients, comment);
    return RunResourceDialog(&prompt, owner, MAKEINTRESOURCEW(kEmailPromptTemplate));
}
