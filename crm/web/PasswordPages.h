#pragma once
// Changing a web account's password, and the lost-password form that mails a new one.

#include "quarn/web/LWebletFormPage.h"

class ChangePasswordPage : public LWebletFormPage {
public:
    explicit ChangePasswordPage(WebRequest& request);
    void WriteBody() override;
    bool Save() override;
};

class ChangePasswordDonePage : public LWebletPage {
public:
    explicit ChangePasswordDonePage(WebRequest& request);
    void WriteBody() override;
};

class LostPasswordPage : public LWebletFormPage {
public:
    explicit LostPasswordPage(WebRequest& request);
    bool RequireLogon() override { return true; }
    void WriteBody() override;
    bool Save() override;
};

class LostPasswordSentPage : public LWebletPage {
public:
    explicit LostPasswordSentPage(WebRequest& request) : LWebletPage(request) {}
    bool RequireLogon() override { return true; }
    void WriteBody() override;
};

void HandleChangePassword(WebRequest& request);
void HandleChangePasswordDone(WebRequest& request);
void HandleLostPassword(WebRequest& request);
void HandleLostPasswordSent(WebRequest& request);
