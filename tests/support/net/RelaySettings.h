#pragma once
// Mail settings for tests that send through a relay peer on loopback: SMTP to the relay, no
// authentication or TLS, MAPI off (Wine's MAPISendMail reports success and sends nothing).

#include <string>

void UseRelaySettings(const std::wstring& relay, bool sendDirect = false);
// Error e-mail on, to admin@example.org, collected for that many seconds.
void UseErrorEmail(int delayAfterError);
