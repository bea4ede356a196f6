#pragma once
// The maker's version file: plain text with the keys "version=", "info=" and "download=", each
// value ending at the next '&' or at the end of the text. Keys are found by plain substring
// search in that order, each search starting where the previous value ended; at most 259 bytes
// of a value are used.

#include <cstddef>

constexpr size_t kUpdateAddressSize = 260;

struct LUpdateCheckResult {
    double newestVersion = 0;
    // The release information page (UTF-8 in the file).
    wchar_t infoAddress[kUpdateAddressSize] = {};
    // Read, not used.
    wchar_t downloadAddress[kUpdateAddressSize] = {};
};

// False when one of the three keys is missing (the result is then incomplete).
bool ParseVersionFile(const char* text, LUpdateCheckResult* result);

// The running version as a number (3.01).
double ProgramVersionNumber();
// The newest version is above the running one.
bool IsNewerVersion(double newest);
// The version x 100 as the setting NewerVersion keeps it, truncated; a decimal such as 1.15,
// which a double holds as 1.1499..., still gives 115.
int VersionHundredths(double version);
