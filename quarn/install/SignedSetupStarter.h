#pragma once
// The trusted start of a downloaded setup file: the file is opened without write or delete
// sharing, its signer checked against the machine's policy, and only then started through the
// shell, while the handle still keeps anyone from replacing it.

#include "quarn/install/InstallParts.h"

class LSignedSetupStarter : public LTrustedSetupPart {
public:
    // On false, GetLastError() is ERROR_CANCELLED when the user refused the start (the
    // elevation prompt), TRUST_E_NOSIGNATURE when the file is not trusted, else the shell's or
    // the file system's error.
    bool StartTrustedSetupFile(const wchar_t* path, const wchar_t* arguments, bool elevate,
                               HANDLE* process) override;
};

// The process-wide starter that the program's start attaches to GetInstallParts().
LSignedSetupStarter& GetSignedSetupStarter();
