#pragma once
// The outgoing server and the user's address of the desktop mail client that Windows names as
// the default ("Windows Mail", "Outlook Express", "Microsoft Outlook", "Mozilla Thunderbird"
// or "Eudora"), read from that client's registry values or profile files.

#include "quarn/base/LString.h"

// Both outputs (260 characters) start empty; true when the default client's reader found its
// server (the address may still be empty).
bool GetDefaultMailClientAccount(wchar_t* server, wchar_t* address);

// The roaming and local application-data folders the readers take (tests point them at a
// folder of their own); null restores the user's.
void SetMailClientDataFolders(const wchar_t* roaming, const wchar_t* local);

// The value of a preference in a Thunderbird "prefs.js": the quoted text after the key in the
// first line whose first quoted text begins with the key; empty when no line matches.
void ReadThunderbirdPreference(const wchar_t* prefsPath, const char* key, LString& out);
