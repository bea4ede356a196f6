#include "quarn/system/ProductQuery.h"

#include "quarn/base/LString.h"
#include "quarn/net/MakerWebServices.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/BuildSettings.h"
#include "quarn/system/RunningUnderWine.h"
#include "quarn/ui/frame/CommandUsage.h"

#include <windows.h>

#include <cstdlib>
#include <cwchar>

namespace {

constexpr DWORD kAntivirusProvider = 4; // WSC_SECURITY_PROVIDER_ANTIVIRUS
enum { kHealthGood = 0, kHealthPoor = 2, kHealthSnooze = 3 };

bool ReadSystemAntivirusHealth(int* health) {
    HMODULE wsc = LoadLibraryW(L"wscapi.dll");
    if (!wsc)
        return false;
    using HealthFn = HRESULT(WINAPI*)(DWORD, int*);
    auto fn = reinterpret_cast<HealthFn>(
        reinterpret_cast<void*>(GetProcAddress(wsc, "WscGetSecurityProviderHealth")));
    bool known = fn && SUCCEEDED(fn(kAntivirusProvider, health));
    FreeLibrary(wsc);
    return known;
}

LAntivirusHealthReader g_healthReader = ReadSystemAntivirusHealth;

} // namespace

void SetAntivirusHealthReader(LAntivirusHealthReader reader) {
    g_healthReader = reader ? reader : ReadSystemAntivirusHealth;
}

void AppendMakerDomainName(LString& text) {
    const wchar_t* domain = GetMakerWebHosts().mailDomain;
    const wchar_t* dot = wcsrchr(domain, L'.');
    LString name;
    name.Append(domain, dot ? size_t(dot - domain) : wcslen(domain));
    text.AppendUrlEncoded(name.Text());
}

void AppendSettingIfSet(LString& text, const wchar_t* key, const wchar_t* section,
                        const wchar_t* name) {
    wchar_t value[kSettingTextSize];
    if (ReadSetting(section, name, L"", value) > 0 && value[0])
        text.AppendFormatEscaped(L"&%s=%U", key, value);
}

void AppendProductQuery(LString& text) {
    text.AppendFormatEscaped(L"?software=Corvane&appname=Corvane%%20Customer%%20Database"
                             L"&version=%s",
                             kProgramVersion);
    if (IsRunningUnderWine())
        text.Append(L"&wine=1");
    text.Append(L"&base=crm&domain=");
    AppendMakerDomainName(text);
    AppendSettingIfSet(text, L"ref", L"Software", L"Ref");
    AppendSettingIfSet(text, L"svar", L"Software", L"SVar");
    int health = kHealthGood;
    if (g_healthReader(&health)) {
        if (health == kHealthPoor)
            text.Append(L"&antivirus=expired");
        else if (health != kHealthGood && health != kHealthSnooze)
            text.Append(L"&antivirus=none");
    }
    wchar_t installedBy[kSettingTextSize];
    ReadSetting(L"Software", L"InstalledBy", L"dl", installedBy);
    text.AppendFormatEscaped(L"&instby=%U", installedBy);
    text.AppendFormatEscaped(L"&help=%d", ReadMachineSettingInt(L"Software", L"HelpOpens", 0));
}

void AppendUsageSample(LString& text) {
    int count = 0;
    const LCommandUseEntry* entries = GetUsageCounts(&count);
    int leading = 0;
    while (entries && leading < count && entries[leading].commandId != 0)
        ++leading;
    if (leading == 0)
        return;
    const LCommandUseEntry& picked = entries[rand() % leading];
    unsigned uses = picked.count > 255 ? 255 : picked.count;
    text.AppendFormatEscaped(L"&usage=%04X%02X", unsigned(picked.commandId & 0xFFFF), uses);
}

bool GetDaysSinceFirstInstall(int* days, time_t now) {
    wchar_t text[kSettingTextSize];
    ReadSetting(L"Settings", L"InstallDateFirst", L"0", text);
    long long first = wcstoll(text, nullptr, 10);
    if (first == 0)
        return false;
    *days = static_cast<int>((now - first + 43200) / 86400);
    return true;
}

void AppendUsageDaysRuns(LString& text, time_t now) {
    int days = 0;
    if (!GetDaysSinceFirstInstall(&days, now))
        days = 0;
    text.AppendFormatEscaped(L"&days=%d&runs=%d", days, ReadSettingInt(L"Settings", L"Runs", 0));
}
