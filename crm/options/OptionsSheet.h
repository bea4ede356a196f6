#pragma once
// The "Corvane Options" sheet (Company, Other, Web Access, Web Accounts) and the quick start,
// as the desktop's options part.

#include "crm/main/DesktopParts.h"

enum OptionsSheetPage : int {
    kCompanyOptionsPage = 0,
    kOtherOptionsPage = 1,
    kWebAccessOptionsPage = 2,
    kWebAccountsOptionsPage = 3,
};

// True when the sheet closed with OK; it starts on the page asked for (0 to 3).
bool ShowOptionsSheet(HWND owner, BusinessOptions& options, int page);

class OptionsSheetPart : public OptionsPart {
public:
    bool ShowOptions(HWND owner, BusinessOptions& options, int page) override;
    bool RunQuickStart(HWND owner, BusinessOptions& options) override;
};

// Makes the sheet and the quick start the desktop's, and the fax gateway dialog the one that
// report delivery asks with.
void AttachOptions();
