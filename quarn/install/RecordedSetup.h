#pragma once
// The setup files the installer recorded for Repair (Software\Installer) and Rollback
// (Software\PreviousInstaller). Every user may write those values and a setup may run
// elevated, so only a file lying directly in the install folder (where the installer copies
// its setup) is offered, and it starts only after the signer check.

#include "quarn/install/InstallParts.h"

extern const wchar_t kRepairSetupValue[];   // "Installer"
extern const wchar_t kRollbackSetupValue[]; // "PreviousInstaller"

// The recorded file as a full path into out (260) when it exists directly in the install
// folder; false otherwise.
bool GetRecordedSetupFile(const wchar_t* valueName, const wchar_t* installFolder, wchar_t* out);
// Starts the recorded file (no arguments, not elevated) through the trusted-setup part; false
// when it is not offered, not trusted or did not start.
bool StartRecordedSetup(const wchar_t* valueName, const wchar_t* installFolder,
                        LTrustedSetupPart& trustedSetup = *GetInstallParts().trustedSetup);
