#include "crm/main/DesktopCrashReports.h"

#include "quarn/base/TextConvert.h"
#include "quarn/feedback/CrashReportOffer.h"
#include "quarn/ui/MessageBoxes.h"
#include "quarn/ui/frame/FrameAddresses.h"

bool MessageBoxRunLockPrompt::Ask(const wchar_t* title, const wchar_t* text, const wchar_t* first,
                                  const wchar_t* second) {
    return AskYesNo(first, nullptr, text, title, second);
}

void MessageBoxRunLockPrompt::OpenBugReportPage(const wchar_t* query) {
    wchar_t path[300];
    FormatStringW(path, 300, L"software/bug.html?%s", query);
    OpenMakerPage(path);
}

void DesktopCrashReports::CheckAbnormalTermination() {
    GetRunLockFile().CheckAbnormalTermination(m_prompt);
}

void DesktopCrashReports::DeleteRunLockFile() {
    GetRunLockFile().DeleteRunLockFile();
}

void DesktopCrashReports::OfferCrashReport(HWND owner) {
    ::OfferCrashReport(owner, m_tasks);
}
