#pragma once
// The options sheet's run-at-logon controls (122, 123) and its "Service Settings..." button
// (125), backed by the Run values, the service's start type and the service dialogs.

#include "crm/main/DesktopParts.h"

class RunAtLogonOptions : public AutorunPart {
public:
    void LoadAutorunControls(LPropertyPage* page) override;
    // The page enables 123 and 125 by the box's state; nothing is applied before OK.
    void OnAutorunClicked(LPropertyPage* page) override;
    bool ApplyAutorunControls(LPropertyPage* page) override;
    void ShowServiceSettings(HWND owner) override;
};

// Makes these the desktop's run-at-logon part.
void AttachRunAtLogonOptions();
