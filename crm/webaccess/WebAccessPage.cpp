#include "crm/webaccess/WebAccessPage.h"

#include "crm/main/DesktopParts.h"
#include "crm/webaccess/AccessAddresses.h"
#include "crm/webaccess/AdvancedRoutingDialog.h"
#include "crm/webaccess/RoutingJobs.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/base/LString.h"
#include "quarn/service/LServiceEngineProxy.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/HelpAddresses.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/MessageBoxes.h"

const wchar_t kRoutingFineText[] = L"Your network is configured properly";
const wchar_t kRoutingUntestedText[] =
    L"The current configuration has not been tested. Please click on the Run Web Routing and "
    L"Test Wizard button to run the test.";
const wchar_t kPerUserWebAccessText[] =
    L"This feature requires Corvane to be installed by an Administrator. If you need this "
    L"feature, ask the computer's Administrator to log on and run the installer.";
const wchar_t kPerUserWebAccessCaption[] = L"Error starting web access";

void WebAccessPage::OnInitDialog() {
    m_boldFont.CreateFromControl(Item(kLocalAccessLabelId), 0, true, false);
    const int boldIds[] = {kLocalAccessLabelId, kLocalAccessLinkId, kPublicAccessLabelId,
                           kPublicAccessLinkId, kInstructionsLinkId};
    for (int id : boldIds)
        SetDlgItemFont(m_window, id, m_boldFont.Handle());
    // Links take a copy of the bold font, underlined.
    MakeHyperlink(kLocalAccessLinkId, L"");
    MakeHyperlink(kPublicAccessLinkId, L"");
    MakeHyperlink(kInstructionsLinkId, L"");
    CheckButton(kLocalAccessCheckId, m_part.IsWebServerEnabled());
    CheckButton(kPublicAccessCheckId, ReadSettingBool(kWebServerSection, L"PublicEnabled", false));
    ShowStatus();
}

void WebAccessPage::UpdateControls() {
    EnableControl(kLocalAccessLabelId, IsButtonChecked(kLocalAccessCheckId));
    EnableControl(kLocalAccessLinkId, IsButtonChecked(kLocalAccessCheckId));
    const int publicIds[] = {kPublicAccessLabelId, kPublicAccessLinkId, kRunRoutingWizardId,
                             kRoutingStatusLabelId, kRoutingStatusId, kInstructionsLinkId, 0};
    EnableControlList(publicIds, IsButtonChecked(kPublicAccessCheckId));
}

void WebAccessPage::OnHelp() {
    OpenKnowledgeBaseArticle(kArticleWebAccessPage);
}

void WebAccessPage::OnCommand(WPARAM wParam, UINT notification) {
    if (notification != BN_CLICKED)
        return;
    switch (LOWORD(wParam)) {
    case kLocalAccessCheckId:
        OnLocalAccessClicked();
        return;
    case kPublicAccessCheckId:
    case kRunRoutingWizardId:
        OnPublicAccessChanged(true);
        return;
    case kAdvancedRoutingId:
        if (RunAdvancedRoutingDialog(m_window))
            OnPublicAccessChanged(true);
        else
            ShowStatus();
        return;
    default:
        return;
    }
}

bool WebAccessPage::RefusePerUser(int checkId) {
    if (!IsButtonChecked(checkId) || !IsUserSpecificSettings())
        return false;
    ShowErrorBox(m_window, kPerUserWebAccessText, kPerUserWebAccessCaption);
    CheckButton(checkId, false);
    return true;
}

void WebAccessPage::OnLocalAccessClicked() {
    if (RefusePerUser(kLocalAccessCheckId))
        return;
    bool enabled = IsButtonChecked(kLocalAccessCheckId);
    if (!enabled) {
        CheckButton(kPublicAccessCheckId, false);
        SetPublicAccessEnabled(m_window, false);
    }
    m_part.SetWebServerEnabled(enabled, LServiceEngineProxy::Current());
    ShowStatus();
}

void WebAccessPage::OnPublicAccessChanged(bool runWizard) {
    if (RefusePerUser(kPublicAccessCheckId))
        return;
    bool enabled = IsButtonChecked(kPublicAccessCheckId);
    if (enabled) {
        CheckButton(kLocalAccessCheckId, true);
        m_part.SetWebServerEnabled(true, LServiceEngineProxy::Current());
    }
    SetPublicAccessEnabled(m_window, enabled);
    if (enabled && runWizard)
        RunRoutingWizardFromDesktop(m_window);
    ShowStatus();
}

void WebAccessPage::SetStatusColor(COLORREF color) {
    m_statusColor = color;
    InvalidateRect(Item(kRoutingStatusId), nullptr, TRUE);
}

INT_PTR WebAccessPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_CTLCOLORSTATIC || reinterpret_cast<HWND>(lParam) != Item(kRoutingStatusId))
        return LPropertyPage::WindowProc(message, wParam, lParam);
    // The page's own background behind the text; a dialog that answers nothing here would
    // have the dialog manager paint the text black again.
    INT_PTR brush = ControlColor(message, wParam, lParam);
    if (!brush)
        brush = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    auto dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, m_statusColor);
    SetBkMode(dc, TRANSPARENT);
    return brush;
}

void WebAccessPage::ShowStatus() {
    LString problem;
    ReadRoutingText(L"Error", problem);
    int article = ReadSettingInt(kRoutingSection, L"ErrorKB", 0);
    bool showArticle = !problem.IsEmpty() && article != 0;
    if (!problem.IsEmpty()) {
        SetControlText(kRoutingStatusId, problem.Text());
        SetStatusColor(kRoutingProblemColor);
    } else if (IsRoutingFlagSet(L"Tested")) {
        SetControlText(kRoutingStatusId, kRoutingFineText);
        SetStatusColor(kRoutingFineColor);
    } else {
        SetControlText(kRoutingStatusId, kRoutingUntestedText);
        SetStatusColor(kRoutingProblemColor);
    }
    if (showArticle) {
        LString url;
        BuildKnowledgeBaseUrl(article, url);
        SetControlText(kInstructionsLinkId, url.Text());
        SetHyperlinkUrl(kInstructionsLinkId, url.Text());
    }
    SetDlgItemVisible(m_window, kInstructionsLabelId, showArticle);
    SetDlgItemVisible(m_window, kInstructionsLinkId, showArticle);
    ShowAccessLinks();
    UpdateControls();
}

void WebAccessPage::ShowAccessLinks() {
    LString local, publicUrl;
    GetLocalAccessUrl(local);
    GetPublicAccessUrl(publicUrl);
    SetControlText(kLocalAccessLinkId, local.Text());
    SetHyperlinkUrl(kLocalAccessLinkId, local.Text());
    SetControlText(kPublicAccessLinkId, publicUrl.Text());
    SetHyperlinkUrl(kPublicAccessLinkId, publicUrl.Text());
}
