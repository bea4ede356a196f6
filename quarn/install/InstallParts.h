#pragma once
// What the installer and the uninstaller ask of the parts built beside them: the shell
// integration, the anti-virus product's name and the start of a setup file whose signer is
// trusted. Each part attaches its implementation; with nothing attached a shell step does
// nothing, no anti-virus product is named and no setup file is started.

#include <windows.h>

#include <cstddef>

class LShellIntegrationPart {
public:
    virtual ~LShellIntegrationPart() = default;
    // Before the files are extracted: drops verbs an older version registered.
    virtual void RefreshExtensionHandlers() {}
    // After the install: file types, verbs, Start-menu and Favorites entries.
    virtual void IntegrateShellAfterInstall() {}
    // At uninstall: removes what IntegrateShellAfterInstall wrote and nobody changed since.
    virtual void RemoveShellIntegration() {}
};

class LAntivirusPart {
public:
    virtual ~LAntivirusPart() = default;
    // The installed anti-virus product's display name; empty when none is found.
    virtual void GetAntivirusProductName(wchar_t* name, size_t capacity) {
        if (capacity)
            name[0] = L'\0';
    }
};

class LTrustedSetupPart {
public:
    virtual ~LTrustedSetupPart() = default;
    // Starts the setup file with the arguments (elevated when asked) only when it carries a
    // valid signature of the configured publisher; the file is held open from the check to
    // the start. The process handle goes to *process when given (the caller closes it).
    // False when the file is not trusted or did not start.
    virtual bool StartTrustedSetupFile(const wchar_t* path, const wchar_t* arguments, bool elevate,
                                       HANDLE* process) {
        (void)path;
        (void)arguments;
        (void)elevate;
        if (process)
            *process = nullptr;
        return false;
    }
};

// Every pointer is set (to the do-nothing part until the real one is attached).
struct LInstallParts {
    LShellIntegrationPart* shell;
    LAntivirusPart* antivirus;
    LTrustedSetupPart* trustedSetup;
};
LInstallParts& GetInstallParts();
