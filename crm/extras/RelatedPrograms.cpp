#include "crm/extras/RelatedPrograms.h"

#include "crm/suite/SuiteCatalog.h"
#include "quarn/install/MakerPrograms.h"
#include "quarn/settings/Settings.h"
#include "quarn/system/SystemHelpers.h"
#include "quarn/ui/frame/FrameAddresses.h"

namespace {

// A program of the suite catalogue (its name, setup, settings key and page come from there)
// with what the offer adds.
RelatedProgram OfferRow(const wchar_t* program, const wchar_t* proofValue,
                        const wchar_t* description, bool administratorsOnly) {
    const SuiteProduct& product = *FindSuiteProduct(program);
    RelatedProgram row = {};
    row.displayName = product.displayName;
    row.setupName = product.setupName;
    row.programName = product.program;
    row.proofValue = proofValue;
    row.webPage = product.webPage;
    row.description = description;
    row.administratorsOnly = administratorsOnly;
    return row;
}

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
    // The rows are data of this build: the maker's business programs.
    static RelatedProgram table[] = {
        OfferRow(L"Ledgerly", L"InstallDate",
                 L"Keep the books of your business: invoices, payments, bank accounts and tax "
                 L"reports in one place.",
                 false),
        OfferRow(L"Invoicery", L"InstallDate",
                 L"Write quotes, orders and invoices for your customers and see at a glance who "
                 L"still has to pay.",
                 false),
        OfferRow(L"Rotaline", L"InstallReport",
                 L"Plan shifts and holidays for your staff and print the week's rota.", false),
        OfferRow(L"Marrowgate", L"InstallDate",
                 L"Share files and printers of this computer with your office network. Needs "
                 L"administrator rights to install.",
                 true),
        {nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, false},
    };
    return table;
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
    for (const RelatedProgram* row = RelatedPrograms(); row->displayName && count < enough; ++row) {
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
