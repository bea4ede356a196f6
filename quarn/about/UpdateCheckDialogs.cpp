// What the Help menu's update command shows once the check has run.
#include "quarn/about/NewsletterPage.h"
#include "quarn/about/UpdateCheck.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/LChoiceDialog.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/FrameAddresses.h"

namespace {

enum FollowChoice { kFollowGooglePlus = 5000, kFollowFacebook = 5001, kFollowTwitter = 5002 };

const LChoice kFollowChoices[] = {
    {kFollowFacebook, L"Follow version updates on Facebook", L"Select if you have a Facebook account"},
    {kFollowTwitter, L"Follow version updates on Twitter", L"Select if you have a Twitter account"},
    {kFollowGooglePlus, L"Follow version updates on Google+",
     L"Select if you have a Google+ account"},
    {0, nullptr, nullptr},
};

void OfferToFollowReleases(HWND owner) {
    LChoiceDialog dialog(owner, L"Follow Vantor Software Releases",
                         L"Sign up to follow Vantor Software for automatic, instant program release "
                         L"notifications of new versions.",
                         nullptr, kFollowChoices, kFollowFacebook, true);
    switch (dialog.Show()) {
    case kFollowFacebook:
        OpenMakerPage(kFacebookPage);
        break;
    case kFollowTwitter:
        OpenMakerPage(kTwitterPage);
        break;
    case kFollowGooglePlus:
        OpenMakerPage(kGooglePlusPage);
        break;
    default:
        break;
    }
}

} // namespace

void ShowUpdateCheckResult(HWND owner) {
    LUpdateCheckResult result;
    if (RunUpdateCheck(owner, &result) != kWaitDone) {
        MessageBoxW(owner, L"Online version information for Corvane is not currently available.",
                    L"No Version Information", MB_ICONINFORMATION);
        return;
    }
    if (!IsNewerVersion(result.newestVersion)) {
        if (AskOkCancel(L"Sign Up", L"Maybe Later", owner,
                        L"You are using the current version.\r\n\r\nSign up to the Vantor Version "
                        L"Update Newsletter today to be notified of future releases.",
                        L"Version Current"))
            OpenNewsletterPage();
        OfferToFollowReleases(owner);
        return;
    }
    // The address comes from the downloaded file: only a web page is opened.
    if (AskYesNo(L"View", owner,
                 L"An updated version of Corvane is now available for download online. Do you "
                 L"want to see more information about the new version?",
                 L"Updated Version Available", L"Cancel"))
        OpenWebAddress(result.infoAddress);
}
