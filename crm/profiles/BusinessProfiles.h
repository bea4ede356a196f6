#pragma once
// The businesses dialog as the main window's part.

#include "crm/main/DesktopParts.h"

class BusinessProfiles : public BusinessProfilesPart {
public:
    bool RunBusinessesDialog(HWND owner, BusinessOptions& options) override;
};

// Attaches the process's business profiles to DesktopParts().
void AttachBusinessProfiles();
