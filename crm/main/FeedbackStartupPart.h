#pragma once
// The desktop start's and end's feedback steps: the split-test variable before the splash and
// the exit rating after the teardown. The splash steps stay with the part it wraps.

#include "crm/main/DesktopParts.h"

class FeedbackStartupPart : public StartupPart {
public:
    explicit FeedbackStartupPart(StartupPart& splash) : m_splash(splash) {}

    void DrawSplitVariable(const wchar_t* onLetters, const wchar_t* offLetters) override;
    void ShowSplash() override { m_splash.ShowSplash(); }
    void ReleaseSplashResources() override { m_splash.ReleaseSplashResources(); }
    void ShowExitRating() override;

private:
    StartupPart& m_splash;
};

// Wraps the attached startup part (once); attach the splash's part before.
void AttachFeedbackStartup();
