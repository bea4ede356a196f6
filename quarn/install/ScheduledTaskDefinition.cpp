#include "quarn/install/ScheduledTaskDefinition.h"

#include "quarn/base/TextConvert.h"

#include <cwchar>

namespace {

// 100-ns intervals between 1601 and 1970.
constexpr int64_t kUnixEpochInFileTime = 116444736000000000LL;

bool CopyFitting(const wchar_t* text, wchar_t* out, size_t capacity) {
    const wchar_t* source = text ? text : L"";
    if (wcslen(source) >= capacity)
        return false;
    wcscpy(out, source);
    return true;
}

} // namespace

bool LocalTimeOfMoment(int64_t moment, SYSTEMTIME* local) {
    if (moment < 0)
        return false;
    ULARGE_INTEGER ticks;
    ticks.QuadPart = static_cast<ULONGLONG>(moment) * 10000000ULL + kUnixEpochInFileTime;
    FILETIME utcFile = {ticks.LowPart, ticks.HighPart};
    SYSTEMTIME utc;
    return FileTimeToSystemTime(&utcFile, &utc) &&
           SystemTimeToTzSpecificLocalTime(nullptr, &utc, local);
}

void FormatTaskBoundary(const SYSTEMTIME& local, wchar_t* out, size_t capacity) {
    wchar_t date[16];
    wchar_t time[16];
    FormatStringW(date, 16, L"%.4d-%.2d-%.2d", local.wYear, local.wMonth, local.wDay);
    FormatStringW(time, 16, L"%.2d:%.2d:%.2d", local.wHour, local.wMinute, local.wSecond);
    FormatStringW(out, static_cast<int>(capacity), L"%sT%s", date, time);
}

bool BuildScheduledTaskDefinition(const wchar_t* executable, const wchar_t* switchText,
                                  int64_t moment, LScheduledTaskDefinition* definition) {
    SYSTEMTIME end;
    if (!LocalTimeOfMoment(moment, &definition->localStart) ||
        !LocalTimeOfMoment(moment + kScheduledTaskWindowSeconds, &end))
        return false;
    FormatTaskBoundary(definition->localStart, definition->startBoundary, 32);
    FormatTaskBoundary(end, definition->endBoundary, 32);
    return CopyFitting(executable, definition->executable, MAX_PATH) &&
           CopyFitting(switchText, definition->arguments, MAX_PATH);
}
