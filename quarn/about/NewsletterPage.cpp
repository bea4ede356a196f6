#include "quarn/about/NewsletterPage.h"

#include "quarn/base/LString.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/ShellOpen.h"

void BuildNewsletterPageUrl(LString& out) {
    wchar_t sender[kSettingTextSize];
    ReadSetting(L"Email", L"ReplyToEmail", L"", sender);
    LString query;
    query.FormatEscaped(L"software=Corvane&version=%s", kProgramVersion);
    // Encoded, so that an address with '&', '+' or '#' stays one value.
    if (sender[0])
        query.AppendFormatEscaped(L"&email=%U", sender);
    MakerPageUrl(out, L"/software/newsletter.html", query.Text());
}

void OpenNewsletterPage() {
    LString address;
    BuildNewsletterPageUrl(address);
    ShellOpenFile(address.Text());
}
