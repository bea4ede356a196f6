#include "quarn/about/OsSupportGate.h"

#include "quarn/about/UpdateCheck.h"
#include "quarn/base/LString.h"
#include "quarn/base/WideText.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ProcessGlobals.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/system/WindowsVersion.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/FrameAddresses.h"

#include <commctrl.h>

namespace {

constexpr wchar_t kSettings[] = L"Settings";
constexpr wchar_t kOsCheck[] = L"OSCheck";
constexpr wchar_t kNewerVersion[] = L"NewerVersion";

bool IsServiceStart() {
    return CompareWide(ArgumentAt(1), L"-service") == 0;
}

bool AskToGetNewVersion() {
    // The gate runs before any mode has set up the common controls its boxes and the progress
    // window use.
    InitCommonControls();
    LString site, text;
    MakerSiteAddress(site);
    text.FormatEscaped(L"This version %s of Corvane Customer Database will only work on Windows "
                       L"10 or earlier. A newer version is available for download on %s.",
                       kProgramVersion, site.Text());
    return AskOkCancel(L"Get New Version", L"Cancel", nullptr, text.Text(),
                       L"Updated Version Required");
}

} // namespace

bool CheckOsSupport() {
    unsigned major = 0, minor = 0;
    GetWindowsVersion(&major, &minor);
    if (major < 10 || (major == 10 && minor < 1))
        return true;
    if (IsLogonStart())
        return false;
    if (IsServiceStart())
        return true;
    int windows = int(major * 100 + minor);
    if (ReadUserSettingInt(kSettings, kOsCheck, 0) == windows)
        return true;
    if (!AskToGetNewVersion())
        return false;
    int known = ReadUserSettingInt(kSettings, kNewerVersion, 0);
    if (known == 0 || !IsNewerVersion(known / 100.0)) {
        LUpdateCheckResult result;
        LWaitResult outcome = RunUpdateCheck(nullptr, &result);
        // Without version information (no network) the program runs.
        if (outcome == kWaitFailed)
            return true;
        if (outcome == kWaitCancelled)
            return false;
        if (!IsNewerVersion(result.newestVersion)) {
            WriteUserSettingInt(kSettings, kOsCheck, windows);
            return true;
        }
        WriteUserSettingInt(kSettings, kNewerVersion, VersionHundredths(result.newestVersion));
    }
    wchar_t productPage[260];
    GetProductHomePage(productPage);
    ShellOpenFile(productPage);
    return false;
}
