#pragma once
// The query about this installation that the maker's pages (help, thank-you and product
// pages) are opened with.

#include <ctime>

class LString;

// "?software=Corvane&appname=Corvane%20Customer%20Database&version=3.01" ("&wine=1" under
// Wine), "&base=crm&domain=" with the maker's domain without its top-level part, then "&ref=",
// "&svar=" (Software\Ref and Software\SVar, when set), the anti-virus health when the system
// reports one that is not good, "&instby=" (Software\InstalledBy, "dl" by default) and "&help="
// (Software\HelpOpens of the machine).
void AppendProductQuery(LString& text);
// "&usage=%04X%02X": the command id (low 16 bits) and the use count (at most 255) of one entry
// picked at random among the leading entries of the command-use table whose id is not 0;
// nothing when there is none.
void AppendUsageSample(LString& text);
// "&days=%d&runs=%d": the days since the first install (0 when not known) and Settings\Runs.
void AppendUsageDaysRuns(LString& text, time_t now = time(nullptr));
// The maker's domain without its top-level part ("vantorsoftware" of "vantorsoftware.com"),
// encoded.
void AppendMakerDomainName(LString& text);
// "&<key>=" and the encoded value of the setting (in the store Settings\UserSpecific chooses)
// when it is set; nothing otherwise.
void AppendSettingIfSet(LString& text, const wchar_t* key, const wchar_t* section,
                        const wchar_t* name);
// The security center's anti-virus health (0 good, 1 fair, 2 poor, 3 snoozed); false when the
// system cannot say (no wscapi.dll or no WscGetSecurityProviderHealth, as under Wine).
using LAntivirusHealthReader = bool (*)(int* health);
// Tests give a reader of their own; null restores the system's.
void SetAntivirusHealthReader(LAntivirusHealthReader reader);
// False when Settings\InstallDateFirst is 0; else the whole days from it to now, rounded.
bool GetDaysSinceFirstInstall(int* days, time_t now = time(nullptr));
