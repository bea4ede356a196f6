#pragma once
// What the uninstaller asks of the installer's own steps: the install folder as the installer
// computes it, and the deletion of the shortcuts and the Add/Remove Programs entry it made.
// The program passes ProgramUninstallSteps(); tests pass a fake.

#include <cstddef>

class LUninstallSteps {
public:
    virtual ~LUninstallSteps() = default;
    // The install folder (machine-wide, or per user when that cannot be written), computed
    // once per process; false when there is none for this user. folder holds 260 characters.
    virtual bool ChooseInstallFolder(wchar_t* folder) = 0;
    // "Uninstall\Corvane" of the machine and of the user.
    virtual void DeleteUninstallEntry() = 0;
    // The Start-menu folder and link "Corvane Customer Database" of all users and the user.
    virtual void DeleteStartMenuShortcut() = 0;
    // "Corvane Customer Database.lnk" from both desktops.
    virtual void DeleteDesktopShortcut() = 0;
    // The suite launcher links on both desktops that point to the executable.
    virtual void DeleteSuiteDesktopShortcuts(const wchar_t* exe) = 0;
};

// The installer's steps of this program.
LUninstallSteps& ProgramUninstallSteps();
