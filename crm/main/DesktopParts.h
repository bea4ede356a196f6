#pragma once
// What the main window and the desktop start ask of the parts of the program built on top of
// them: the options sheet and quick start, business profiles, backup and restore, the contact
// import, the companion programs, web access, the splash and about panel and the feedback
// prompts of the start and the end. Each part attaches its implementation to DesktopParts();
// with nothing attached a user command says "This feature is not available in this build."
// and does nothing else, and a background step does nothing.

#include "quarn/install/AutorunControls.h"

#include <windows.h>
#include <prsht.h>

#include <memory>

class BusinessOptions;
class LPropertyPage;
class LServiceEngineProxy;

// The options sheet (pages 0 to 3: general, ..., web access 2, users 3) and the first-run
// quick-start wizard.
class OptionsPart {
public:
    virtual ~OptionsPart() = default;
    // True when the user confirmed the sheet (the business options are then reloaded).
    virtual bool ShowOptions(HWND owner, BusinessOptions& options, int page);
    // True when the wizard ran (the main window then refreshes itself).
    virtual bool RunQuickStart(HWND owner, BusinessOptions& options);
};

// The businesses dialog: may switch the options to another business folder. False when it
// did not run.
class BusinessProfilesPart {
public:
    virtual ~BusinessProfilesPart() = default;
    virtual bool RunBusinessesDialog(HWND owner, BusinessOptions& options);
};

class BackupPart {
public:
    virtual ~BackupPart() = default;
    virtual void BackUpData(HWND owner, BusinessOptions& options);
    // True when it ran (the main window then refreshes the title and the view).
    virtual bool RestoreData(HWND owner, BusinessOptions& options, const wchar_t* startFolder);
};

// Imports the contacts of the desktop mail client into the active business.
class ContactImportPart {
public:
    virtual ~ContactImportPart() = default;
    // True when contacts were created (the main window then refills its view).
    virtual bool ImportContacts(HWND owner, BusinessOptions& options);
};

// The maker's companion programs of the command bar's "Suite" group (commands 4201 to 4207):
// installed on demand, then started (4204 is only installed). The backup dialog asks with its
// own control ids: 107 for the disc target, 115 to 117 for its "Other Backup Options" links.
class CompanionProgramsPart {
public:
    virtual ~CompanionProgramsPart() = default;
    virtual void StartCompanionProgram(HWND owner, int commandId);
};

// The web-access switch and its routing problems.
class WebAccessPart {
public:
    virtual ~WebAccessPart() = default;
    // WebServer\Enabled (in the store Settings\UserSpecific chooses).
    virtual bool IsWebServerEnabled();
    // Stores the switch; on: the proxy makes sure the service runs and connects (0x100000d)
    // and, when the pipe is connected already, the web server restarts (0x1000005); off: the
    // proxy disconnects and stops the service (0x100000e).
    virtual void SetWebServerEnabled(bool enabled, LServiceEngineProxy* proxy);
    // Shows a stored routing problem once.
    virtual void ShowRoutingErrorOnce(HWND owner) { (void)owner; }
    // The options sheet's web access page (template 57): binds the page to the descriptor
    // (template, procedure, the page as lParam, help) and hands it to the sheet, which keeps
    // it while it runs. The page built in says that the feature is not available.
    virtual std::unique_ptr<LPropertyPage> CreateOptionsPage(BusinessOptions& options,
                                                             PROPSHEETPAGEW& descriptor);
};

// The controls of the Company page that running at logon owns: 122 and 123 (kAutorunCheckId,
// kAutorunModeId) and the service settings button.
constexpr int kServiceSettingsButtonId = 125;

// Running the program at logon, on the options sheet's Company page.
class AutorunPart {
public:
    virtual ~AutorunPart() = default;
    // Shows the system's state in 122 and 123 (the page has filled 123's modes).
    virtual void LoadAutorunControls(LPropertyPage* page);
    // The user changed 122; the page enables 123 and 125 by its state afterwards.
    virtual void OnAutorunClicked(LPropertyPage* page);
    // Applies the choice; false, with its own message shown, when that failed.
    virtual bool ApplyAutorunControls(LPropertyPage* page);
    // Button 125: the service settings dialog.
    virtual void ShowServiceSettings(HWND owner);
};

// The e-mail settings dialog of the options sheet's Other page.
class EmailSettingsPart {
public:
    virtual ~EmailSettingsPart() = default;
    virtual void ShowEmailSettings(HWND owner);
};

// The start and end of the desktop: the A/B split variable, the about panel with the splash,
// and the exit rating.
class StartupPart {
public:
    virtual ~StartupPart() = default;
    virtual void DrawSplitVariable(const wchar_t* onLetters, const wchar_t* offLetters) {
        (void)onLetters;
        (void)offLetters;
    }
    // The about panel in the splash window (crm/main/StartupSplash.cpp).
    virtual void ShowSplash();
    // The about panel's picture, libraries and fonts, after the main loop.
    virtual void ReleaseSplashResources();
    virtual void ShowExitRating() {}
};

// Every pointer is set (to a do-nothing part until the real one is attached).
struct DesktopPartList {
    OptionsPart* options;
    BusinessProfilesPart* businessProfiles;
    BackupPart* backup;
    ContactImportPart* contactImport;
    CompanionProgramsPart* companionPrograms;
    WebAccessPart* webAccess;
    StartupPart* startup;
    AutorunPart* autorun;
    EmailSettingsPart* emailSettings;
};

// The process's parts.
DesktopPartList& DesktopParts();
