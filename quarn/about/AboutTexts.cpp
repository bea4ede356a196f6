#include "quarn/about/AboutTexts.h"

#include "quarn/base/LTextBuffer.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/ui/frame/FrameAddresses.h"

namespace {
constexpr wchar_t kDistributor[] = L"Distributor";
} // namespace

void ReadDistributorName(wchar_t* out260) {
    ReadMachineSetting(kDistributor, L"Name", L"Vantor Software", out260);
}

void ReadDistributorContact(wchar_t* out260) {
    wchar_t site[kSettingTextSize];
    FormatEscaped(site, kSettingTextSize, L"%scorvane", kMakerWebSite);
    ReadMachineSetting(kDistributor, L"Contact", site, out260);
}

void ReadDistributorUrl(wchar_t* out260) {
    wchar_t page[kSettingTextSize];
    GetProductHomePage(page);
    ReadMachineSetting(kDistributor, L"URL", page, out260);
}

const wchar_t kLicenseTermsText[] =
    L"CORVANE CUSTOMER DATABASE - LICENSE TERMS\r\n"
    L"\r\n"
    L"Please read these terms before you use Corvane Customer Database (\"the Software\"). By "
    L"installing or using the Software you accept them. If you do not accept them, do not "
    L"install or use the Software.\r\n"
    L"\r\n"
    L"1. License. Vantor Software grants you a non-exclusive license to install and use the "
    L"Software on computers that you own or control, for your own business.\r\n"
    L"\r\n"
    L"2. Restrictions. You may not rent, lease, sell or sublicense the Software, nor remove any "
    L"notice of ownership from it. You may not reverse engineer, decompile or disassemble the "
    L"Software except where the law expressly allows it.\r\n"
    L"\r\n"
    L"3. Your data. The records you keep with the Software belong to you. You are responsible "
    L"for keeping backups of them.\r\n"
    L"\r\n"
    L"4. Updates and online services. The Software may check for newer versions and open web "
    L"pages of Vantor Software when you ask it to. These services may change or end at any "
    L"time.\r\n"
    L"\r\n"
    L"5. No warranty. The Software is provided \"as is\", without warranty of any kind, express "
    L"or implied, including the warranties of merchantability and fitness for a particular "
    L"purpose.\r\n"
    L"\r\n"
    L"6. Limitation of liability. To the extent the law allows, Vantor Software is not liable "
    L"for any damages arising from the use of or the inability to use the Software, including "
    L"lost data or profits, even if it was told of their possibility.\r\n"
    L"\r\n"
    L"7. Termination. This license ends if you break its terms. You must then remove the "
    L"Software from your computers.\r\n"
    L"\r\n"
    L"Copyright (c) Vantor Software. All rights reserved.\r\n";
