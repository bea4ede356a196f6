#include "crm/profiles/BusinessProfiles.h"

#include "crm/profiles/BusinessesDialog.h"

bool BusinessProfiles::RunBusinessesDialog(HWND owner, BusinessOptions& options) {
    return ::RunBusinessesDialog(owner, options);
}

void AttachBusinessProfiles() {
    static BusinessProfiles profiles;
    DesktopParts().businessProfiles = &profiles;
}
