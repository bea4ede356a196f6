#pragma once
// The operating-system gate that the process entry runs before any mode: this version runs on
// Windows 10 and older; on a newer Windows it runs once the user has confirmed, through an
// update check, that no newer version exists for it (Settings\OSCheck keeps that Windows
// version, Settings\NewerVersion the newer version found, both in the user's key).

// False ends the process. Asks nothing on a start at logon (it ends silently) or in the
// background service (which has no desktop to ask on, so it runs).
bool CheckOsSupport();
