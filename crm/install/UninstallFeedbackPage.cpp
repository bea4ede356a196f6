#include "crm/install/UninstallFeedbackPage.h"

#include "crm/install/UninstallReasons.h"
#include "crm/install/UninstallReport.h"
#include "quarn/install/InstallParts.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/ui/ControlAddons.h"

#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <cwctype>

const wchar_t kSelectReasonText[] = L"Please select your uninstall reason from the drop down list.";
const wchar_t kCommentTooLongText[] = L"Your comment cannot exceed 300 characters.";

namespace {

const wchar_t kGeneralHint[] = L"[Type any comments here]";

// Words after which a comment about a problem names the anti-virus product that reported it.
bool MentionsMalware(const wchar_t* comment) {
    LString lower(comment);
    for (size_t i = 0; i < lower.Length(); ++i)
        lower.Buffer()[i] = towlower(lower.Buffer()[i]);
    for (const wchar_t* word : {L"virus", L"malware", L"trojan"}) {
        if (wcsstr(lower.Text(), word))
            return true;
    }
    return false;
}

// The post waits for the maker's server (17 s at most when it cannot be reached).
void SendWithWaitCursor(const char* code, const wchar_t* comment) {
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    SendUninstallReport(code, comment);
    SetCursor(previous);
}

bool TakesAntivirusName(const char* code) {
    return strcmp(code, "Problem") == 0 || strcmp(code, "Other") == 0;
}

} // namespace

void UninstallFeedbackPage::Describe(PROPSHEETPAGEW& descriptor) {
    FillResourcePageDescriptor(this, &descriptor, L"LUninstallFeedbackDlg", L"Uninstall Software",
                               L"Send Uninstall Comments");
}

void UninstallFeedbackPage::OnInitDialog() {
    AddComboString(kFeedbackReasonId, L"[Click to select reason]");
    for (int i = 0; i < UninstallReasonCount(); ++i)
        AddComboString(kFeedbackReasonId, kUninstallReasons[i].label);
    SetComboSelection(kFeedbackReasonId, 0);
    SetEditPromptText(Item(kFeedbackCommentId), kGeneralHint, false);
    BindEditPromptColor(this, kFeedbackCommentId);
    SendToItem(kFeedbackIconId, STM_SETICON,
               reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_INFORMATION)), 0);
    MakerSiteAddress(m_siteAddress);
    MakeHyperlink(kFeedbackLinkId, m_siteAddress.Text());
    SetControlText(kFeedbackLinkId, m_siteAddress.Text());
    CheckButton(m_keepInstalled ? kFeedbackNoId : kFeedbackYesId, true);
    ShowReasonControls();
}

void UninstallFeedbackPage::OnCommand(WPARAM wParam, UINT notification) {
    int id = LOWORD(wParam);
    if ((id == kFeedbackReasonId && notification == CBN_SELCHANGE) ||
        ((id == kFeedbackNoId || id == kFeedbackYesId) && notification == BN_CLICKED))
        ShowReasonControls();
    LWizardPage::OnCommand(wParam, notification);
}

const LUninstallReason* UninstallFeedbackPage::ChosenReason() const {
    int index = int(SendToItem(kFeedbackReasonId, CB_GETCURSEL, 0, 0));
    if (index < 1 || index > UninstallReasonCount())
        return nullptr;
    return &kUninstallReasons[index - 1];
}

void UninstallFeedbackPage::ShowReasonControls() {
    const LUninstallReason* reason = ChosenReason();
    bool info = reason && reason->infoText;
    bool comment = reason && !reason->infoText;
    SetDlgItemVisible(m_window, kFeedbackCommentId, comment);
    SetDlgItemVisible(m_window, kFeedbackQuestionId, comment && reason->question);
    SetDlgItemVisible(m_window, kFeedbackIconId, comment);
    SetDlgItemVisible(m_window, kFeedbackInfoId, info);
    SetDlgItemVisible(m_window, kFeedbackLinkId, info && reason->linksToMakerSite);
    if (comment) {
        ChangeEditPromptText(m_window, reason->hint ? reason->hint : kGeneralHint);
        SetControlText(kFeedbackQuestionId, reason->question ? reason->question : L"");
    }
    SetControlText(kFeedbackInfoId, info ? reason->infoText : L"");
    bool sending = IsButtonChecked(kFeedbackYesId);
    for (int id : {kFeedbackReasonId, kFeedbackQuestionId, kFeedbackCommentId, kFeedbackInfoId,
                   kFeedbackLinkId})
        EnableControl(id, sending);
}

bool UninstallFeedbackPage::ValidateOk() {
    if (!IsButtonChecked(kFeedbackYesId))
        return true;
    const LUninstallReason* reason = ChosenReason();
    if (!reason) {
        ShowValidationError(this, kFeedbackReasonId, kSelectReasonText, L"Uninstall Reason");
        return false;
    }
    if (reason->infoText) {
        SendWithWaitCursor(reason->code, L"");
        return true;
    }
    LString comment;
    GetControlTextString(kFeedbackCommentId, &comment);
    if (comment.Length() > size_t(kMaxUninstallCommentLength)) {
        ShowValidationError(this, kFeedbackCommentId, kCommentTooLongText, L"Uninstall Comments");
        return false;
    }
    if (comment.IsEmpty()) {
        if (strcmp(reason->code, "Other") != 0)
            SendWithWaitCursor(reason->code, L"");
        return true;
    }
    if (TakesAntivirusName(reason->code) && MentionsMalware(comment.Text())) {
        wchar_t product[260];
        GetInstallParts().antivirus->GetAntivirusProductName(product, 260);
        if (product[0])
            comment.AppendFormatEscaped(L"  [%s]", product);
    }
    SendWithWaitCursor(reason->code, comment.Text());
    return true;
}
