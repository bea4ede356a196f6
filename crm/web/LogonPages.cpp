#include "quarn/web/WebRequest.h" // winsock2.h before windows.h

#include "crm/web/LogonPages.h"

#include "crm/web/CompanyProfiles.h"
#include "crm/web/WebAccounts.h"
#include "quarn/base/TextConvert.h"
#include "quarn/net/EmailAddress.h"
#include "quarn/store/LRecord.h"
#include "quarn/web/LWebSession.h"
#include "quarn/web/WebScriptText.h"

#include <cwchar>
#include <vector>

namespace {

constexpr int kEmailControl = 101;
constexpr int kPasswordControl = 102;
constexpr int kRememberControl = 103;
constexpr int kProfileControl = 104;

const wchar_t kLogonFailedText[] = L"Login failed. Please check you have the right password.";
const wchar_t kNoProfilesText[] = L"User doesn't have allowed company profiles";

const WebNavLink kLogonLinks[] = {{L"help/login.html", L"Help", true}};
const WebNavLink kChooseProfileLinks[] = {
    {L"main", L"Main", false},
    {L"logoff", L"Log Off", false},
    {L"help/selectcompany.html", L"Help", true},
};
const WebTooltip kLogonTooltips[] = {
    {kEmailControl, L"Enter your email address here"},
    {kPasswordControl, L"Enter your password. If you have forgotten what it is, please click "
                       L"Forgot your password."},
};

} // namespace

void SetSessionCookieAndGo(LWebletFormPage& page, const wchar_t* target, bool remember) {
    LWebSession* session = RequestSession(page.Request());
    if (session && session->IsLoggedOn()) {
        LByteBuffer header;
        header.AppendFormatWide(L"Set-Cookie: %s=%s; path=/; HttpOnly; SameSite=Strict%s%s\r\n",
                                kSessionCookieName, session->Id(), remember ? L"; expires=" : L"",
                                remember ? kRememberedCookieExpiry : L"");
        page.AddAnswerHeader(header.Text());
    }
    page.Navigate(target);
}

CompanyLogonPage::CompanyLogonPage(WebRequest& request) : LWebletFormPage(request) {
    SetButtonTexts(L"  Login  ", L"");
    SetTopButtonRow(false);
    SetTitle(L"Login");
    SetNavLinks(kLogonLinks, 1);
    SetOkTarget(L"main");
    SetTooltips(kLogonTooltips, 2);
}

bool CompanyLogonPage::RequireLogon() {
    bool submitted =
        *m_request.parameters.Get(L"submit", L"") || *m_request.parameters.Get(L"submitdef", L"");
    if (IsLoggedOn(m_request) && !submitted) {
        m_request.Redirect(LocalPageTargetOr(m_request.parameters.Get(L"onok", L""), L"main"));
        return false;
    }
    return true;
}

void CompanyLogonPage::WriteBody() {
    WriteEmailBox(kEmailControl, L"Email:", 27);
    WritePasswordBox(kPasswordControl, L"Password:", 27);
    WriteForgottenPasswordLink();
    WriteCheckBox(kRememberControl, L"Remember me on this computer");
}

bool CompanyLogonPage::CheckCredentials(const wchar_t* email, const wchar_t* password) {
    LRecord account;
    if (!OpenWebAccount(email, account) || !IsWebAccountEnabled(account))
        return false;
    return CheckWebPassword(account, password) == kWebLogonAccepted;
}

bool CompanyLogonPage::ChooseTarget(const LRecord& account, LString& target) {
    LString onok(LocalPageTargetOr(m_request.parameters.Get(L"onok", L""), L"main"));
    LString choose;
    choose.FormatEscaped(L"chooseprofile?onok=%U", onok.Text());
    wchar_t last[260];
    account.GetString(last, kWebLastUsedProfiles, L"");
    target.Assign(choose.Text());
    if (!last[0])
        return true;
    if (!IsWebAdministrator(account)) {
        LString profiles;
        account.GetLString(kWebProfiles, profiles);
        if (profiles.IsEmpty())
            return false;
        if (!ProfilesListContains(account, last))
            return true;
    }
    wchar_t folder[260];
    if (FindProfileFolder(last, folder)) {
        RequestSession(m_request)->Set(kSessionProfileKey, folder);
        target.Assign(onok.Text());
    }
    return true;
}

bool CompanyLogonPage::Save() {
    LString email;
    GetTrimmedValue(kEmailControl, email);
    LowerCaseText(email);
    if (email.IsEmpty()) {
        ShowError(kEmailControl, L"Please enter your email address.");
        return false;
    }
    if (!IsValidEmailAddressList(email.Text())) {
        ShowError(kEmailControl, L"Please enter a valid email address.");
        return false;
    }
    LString password;
    GetTrimmedValue(kPasswordControl, password);
    LWebSession* session = RequestSession(m_request);
    if (!session || !CheckCredentials(email.Text(), password.Text())) {
        ShowError(kEmailControl, kLogonFailedText);
        return false;
    }
    bool remember = IsChecked(kRememberControl);
    if (!session->Create(remember)) {
        ShowError(kEmailControl, kLogonFailedText);
        return false;
    }
    session->Set(kSessionUserKey, email.Text());
    LRecord account;
    OpenWebAccount(email.Text(), account);
    LString target;
    if (!ChooseTarget(account, target)) {
        // No profile to work in: the new session is of no use, so it goes at once.
        session->End();
        ShowError(kEmailControl, kNoProfilesText);
        return false;
    }
    session->Save();
    SetSessionCookieAndGo(*this, target.Text(), remember);
    return true;
}

ChooseProfileWebPage::ChooseProfileWebPage(WebRequest& request) : LWebletFormPage(request) {
    SetAccess(WebPageAccess::Account);
    SetTitle(L"Select Company Profile");
    SetNavLinks(kChooseProfileLinks, 3);
    SetOkTarget(L"main");
}

void ChooseProfileWebPage::LoadValues() {
    LRecord account;
    if (!OpenWebAccount(RequestSession(m_request)->Get(kSessionUserKey), account))
        return;
    wchar_t last[260];
    SetSelectText(kProfileControl, account.GetString(last, kWebLastUsedProfiles, L""));
}

void ChooseProfileWebPage::WriteBody() {
    LRecord account;
    OpenWebAccount(RequestSession(m_request)->Get(kSessionUserKey), account);
    std::vector<CompanyProfile> allowed;
    ListAllowedProfiles(account, allowed);
    if (allowed.empty()) {
        WriteBoldText(kNoProfilesText);
        WriteHiddenNumber(L"error", 1);
        return;
    }
    wchar_t last[260];
    account.GetString(last, kWebLastUsedProfiles, L"");
    LString current;
    current.FormatEscaped(L"Current Company Profile: %s", last);
    WriteTextLine(current.Text());
    WriteSpacer();
    std::vector<const wchar_t*> names;
    for (const CompanyProfile& profile : allowed)
        names.push_back(profile.name);
    WriteSelect(kProfileControl, L"Select New Company Profile:", names.data(), names.size());
}

bool ChooseProfileWebPage::Save() {
    if (m_request.parameters.GetInt(L"error", 0) == 1) {
        Navigate(L"logon");
        return true;
    }
    LRecord account;
    if (!OpenWebAccount(RequestSession(m_request)->Get(kSessionUserKey), account))
        return true;
    const wchar_t* chosen = GetSelectText(kProfileControl);
    std::vector<CompanyProfile> allowed;
    ListAllowedProfiles(account, allowed);
    for (const CompanyProfile& profile : allowed) {
        if (wcscmp(profile.name, chosen) != 0)
            continue;
        account.SetString(kWebLastUsedProfiles, profile.name);
        account.Flush();
        wchar_t folder[260];
        if (FindProfileFolder(profile.name, folder))
            RequestSession(m_request)->Set(kSessionProfileKey, folder);
        break;
    }
    return true;
}

LogoffWebPage::LogoffWebPage(WebRequest& request) : LWebletPage(request) {
    SetPageTitle(L"Logoff");
}

void LogoffWebPage::WriteBody() {
    m_request.Printf(L"%s", L"<center>You have successfully logged out. Thank you for using "
                            L"Corvane Customer Database.<br><br>Click <a href=\"logon\">here</a> "
                            L"to log on again.</center>");
}

void HandleLogon(WebRequest& request) {
    CompanyLogonPage page(request);
    page.Process();
}

void HandleChooseProfile(WebRequest& request) {
    ChooseProfileWebPage page(request);
    page.Process();
}

void HandleLogoff(WebRequest& request) {
    if (!CheckSession(request, WebPageAccess::Account))
        return;
    LWebSession* session = RequestSession(request);
    session->Remove(kSessionUserKey);
    {
        LogoffWebPage page(request);
        page.Render();
    }
    session->End();
}
