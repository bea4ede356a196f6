#include "crm/webaccess/RoutingJobs.h"

#include "crm/webaccess/RoutingWizard.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/settings/Settings.h"
#include "quarn/ui/progress/LProgressDialog.h"
#include "quarn/web/RoutingClients.h"

namespace {

class RoutingJobDialog : public LProgressDialog {
public:
    RoutingJobDialog(const wchar_t* title, const std::function<int(LJobContext&)>& job)
        : LProgressDialog(title), m_job(job) {}
    void RunJob() override { m_result = m_job(*this); }
    int Result() const { return m_result; }

private:
    const std::function<int(LJobContext&)>& m_job;
    int m_result = kRoutingFailed;
};

} // namespace

int RunRoutingJob(HWND owner, const wchar_t* title, const std::function<int(LJobContext&)>& job) {
    RoutingJobDialog dialog(title, job);
    dialog.Run(owner);
    return dialog.Result();
}

bool RunRoutingWizardFromDesktop(HWND owner) {
    int result = RunRoutingJob(owner, L"Run Routing Wizard", RunRoutingWizard);
    if (result == kRoutingCancelled) {
        StoreRoutingProblem(
            L"Routing Wizard did not complete. Please re-run to verify connectivity.",
            kArticleNone);
        return false;
    }
    // The test has run: the service's next start only re-checks what it found.
    WriteSettingBool(kWebServerSection, L"AutoRouting", true);
    return result == kRoutingDone;
}

void SetPublicAccessEnabled(HWND owner, bool enabled) {
    WriteSettingBool(kWebServerSection, L"PublicEnabled", enabled);
    if (enabled || !IsRoutingFlagSet(L"UpdateuPNP"))
        return;
    uint16_t port = GetPublicPort();
    RunRoutingJob(owner, kWebAccessCaption, [port](LJobContext& job) {
        job.SetStatus(L"Removing the port forwarding from the router", 0);
        return GetRoutingClients().DeletePortMapping(job, port);
    });
    SetRoutingFlag(L"UpdateuPNP", false);
}
