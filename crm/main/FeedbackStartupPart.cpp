#include "crm/main/FeedbackStartupPart.h"

#include "quarn/feedback/ExitRating.h"
#include "quarn/feedback/SplitTest.h"

void FeedbackStartupPart::DrawSplitVariable(const wchar_t* onLetters, const wchar_t* offLetters) {
    GetSplitTestVariant(onLetters, offLetters);
}

void FeedbackStartupPart::ShowExitRating() {
    ShowExitRatingDialog();
}

void AttachFeedbackStartup() {
    static FeedbackStartupPart part;
    DesktopParts().startup = &part;
}
