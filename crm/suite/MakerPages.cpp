#include "crm/suite/MakerPages.h"

#include "quarn/system/ShellOpen.h"
#include "quarn/ui/frame/FrameAddresses.h"

bool OpenMakerSitePage(const wchar_t* page) {
    return ShellOpenFile(MakerSitePage(page).c_str());
}
