// The notification bar's commands on the GUI thread: show the pending notice (810), run a
// button's action (811, 812), close it for good (813).
#include "crm/notices/PushNotifyThread.h"

#include "quarn/install/CompanionPrograms.h"
#include "quarn/install/ComponentProgress.h"
#include "quarn/install/NotifiedProgram.h"
#include "quarn/system/ShellOpen.h"

namespace {

const wchar_t* CaptionOf(const LNoticeButton& button) {
    return button.action != kNoticeNoAction ? button.label.Text() : nullptr;
}

// Starts the installed program's exe (current locations only) as shown.
bool StartInstalledProgram(const wchar_t* program) {
    wchar_t exe[MAX_PATH];
    if (!FindCompanionProgram(program, true, exe, MAX_PATH))
        return false;
    return StartProgramCommandLine(FormatOpenCommand(exe, nullptr).c_str(), 0, SW_SHOW, nullptr);
}

} // namespace

bool LPushNotifyThread::OnCommand(int commandId) {
    if (commandId < kNoticeShowCommand || commandId > kNoticeCloseCommand)
        return false;
    LPushNotice notice = PendingNotice();
    switch (commandId) {
    case kNoticeShowCommand:
        if (m_bar && !notice.id.IsEmpty())
            m_bar->Show(notice.body.Text(), CaptionOf(notice.buttons[0]), kNoticeButton1Command,
                        CaptionOf(notice.buttons[1]), kNoticeButton2Command);
        break;
    case kNoticeButton1Command:
    case kNoticeButton2Command:
        RunButton(commandId - kNoticeButton1Command);
        break;
    case kNoticeCloseCommand:
        TakePending();
        if (!notice.id.IsEmpty())
            MarkNoticeViewed(notice.id.Text(), m_host->Now());
        break;
    }
    return true;
}

void LPushNotifyThread::RunButton(int index) {
    LPushNotice notice = TakePending();
    if (!notice.IsValid())
        return;
    const LNoticeButton& button = notice.buttons[index];
    switch (button.action) {
    case kNoticeWebPage:
        OpenWebAddress(button.data.Text());
        MarkNoticeViewed(notice.id.Text(), m_host->Now());
        break;
    case kNoticeInstall:
        if (InstallOfferedProgram(button))
            MarkNoticeViewed(notice.id.Text(), m_host->Now());
        break;
    case kNoticeLater:
        MarkNoticeRemindLater(notice.id.Text(), m_host->Now());
        break;
    default:
        break;
    }
}

bool LPushNotifyThread::InstallOfferedProgram(const LNoticeButton& button) {
    HWND owner = Owner();
    int result = RunInProgressDialog(owner, L"Downloading Installer", [&](LJobContext& job) {
        int installed = InstallNotifiedProgram(job, button.programName.Text(),
                                               button.setupName.Text(), !button.formerRoot);
        if (installed == 2)
            job.ShowError(L"The installer could not be downloaded. Please check your internet "
                          L"connection and firewall settings and try again later.");
        return installed;
    });
    return result == 0 && StartInstalledProgram(button.programName.Text());
}
