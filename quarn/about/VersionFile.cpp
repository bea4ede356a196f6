#include "quarn/about/VersionFile.h"

#include "quarn/base/NumberText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/system/BuildSettings.h"

#include <cmath>
#include <cstring>

namespace {

constexpr size_t kValueBytes = 259;

// Finds the key from *cursor on, copies its value (up to '&' or the end, at most 259 bytes)
// and moves the cursor to the value's end.
bool ReadValue(const char** cursor, const char* key, char value[kValueBytes + 1]) {
    const char* found = strstr(*cursor, key);
    if (!found)
        return false;
    const char* start = found + strlen(key);
    const char* end = strchr(start, '&');
    if (!end)
        end = start + strlen(start);
    size_t n = size_t(end - start);
    if (n > kValueBytes)
        n = kValueBytes;
    memcpy(value, start, n);
    value[n] = 0;
    *cursor = end;
    return true;
}

} // namespace

bool ParseVersionFile(const char* text, LUpdateCheckResult* result) {
    *result = LUpdateCheckResult();
    const char* cursor = text;
    char value[kValueBytes + 1];
    if (!ReadValue(&cursor, "version=", value))
        return false;
    result->newestVersion = ParseCLocaleDouble(value);
    if (!ReadValue(&cursor, "info=", value))
        return false;
    Utf8ToWide(kUpdateAddressSize, result->infoAddress, value);
    if (!ReadValue(&cursor, "download=", value))
        return false;
    Utf8ToWide(kUpdateAddressSize, result->downloadAddress, value);
    return true;
}

double ProgramVersionNumber() {
    return ParseCLocaleDouble(kProgramVersion);
}

bool IsNewerVersion(double newest) {
    return newest > ProgramVersionNumber();
}

int VersionHundredths(double version) {
    return int(std::floor(version * 100 + 1e-6));
}
