#pragma once
// The steps after the files are in place: shortcuts, the background service, shell
// integration, version and installer settings, the Add/Remove Programs entry.

struct InstallRequest;

// Runs every step even when one fails (each failure is logged); true when all succeeded.
// COM must be initialised on the calling thread.
bool ApplyPostInstallSettings(const InstallRequest& request, const wchar_t* installFolder);
