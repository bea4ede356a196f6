#pragma once
// The maker's other programs offered as optional extras: the built-in table, which of them
// are installed and may be offered to this user, the rows chosen for installing, and the
// count of runs after which the one-time offer appears.

#include <cstdint>

struct RelatedProgram {
    const wchar_t* displayName;
    // The installer stem for install-on-demand.
    const wchar_t* setupName;
    // Its settings key ("Software\Vantor Software\<name>\Settings") and folder and exe name.
    const wchar_t* programName;
    // The settings value its installer writes.
    const wchar_t* proofValue;
    // A page of the maker's site; a leading '+' names the primary site and limits the
    // installed test to the maker's present registry key.
    const wchar_t* webPage;
    // kRelatedShown, kRelatedChosen; cleared when a list is built.
    uint8_t flags;
    const wchar_t* description;
    bool administratorsOnly;
};

constexpr int kRelatedProgramCount = 4;
constexpr uint8_t kRelatedShown = 0x80;
constexpr uint8_t kRelatedChosen = 0x40;

// The process's table (kRelatedProgramCount rows, then a row whose name is null).
RelatedProgram* RelatedPrograms();

bool IsRelatedRowInstalled(const RelatedProgram& row);
// Not installed, and allowed for this user.
bool IsRelatedRowOffered(const RelatedProgram& row);
// The rows not installed that this user may install; counting stops above 3.
int CountRelatedProgramsToOffer();
// Whether there is one; the administrator check (the network libraries) only when the rows
// before the one limited to administrators are all installed.
bool HasRelatedProgramsToOffer();

// Whether the user counts as an administrator for the rows limited to them (the system's
// IsUserAdministrator unless a test set another test; null restores it).
using LAdministratorTest = bool (*)();
void SetAdministratorTest(LAdministratorTest test);
bool UserCountsAsAdministrator();

// The process-wide mask of chosen rows (bit n for row n).
uint32_t& ChosenRelatedMask();
// The leading hexadecimal digits of the text (parsing stops at the first other character) as
// a mask of table rows; bits past the table are dropped, so a mask names only real rows.
uint32_t ParseRelatedMask(const wchar_t* text);

// Settings\RelatedRuns (machine-wide): -1 never offer again, 0-3 runs counted before the
// offer, 4 after it was shown.
constexpr int kRelatedRunsNever = -1;
constexpr int kRelatedRunsOfferAt = 3;
void SetRelatedRuns(int runs);
int ReadRelatedRuns();
