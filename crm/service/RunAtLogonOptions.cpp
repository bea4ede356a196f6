#include "crm/service/RunAtLogonOptions.h"

#include "crm/service/ServiceSettingsDialog.h"
#include "quarn/install/AutorunControls.h"
#include "quarn/install/LAutorunSystem.h"
#include "quarn/ui/pages/LPropertyPage.h"

void RunAtLogonOptions::LoadAutorunControls(LPropertyPage* page) {
    ::LoadAutorunControls(*page);
}

void RunAtLogonOptions::OnAutorunClicked(LPropertyPage*) {}

bool RunAtLogonOptions::ApplyAutorunControls(LPropertyPage* page) {
    return ::ApplyAutorunControls(*page, SystemAutorun());
}

void RunAtLogonOptions::ShowServiceSettings(HWND owner) {
    ShowServiceSettingsDialog(owner);
}

void AttachRunAtLogonOptions() {
    static RunAtLogonOptions part;
    DesktopParts().autorun = &part;
}
