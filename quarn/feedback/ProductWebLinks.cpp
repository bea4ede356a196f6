#include "quarn/feedback/ProductWebLinks.h"

#include "quarn/base/LString.h"
#include "quarn/feedback/FeedbackPages.h"
#include "quarn/system/ShellOpen.h"

void LProductWebLinks::OpenProductWebPage(const wchar_t* page) {
    LString url;
    BuildProductPageUrl(page, url);
    ShellOpenFile(url.Text());
}
