#include "crm/app/ProcessServices.h"

#include "crm/app/CrashFilter.h"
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
    return true;
}
