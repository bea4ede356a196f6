#pragma once
// The desktop's run-lock file: checked when the main frame starts (asking about a run that
// ended abnormally on this boot) and deleted at a clean exit; and the offer to report a crash
// of the background service.

#include "quarn/crash/RunLockFile.h"
#include "quarn/install/ScheduledTasks.h"
#include "quarn/ui/frame/FrameParts.h"

// The two questions as message boxes with the program's button captions.
class MessageBoxRunLockPrompt : public LRunLockPrompt {
public:
    bool Ask(const wchar_t* title, const wchar_t* text, const wchar_t* first,
             const wchar_t* second) override;
    void OpenBugReportPage(const wchar_t* query) override;
};

class DesktopCrashReports : public LFrameCrashReports {
public:
    void CheckAbnormalTermination() override;
    void DeleteRunLockFile() override;
    void OfferCrashReport(HWND owner) override;

private:
    MessageBoxRunLockPrompt m_prompt;
    LSystemScheduledTasks m_tasks;
};
