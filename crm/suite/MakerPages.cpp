#include "crm/suite/MakerPages.h"

#include "quarn/system/BuildSettings.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/frame/FrameAddresses.h"

std::wstring MakerSitePage(const wchar_t* page) {
    if (page[0] == L'+')
        return std::wstring(kMakerWebSite) + (page + 1);
    return std::wstring(kProductSite) + page;
}

bool OpenMakerSitePage(const wchar_t* page) {
    return ShellOpenFile(MakerSitePage(page).c_str());
}
