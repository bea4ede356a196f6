#pragma once
// The frame's product information: the About box, the update check and the build date; and
// the web links' newsletter page with its query. The program attaches both to its frame parts.

#include "quarn/ui/frame/FrameParts.h"

class LProductInfo : public LFrameProductInfo {
public:
    void ShowAboutBox(HWND frame) override;
    void ShowUpdateCheckResult(HWND frame) override;
    // The day this program was compiled, in local time.
    bool GetBuildDate(SYSTEMTIME* date) override;
};

// Only the newsletter page: the rest of the maker's pages keep the plain links.
class LNewsletterWebLinks : public LFrameWebLinks {
public:
    void OpenNewsletterPage() override;
};
