#include "quarn/feedback/CrashReportOffer.h"

#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/feedback/FeedbackPages.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/threads/LGlobalMutex.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/FrameParts.h"

namespace {

constexpr wchar_t kErrorsSection[] = L"Errors";
constexpr wchar_t kExceptionValue[] = L"Exception";
constexpr DWORD kOfferLockMs = 5000;

const wchar_t kCrashOfferText[] =
    L"Corvane Customer Database has crashed because of an abnormal exception.\r\n\r\nHelp us fix "
    L"this problem by clicking 'Report Bug' below, then sharing the details with our "
    L"developers.\r\n\r\nThank you for your help!";

} // namespace

bool TakeRecordedException(wchar_t* text, size_t capacity) {
    wchar_t recorded[kSettingTextSize];
    if (ReadSetting(kErrorsSection, kExceptionValue, L"", recorded) <= 0 || !recorded[0])
        return false;
    // Without the mutex (another user's, refused) the read-back alone still tells the copies
    // apart in most cases.
    LGlobalMutex mutex(L"CorvaneExceptionOffer");
    mutex.Lock(kOfferLockMs);
    if (ReadSetting(kErrorsSection, kExceptionValue, L"", recorded) <= 0 || !recorded[0])
        return false;
    if (WriteSetting(kErrorsSection, kExceptionValue, L"") != ERROR_SUCCESS)
        return false;
    wchar_t after[kSettingTextSize];
    ReadSetting(kErrorsSection, kExceptionValue, L"", after);
    if (after[0])
        return false;
    CopyStringW(recorded, text, capacity);
    return true;
}

void OfferCrashReport(HWND window, LFrameScheduledTasks& tasks) {
    wchar_t exception[kSettingTextSize];
    if (!TakeRecordedException(exception, kSettingTextSize))
        return;
    if (window) {
        ShowWindow(window, IsZoomed(window) ? SW_MAXIMIZE : SW_RESTORE);
        SetForegroundWindow(window);
    }
    tasks.DeleteScheduledTask(L"LikeSurvey");
    if (!AskYesNo(L"Report Bug", window, kCrashOfferText, L"Abnormal Execution Problem", L"No"))
        return;
    LString url;
    BuildCrashReportPageUrl(exception, url);
    ShellOpenFile(url.Text());
}
