#pragma once
// The background service's log-on account (Service\Account, default ".\LocalSystem"). A
// change needs administrator rights, so the desktop starts an elevated copy with
// "-setaccount <account> <channel>" and hands it the password over the channel.

#include "quarn/install/LServiceSecurity.h"

#include <string>

extern const wchar_t kLocalSystemAccount[];

// An account without "\" as ".\account".
std::wstring QualifiedAccountName(const wchar_t* account);
// The name the log-on right goes to: the part after ".\", else the whole text.
std::wstring LogonRightName(const std::wstring& qualified);

// Changes the service's account and password, grants the account the right to log on as a
// service and stores Service\Account. False when the change failed (nothing stored).
bool SetServiceAccount(const wchar_t* account, const wchar_t* password,
                       LServiceSecurity& security);
// The "-setaccount" mode: the password comes from the named channel. True when the account was
// set.
bool SetServiceAccountFromChannel(const wchar_t* account, const wchar_t* channelName,
                                  LServiceSecurity& security);
// The elevated copy's parameters: "-setaccount", the account and the channel's name, each in
// double quotes. The password is never among them.
std::wstring FormatSetAccountParameters(const wchar_t* account, const std::wstring& channel);
// Only when the service is installed: starts the elevated copy, hands it the password, waits
// up to 20,000 ms for its end and compares Service\Account with the request (a stored ".\" is
// ignored when the request has none).
bool SetServiceAccountElevated(const wchar_t* account, const wchar_t* password);
// Service\Account, or ".\LocalSystem".
std::wstring ReadServiceAccount();
