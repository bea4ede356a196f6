#pragma once
// What a one-shot task of the Windows Task Scheduler holds: the program with its switch, one
// time trigger from the requested moment to 7.5 days later, removed five minutes after that.
// Built here as plain data so that every scheduler interface fills its task from the same
// values.

#include <windows.h>
#include <cstdint>

constexpr int64_t kScheduledTaskWindowSeconds = 648000; // 7.5 days from start to end boundary

struct LScheduledTaskDefinition {
    const wchar_t* author = L"Corvane Customer Database";
    int logonType = 3;       // TASK_LOGON_INTERACTIVE_TOKEN
    int registrationFlags = 6; // TASK_CREATE_OR_UPDATE
    bool startWhenAvailable = true;
    bool disallowStartIfOnBatteries = false;
    const wchar_t* deleteExpiredTaskAfter = L"PT5M";
    const wchar_t* idleWaitTimeout = L"PT5M";
    const wchar_t* triggerId = L"Trigger1";
    // Local time "YYYY-MM-DDTHH:MM:SS".
    wchar_t startBoundary[32] = {};
    wchar_t endBoundary[32] = {};
    // The start in local time, for the older scheduler's once-trigger (year to minute).
    SYSTEMTIME localStart = {};
    wchar_t executable[MAX_PATH] = {};
    // Empty: the task gets no arguments.
    wchar_t arguments[MAX_PATH] = {};
};

// The moment (seconds since 1970, UTC) as local time. False when it cannot be converted.
bool LocalTimeOfMoment(int64_t moment, SYSTEMTIME* local);
// "%.4d-%.2d-%.2dT%.2d:%.2d:%.2d" of a local time.
void FormatTaskBoundary(const SYSTEMTIME& local, wchar_t* out, size_t capacity);
// False when the moment cannot be converted or the path or switch does not fit.
bool BuildScheduledTaskDefinition(const wchar_t* executable, const wchar_t* switchText,
                                  int64_t moment, LScheduledTaskDefinition* definition);
