#pragma once
// The update check: the maker's version file fetched under a progress dialog "Checking for
// Updates", and the dialogs that tell the user what it found.

#include "quarn/about/VersionFile.h"
#include "quarn/threads/LJobContext.h"

#include <windows.h>

// Fetches and parses the version file on the job's thread: kWaitDone with the result, the
// transport's result when the request failed, kWaitFailed for an answer that is not 2xx or a
// file without all three keys.
LWaitResult CheckForUpdatedVersion(LJobContext& job, LUpdateCheckResult* result);

// The same under the progress dialog (owner may be null).
LWaitResult RunUpdateCheck(HWND owner, LUpdateCheckResult* result);

// The Help menu's update command: runs the check and shows "No Version Information",
// "Version Current" (then the offer to follow the maker's releases) or "Updated Version
// Available".
void ShowUpdateCheckResult(HWND owner);
