#pragma once
// Sending through the user's mail client with Simple MAPI ("MAPI32.DLL", loaded once).

#include "quarn/threads/LJobContext.h"

#include <windows.h>
#include <mapi.h>

bool LoadMapiLibrary();
// The MAPISendMail that SendViaMapi calls: MAPI32.DLL's, or one attached by a test in its
// place (null goes back to the library's).
void SetMapiSendMail(LPMAPISENDMAIL send);
// MAPI32.DLL loads and the default mail client named under SOFTWARE\Clients\Mail is registered.
bool IsMapiMailClientInstalled();
// One MAPISendMail per recipient (split at blanks, tabs and commas), each with every
// attachment: 0 only when every call succeeded, 1 when cancelled, else 2. *sent counts the
// recipients the mail client took; when some but not all were taken, the others are named
// through the job's ShowError (sending again by another way would reach the first ones twice).
LWaitResult SendViaMapi(LJobContext& job, const wchar_t* recipients, const wchar_t* subject,
                        const wchar_t* body, const wchar_t* const* attachments, int count,
                        int* sent);
