#include "crm/app/ProcessServices.h"

#include "crm/app/CrashFilter.h"
#include "crm/shell/ShellIntegrationPart.h"
#include "quarn/log/LLog.h"
#include "quarn/net/ErrorMailer.h"
#include "quarn/net/MailClientDefaults.h"

bool AttachProcessServices() {
    InstallCrashFilter();
    SetLogErrorMailQueue(&GetErrorMailer());
    SetMailClientDefaults(&GetMailClientDefaults());
    AttachShellIntegration();
    return true;
}
