#pragma once
// File opens that wait for other processes: the desktop, the service, backup tools and virus
// scanners all touch the same files. On a sharing violation the call sleeps
// (budget + 127) / 128 ms, then twice as long each time, subtracting each sleep from the
// budget, and gives up when the next sleep is not smaller than what is left (a budget of
// 10,000 ms sleeps 79, 158, 316, 632, 1264 and 2528 ms, 4,977 ms in all). Any other error fails
// at once. Everything goes through FileSystem().

#include <windows.h>
#include <cstddef>

constexpr DWORD kRecordBudgetMs = 10000;
constexpr DWORD kMoveBudgetMs = 3000;
constexpr DWORD kMoveFirstWaitMs = 24;
constexpr DWORD kAppendBudgetMs = 500;

// The waiting rule: call attempt until it answers true or fails with another error than a
// sharing violation; answers whether it succeeded. GetLastError holds the last failure.
template <class Attempt> bool RetryOnSharingViolation(DWORD firstWaitMs, DWORD budgetMs,
                                                      Attempt attempt);
bool RetryOnSharingViolationFn(DWORD firstWaitMs, DWORD budgetMs, bool (*attempt)(void*),
                               void* context);

// Opens with normal attributes; INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileRetry(const wchar_t* path, DWORD access, DWORD sharing, DWORD disposition,
                       DWORD budgetMs);
bool DeleteFileRetry(DWORD budgetMs, const wchar_t* path);
// Overwrites an existing target.
bool CopyFileRetry(DWORD budgetMs, const wchar_t* from, const wchar_t* to);
// First sleep 24 ms, budget 3,000 ms.
bool MoveFileRetry(const wchar_t* from, const wchar_t* to);
// The same, replacing an existing target (written through to the disk).
bool ReplaceFileRetry(const wchar_t* from, const wchar_t* to);

// Read access, shared read, existing file only.
HANDLE OpenFileForReading(const wchar_t* path, DWORD budgetMs);
// Write access, no sharing, created or truncated.
HANDLE CreateFileForWritingRetry(const wchar_t* path, DWORD budgetMs);
// Read/write, no sharing, created or truncated, no waiting.
HANDLE CreateFileReadWrite(const wchar_t* path);
// Read access, shared read and write, existing file only, no waiting.
HANDLE OpenFileShared(const wchar_t* path);
// Read/write, shared read and write, opened or created with a 500 ms budget, positioned at the
// end, with FILE_APPEND_DATA so each write lands at the end even while another process
// appends too.
HANDLE OpenFileForAppend(const wchar_t* path);
// One append through OpenFileForAppend; true when all bytes were written.
bool AppendToFile(const wchar_t* path, const void* bytes, size_t length);

template <class Attempt>
bool RetryOnSharingViolation(DWORD firstWaitMs, DWORD budgetMs, Attempt attempt) {
    return RetryOnSharingViolationFn(
        firstWaitMs, budgetMs, [](void* context) { return (*static_cast<Attempt*>(context))(); },
        &attempt);
}
