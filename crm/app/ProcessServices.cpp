#include "crm/app/ProcessServices.h"

#include "crm/app/CrashFilter.h"
#include "crm/shell/ShellIntegrationPart.h"
#include "quarn/install/CompanionDownloads.h"
#include "quarn/install/InstallParts.h"
#include "quarn/install/OpenSslComponent.h"
#include "quarn/install/SignedSetupStarter.h"
#include "quarn/log/LLog.h"
#include "quarn/net/ErrorMailer.h"
#include "quarn/net/MailClientDefaults.h"
#include "quarn/web/InternetRoutingClients.h"
#include "quarn/web/WindowsFirewall.h"

bool AttachProcessServices() {
    InstallCrashFilter();
    SetLogErrorMailQueue(&GetErrorMailer());
    SetMailClientDefaults(&GetMailClientDefaults());
    SetFirewallPorts(&GetWindowsFirewall());
    SetRoutingClients(&GetInternetRoutingClients());
    AttachShellIntegration();
    GetInstallParts().trustedSetup = &GetSignedSetupStarter();
    SetOpenSslComponentSource(&GetOpenSslComponentStore());
    SetCompanionDownloads(&GetComponentCompanionDownloads());
    return true;
}
