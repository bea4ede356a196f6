#pragma once
// The pages around logging on: logon (with the choice of the business), the company profile
// choice and logoff.

#include "quarn/web/LWebletFormPage.h"

class LRecord;

class CompanyLogonPage : public LWebletFormPage {
public:
    explicit CompanyLogonPage(WebRequest& request);
    // No session needed; a browser that is logged on already goes on to "onok".
    bool RequireLogon() override;
    void WriteBody() override;
    bool Save() override;
    // Slot 13: the account exists, is enabled and accepts the password.
    virtual bool CheckCredentials(const wchar_t* email, const wchar_t* password);

private:
    // The page after logon ("main", the return target or "chooseprofile"); false when the
    // account has no allowed profile at all.
    bool ChooseTarget(const LRecord& account, LString& target);
};

class ChooseProfileWebPage : public LWebletFormPage {
public:
    explicit ChooseProfileWebPage(WebRequest& request);
    void LoadValues() override;
    void WriteBody() override;
    bool Save() override;
};

class LogoffWebPage : public LWebletPage {
public:
    explicit LogoffWebPage(WebRequest& request);
    // The handler has checked the session and removed "user".
    bool RequireLogon() override { return true; }
    void WriteBody() override;
};

// Writes the session cookie as a Set-Cookie header of the JavaScript answer (HttpOnly,
// SameSite=Strict, path /, the far expiry when remembered) and navigates to the target.
void SetSessionCookieAndGo(LWebletFormPage& page, const wchar_t* target, bool remember);

void HandleLogon(WebRequest& request);
void HandleChooseProfile(WebRequest& request);
void HandleLogoff(WebRequest& request);
