#include "quarn/about/LProductInfo.h"

#include "quarn/about/LAboutDialog.h"
#include "quarn/about/NewsletterPage.h"
#include "quarn/about/UpdateCheck.h"
#include "quarn/base/DateTimeText.h"

#include <ctime>

void LProductInfo::ShowAboutBox(HWND frame) {
    LAboutDialog dialog;
    dialog.Show(frame);
}

void LProductInfo::ShowUpdateCheckResult(HWND frame) {
    ::ShowUpdateCheckResult(frame);
}

bool LProductInfo::GetBuildDate(SYSTEMTIME* date) {
    time_t built = ::GetBuildDate();
    tm local = {};
    if (built <= 0 || _localtime64_s(&local, &built) != 0)
        return false;
    *date = SYSTEMTIME();
    date->wYear = WORD(local.tm_year + 1900);
    date->wMonth = WORD(local.tm_mon + 1);
    date->wDay = WORD(local.tm_mday);
    date->wDayOfWeek = WORD(local.tm_wday);
    return true;
}

void LNewsletterWebLinks::OpenNewsletterPage() {
    ::OpenNewsletterPage();
}
