#include "crm/webaccess/AutoRouting.h"

#include "crm/webaccess/AccessAddresses.h"
#include "crm/webaccess/RoutingWizard.h"
#include "crm/webaccess/WebAccessSettings.h"
#include "quarn/service/NotifyEngineEvent.h"
#include "quarn/service/PipeMessage.h"
#include "quarn/settings/Settings.h"
#include "quarn/web/RoutingClients.h"

int RunAutoRouting(LJobContext& job) {
    if (!ReadSettingBool(kWebServerSection, L"Enabled", false))
        return kRoutingDone;
    int result;
    if (ReadSettingBool(kWebServerSection, L"AutoRouting", false)) {
        job.MarqueeOn();
        result = RunRoutingRecheck(job);
        job.MarqueeOff();
        WriteSettingInt(kWebServerSection, L"PublicPort", GetPublicPort());
    } else {
        result = RunRoutingWizard(job);
        if (result != kRoutingCancelled)
            WriteSettingBool(kWebServerSection, L"AutoRouting", true);
    }
    // A stopping service has nobody left to tell.
    if (result != kRoutingCancelled)
        NotifyEngineEvent(kEngineEventRoutingProblem);
    return result;
}

void AttachAutoRouting() {
    static AutoRoutingKeeper keeper;
    static WebAccessAddresses addresses;
    SetPublicAccessKeeper(&keeper);
    SetWebServerAddresses(&addresses);
}
