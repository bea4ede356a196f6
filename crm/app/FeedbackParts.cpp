#include "crm/app/FeedbackParts.h"

#include "crm/main/FeedbackStartupPart.h"
#include "quarn/install/AntivirusProduct.h"

void AttachFeedbackParts() {
    static LSecurityCenterAntivirus antivirus;
    GetInstallParts().antivirus = &antivirus;
    AttachFeedbackStartup();
}
