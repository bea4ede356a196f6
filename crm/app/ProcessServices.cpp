#include "crm/app/ProcessServices.h"

#include "crm/app/CrashFilter.h"
#include "quarn/install/InstallParts.h"
#include "quarn/install/OpenSslComponent.h"
#include "quarn/install/SignedSetupStarter.h"
#include "quarn/log/LLog.h"
#include "quarn/net/ErrorMailer.h"
#include "quarn/net/MailClientDefaults.h"

bool AttachProcessServices() {
    InstallCrashFilter();
    SetLogErrorMailQueue(&GetErrorMailer());
    SetMailClientDefaults(&GetMailClientDefaults());
    GetInstallParts().trustedSetup = &GetSignedSetupStarter();
    SetOpenSslComponentSource(&GetOpenSslComponentStore());
    return true;
}
