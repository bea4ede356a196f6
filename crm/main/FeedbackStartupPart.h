#pragma once
// The desktop start's and end's feedback steps: the split-test variable before the splash and
// the exit rating after the teardown; the splash is the base's.

#include "crm/main/DesktopParts.h"

class FeedbackStartupPart : public StartupPart {
public:
    void DrawSplitVariable(const wchar_t* onLetters, const wchar_t* offLetters) override;
    void ShowExitRating() override;
};

void AttachFeedbackStartup();
