#pragma once
// The desktop's web access: the options sheet's "Web Access" page and the routing problem
// shown once.

#include "crm/main/DesktopParts.h"
#include "crm/webaccess/WebAccessSettings.h"

constexpr const wchar_t* kRoutingProblemCaption = kWebAccessCaption;

class WebAccessSettingsPart : public WebAccessPart {
public:
    // A stored problem not shown yet: a box with "More Info" (its article, when it has one) and
    // "Continue"; then it counts as shown.
    void ShowRoutingErrorOnce(HWND owner) override;
    std::unique_ptr<LPropertyPage> CreateOptionsPage(BusinessOptions& options,
                                                     PROPSHEETPAGEW& descriptor) override;
};

// Makes the part the desktop's, and the logon-details mail give the access addresses.
void AttachWebAccessSettings();
