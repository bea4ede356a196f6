#pragma once
// What the main frame asks of the parts of the program that are built on top of it: the info
// bar, the notification thread, scheduled tasks, crash reports, feedback and usage prompts,
// the related programs and the product information. Each part attaches its implementation to
// the frame's LFrameParts; with nothing attached an operation does nothing (or answers 0), and
// a user command says that the feature is not available in this build.

#include <windows.h>

// "This feature is not available in this build." in a message box over the owner.
void ShowFeatureNotAvailable(HWND owner);

// The bar of notices under the command bar.
class LFrameInfoBar {
public:
    virtual ~LFrameInfoBar() = default;
    virtual void Create(HWND frame);
    virtual bool IsShown() const;
};

// The notification thread "LPNC" and its notification bar (commands 810 to 813).
class LFramePushNotify {
public:
    virtual ~LFramePushNotify() = default;
    virtual void SetOwnerWindow(HWND frame);
    virtual void Start(int priority);
    // Sets the thread's stop event; the thread no longer posts once its owner is cleared.
    virtual void SignalStop();
    // True when the command is one of the notification bar's.
    virtual bool OnCommand(int commandId);
};

class LFrameScheduledTasks {
public:
    virtual ~LFrameScheduledTasks() = default;
    virtual void DeleteScheduledTask(const wchar_t* suffix);
};

// The run-lock file of crash and hang detection and the offer to send a recorded crash.
class LFrameCrashReports {
public:
    virtual ~LFrameCrashReports() = default;
    virtual void CheckAbnormalTermination();
    virtual void DeleteRunLockFile();
    virtual void OfferCrashReport(HWND owner);
};

// Feedback pages and the prompts shown when the main window goes to the tray or closes.
class LFrameFeedback {
public:
    virtual ~LFrameFeedback() = default;
    virtual void ShowUsagePrompts(HWND frame);
    virtual void OpenSuggestionsPage(HWND frame);
    virtual void ShowReportProblemChoices(HWND frame);
};

class LFrameRelatedPrograms {
public:
    virtual ~LFrameRelatedPrograms() = default;
    // Whether a companion program not installed yet is offered to this user.
    virtual bool HasRelatedProgramsToOffer();
    virtual void RunRelatedProgramsWizard(HWND frame);
    // The one-time offer after a few runs (modal); nothing without the related programs.
    virtual void ShowRelatedProgramsOffer(HWND frame);
    virtual void ShowSuiteDialog(HWND frame, const wchar_t* category);
};

// About box, update check and the build date of this version.
class LFrameProductInfo {
public:
    virtual ~LFrameProductInfo() = default;
    virtual void ShowAboutBox(HWND frame);
    virtual void ShowUpdateCheckResult(HWND frame);
    // False when the build date is not known.
    virtual bool GetBuildDate(SYSTEMTIME* date);
};

// The maker's pages that carry the installation's query; without it the plain page opens.
class LFrameWebLinks {
public:
    virtual ~LFrameWebLinks() = default;
    // "+name" is a page of the maker's primary site, any other name of the secondary one.
    virtual void OpenProductWebPage(const wchar_t* page);
    virtual void OpenNewsletterPage();
};

// Every pointer is set (to a do-nothing part until the real one is attached).
struct LFrameParts {
    LFrameParts();
    LFrameInfoBar* infoBar;
    LFramePushNotify* pushNotify;
    LFrameScheduledTasks* scheduledTasks;
    LFrameCrashReports* crashReports;
    LFrameFeedback* feedback;
    LFrameRelatedPrograms* relatedPrograms;
    LFrameProductInfo* productInfo;
    LFrameWebLinks* webLinks;
};
