#pragma once
// Sending through the user's mail client with Simple MAPI ("MAPI32.DLL", loaded once).

#include "quarn/threads/LJobContext.h"

bool LoadMapiLibrary();
// MAPI32.DLL loads and the default mail client named under SOFTWARE\Clients\Mail is registered.
bool IsMapiMailClientInstalled();
// One MAPISendMail per recipient (split at blanks, tabs and commas), each with every
// attachment: 0 only when every call succeeded, 1 when cancelled, else 2.
LWaitResult SendViaMapi(LJobContext& job, const wchar_t* recipients, const wchar_t* subject,
                        const wchar_t* body, const wchar_t* const* attachments, int count);
