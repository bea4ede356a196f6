#include "crm/main/DesktopFeedback.h"

#include "crm/main/MainWindow.h"
#include "quarn/base/LString.h"
#include "quarn/feedback/FeedbackPages.h"
#include "quarn/feedback/ReportProblem.h"
#include "quarn/install/InstallParts.h"
#include "quarn/install/LTaskScheduler.h"
#include "quarn/system/ShellOpen.h"

void DesktopFeedback::Attach(MainWindow& window) {
    m_window = &window;
    window.parts.feedback = this;
    window.parts.webLinks = &m_webLinks;
}

void DesktopFeedback::ShowUsagePrompts(HWND) {
    if (m_window)
        ::ShowUsagePrompts(*this);
}

void DesktopFeedback::OpenSuggestionsPage(HWND) {
    LString url;
    BuildSuggestionsPageUrl(url);
    ShellOpenFile(url.Text());
}

void DesktopFeedback::ShowReportProblemChoices(HWND frame) {
    if (m_window)
        ::ShowReportProblemChoices(frame, *m_window->parts.productInfo,
                                   *GetInstallParts().trustedSetup);
}

HWND DesktopFeedback::Window() {
    return m_window ? m_window->Handle() : nullptr;
}

void DesktopFeedback::SetAskExitRating(bool ask) {
    if (m_window)
        m_window->SetAskExitRating(ask);
}

LFrameRelatedPrograms& DesktopFeedback::RelatedPrograms() {
    return *m_window->parts.relatedPrograms;
}

LTaskScheduler& DesktopFeedback::Scheduler() {
    return SystemTaskScheduler();
}
