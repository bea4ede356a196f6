#pragma once
// The e-mail settings taken over from the desktop mail client, once per settings store: the
// first time e-mail settings are needed, the client's outgoing server becomes
// Email\MailSMTPHost, its address Email\ReplyToEmail, and Email\UseSMTPHost says whether that
// server answered a test.

#include "quarn/net/LMailMessage.h"

class MailClientDefaults : public LMailClientDefaults {
public:
    // Email\DefaultsSet is set first, so the work is done once even when it fails. The
    // server test runs on the caller's job (its Cancel ends it as a failed test).
    void ApplyMailClientDefaults(LJobContext& job) override;
};

// The process's instance, for SetMailClientDefaults.
MailClientDefaults& GetMailClientDefaults();
