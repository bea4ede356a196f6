#include "crm/extras/RelatedPrograms.h"

#include "quarn/install/MakerPrograms.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/frame/FrameAddresses.h"

namespace {

// The rows are data of this build: the maker's business programs.
RelatedProgram g_table[] = {
    {L"Ledgerly Accounting", L"ledgsetup", L"Ledgerly", L"InstallDate", L"+ledgerly/index.html", 0,
     L"Keep the books of your business: invoices, payments, bank accounts and tax reports in "
     L"one place.",
     false},
    {L"Invoicery Invoicing", L"ivysetup", L"Invoicery", L"InstallDate", L"invoicery/index.html", 0,
     L"Write quotes, orders and invoices for your customers and see at a glance who still has "
     L"to pay.",
     false},
    {L"Rotaline Staff Rota", L"rtlsetup", L"Rotaline", L"InstallReport", L"+rotaline/index.html", 0,
     L"Plan shifts and holidays for your staff and print the week's rota.", false},
    {L"Marrowgate Server Tools", L"mrwgsetup", L"Marrowgate", L"InstallDate",
     L"+marrowgate/index.html", 0,
     L"Share files and printers of this computer with your office network. Needs administrator "
     L"rights to install.",
     true},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, false},
};

uint32_t g_chosenMask = 0;

LAdministratorTest g_administratorTest = IsUserAdministrator;

constexpr wchar_t kSettingsSection[] = L"Settings";
constexpr wchar_t kRelatedRunsValue[] = L"RelatedRuns";

int HexDigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

} // namespace

RelatedProgram* RelatedPrograms() {
    return g_table;
}

bool IsRelatedRowInstalled(const RelatedProgram& row) {
    return IsRelatedProgramInstalled(row.programName, IsPrimarySitePage(row.webPage));
}

bool IsRelatedRowOffered(const RelatedProgram& row) {
    if (IsRelatedRowInstalled(row))
        return false;
    return !row.administratorsOnly || UserCountsAsAdministrator();
}

namespace {

// The offered rows in table order, counting up to `enough`.
int CountOfferedRows(int enough) {
    int count = 0;
    for (const RelatedProgram* row = g_table; row->displayName && count < enough; ++row) {
        if (IsRelatedRowOffered(*row))
            ++count;
    }
    return count;
}

} // namespace

int CountRelatedProgramsToOffer() {
    return CountOfferedRows(4);
}

bool HasRelatedProgramsToOffer() {
    return CountOfferedRows(1) > 0;
}

void SetAdministratorTest(LAdministratorTest test) {
    g_administratorTest = test ? test : IsUserAdministrator;
}

bool UserCountsAsAdministrator() {
    return g_administratorTest();
}

uint32_t& ChosenRelatedMask() {
    return g_chosenMask;
}

uint32_t ParseRelatedMask(const wchar_t* text) {
    uint32_t mask = 0;
    for (; text && HexDigitValue(*text) >= 0; ++text)
        mask = (mask << 4) | uint32_t(HexDigitValue(*text));
    return mask & ((1u << kRelatedProgramCount) - 1);
}

int ReadRelatedRuns() {
    return ReadMachineSettingInt(kSettingsSection, kRelatedRunsValue, 0);
}

void SetRelatedRuns(int runs) {
    WriteMachineSettingInt(kSettingsSection, kRelatedRunsValue, runs);
}
