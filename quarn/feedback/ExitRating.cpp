#include "quarn/feedback/ExitRating.h"

#include "quarn/base/LString.h"
#include "quarn/feedback/FeedbackPages.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/frame/InstanceChainDialog.h"

namespace {

const LChoice kRatingChoices[] = {
    {kRatingLoveIt, L"I love it", L"Click here if you really like Corvane"},
    {kRatingOk, L"It's OK", L"Click here if you think it does what it needs to"},
    {kRatingNeedsWork, L"It needs work", L"Click here if you feel it is usable but could be improved"},
    {kRatingHateIt, L"I hate it", L"Click here if you don't like Corvane"},
    {kRatingNotTelling, L"I don't want to tell you", nullptr},
    {0, nullptr, nullptr},
};

} // namespace

bool BuildExitRatingUrl(int choice, LString& out) {
    if (choice < kRatingLoveIt || choice > kRatingHateIt)
        return false;
    BuildRatingPageUrl(choice - (kRatingLoveIt - 1), out);
    return true;
}

void ShowExitRatingDialog() {
    InstanceChainDialog dialog(nullptr, L"Rate Corvane", nullptr,
                               L"Please let us know what you think of Corvane. This feedback is "
                               L"sent to the programmers and helps us improve our products.",
                               kRatingChoices, kRatingLoveIt, false);
    LString url;
    if (BuildExitRatingUrl(dialog.Show(), url))
        ShellOpenFile(url.Text());
}
