#pragma once
// The counted runs of the desktop and the prompts shown when the main window goes to the tray
// or closes: the thank-you pages, the survey and the one-time offer of the related programs.

#include <windows.h>

#include <ctime>

class LFrameRelatedPrograms;
class LTaskScheduler;

// What the prompts ask of the window that shows them.
class LUsagePromptCaller {
public:
    virtual ~LUsagePromptCaller() = default;
    virtual HWND Window() = 0;
    // False once this run was counted: a run counts once, however often the window hides.
    virtual bool CountsThisRun() = 0;
    virtual void MarkRunCounted() = 0;
    // The exit rating is shown after the window has closed.
    virtual void SetAskExitRating(bool ask) = 0;
    virtual LFrameRelatedPrograms& RelatedPrograms() = 0;
    virtual LTaskScheduler& Scheduler() = 0;
    virtual time_t Now() { return time(nullptr); }
    // The like-it survey (true when the user asked to start the program now).
    virtual bool RunLikeSurvey();
};

// Settings\Runs.
int GetRunCount();
// Settings\Runs + 1; true when it was 10 before (the eleventh run asks for the exit rating).
bool CountRun();
// Once, after 180 days of use: the long-term thank-you page; true when it opened.
bool ShowLongTermThanks(time_t now);
// The thank-you page once (or the long-term one), with the survey's lottery on that day.
void ShowThanksOnce(LTaskScheduler& scheduler, time_t now);
// Settings\RelatedRuns (machine) counts the runs up to the offer on the fourth; a negative
// count ("No Thanks") never changes again.
void OfferRelatedProgramsOnce(HWND owner, LFrameRelatedPrograms& related);
void ShowUsagePrompts(LUsagePromptCaller& caller);
