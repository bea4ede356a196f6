#pragma once
// The main window's feedback part: the usage prompts when the window goes to the tray or
// closes (the run's count and its exit-rating request belong to that window), the suggestion
// page and the "Beta" choices.

#include "quarn/feedback/ProductWebLinks.h"
#include "quarn/feedback/UsagePrompts.h"
#include "quarn/ui/frame/FrameParts.h"

class MainWindow;

class DesktopFeedback : public LFrameFeedback, public LUsagePromptCaller {
public:
    // Becomes the window's feedback part (and its product pages get the installation's query);
    // Detach before the window's teardown, after which the prompts do nothing.
    void Attach(MainWindow& window);
    void Detach() { m_window = nullptr; }

    void ShowUsagePrompts(HWND frame) override;
    void OpenSuggestionsPage(HWND frame) override;
    void ShowReportProblemChoices(HWND frame) override;

    HWND Window() override;
    bool CountsThisRun() override { return !m_runCounted; }
    void MarkRunCounted() override { m_runCounted = true; }
    void SetAskExitRating(bool ask) override;
    LFrameRelatedPrograms& RelatedPrograms() override;
    LTaskScheduler& Scheduler() override;

private:
    MainWindow* m_window = nullptr;
    bool m_runCounted = false;
    LProductWebLinks m_webLinks;
};
