#include "quarn/files/FileRetry.h"

#include "quarn/files/LFileSystem.h"

namespace {

struct OpenRequest {
    const wchar_t* path;
    DWORD access;
    DWORD sharing;
    DWORD disposition;
    HANDLE file;
};

DWORD FirstWaitFor(DWORD budgetMs) {
    return (budgetMs + 127) / 128;
}

HANDLE OpenWithWaits(const wchar_t* path, DWORD access, DWORD sharing, DWORD disposition,
                     DWORD budgetMs) {
    OpenRequest request = {path, access, sharing, disposition, INVALID_HANDLE_VALUE};
    RetryOnSharingViolation(FirstWaitFor(budgetMs), budgetMs, [&request] {
        request.file = FileSystem().Create(request.path, request.access, request.sharing,
                                           request.disposition, FILE_ATTRIBUTE_NORMAL);
        return request.file != INVALID_HANDLE_VALUE;
    });
    return request.file;
}

} // namespace

bool RetryOnSharingViolationFn(DWORD firstWaitMs, DWORD budgetMs, bool (*attempt)(void*),
                               void* context) {
    DWORD wait = firstWaitMs;
    DWORD left = budgetMs;
    for (;;) {
        if (attempt(context))
            return true;
        DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION || wait >= left)
            return false;
        FileSystem().Sleep(wait);
        left -= wait;
        wait *= 2;
    }
}

HANDLE CreateFileRetry(const wchar_t* path, DWORD access, DWORD sharing, DWORD disposition,
                       DWORD budgetMs) {
    return OpenWithWaits(path, access, sharing, disposition, budgetMs);
}

bool DeleteFileRetry(DWORD budgetMs, const wchar_t* path) {
    return RetryOnSharingViolation(FirstWaitFor(budgetMs), budgetMs,
                                   [path] { return FileSystem().Delete(path); });
}

bool CopyFileRetry(DWORD budgetMs, const wchar_t* from, const wchar_t* to) {
    return RetryOnSharingViolation(FirstWaitFor(budgetMs), budgetMs,
                                   [from, to] { return FileSystem().Copy(from, to, false); });
}

bool MoveFileRetry(const wchar_t* from, const wchar_t* to) {
    return RetryOnSharingViolation(kMoveFirstWaitMs, kMoveBudgetMs,
                                   [from, to] { return FileSystem().Move(from, to); });
}

bool ReplaceFileRetry(const wchar_t* from, const wchar_t* to) {
    return RetryOnSharingViolation(kMoveFirstWaitMs, kMoveBudgetMs, [from, to] {
        return MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    });
}

HANDLE OpenFileForReading(const wchar_t* path, DWORD budgetMs) {
    return OpenWithWaits(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, budgetMs);
}

HANDLE CreateFileForWritingRetry(const wchar_t* path, DWORD budgetMs) {
    return OpenWithWaits(path, GENERIC_WRITE, 0, CREATE_ALWAYS, budgetMs);
}

HANDLE CreateFileReadWrite(const wchar_t* path) {
    return FileSystem().Create(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL);
}

HANDLE OpenFileShared(const wchar_t* path) {
    return FileSystem().Create(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

HANDLE OpenFileForAppend(const wchar_t* path) {
    // Append access without write access: on Windows every write goes to the current end of
    // the file.
    HANDLE file = OpenWithWaits(path, GENERIC_READ | FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS, kAppendBudgetMs);
    if (file != INVALID_HANDLE_VALUE)
        FileSystem().Seek(file, 0, FILE_END, nullptr);
    return file;
}

namespace {

// Wine writes at the handle's position even with append access only, so appenders also take
// a lock on one byte far past any data while they move to the end and write.
constexpr DWORD kAppendLockOffsetHigh = 0x7FFFFFFF;

bool LockForAppend(HANDLE file) {
    return RetryOnSharingViolation((kAppendBudgetMs + 127) / 128, kAppendBudgetMs, [file] {
        OVERLAPPED at = {};
        at.OffsetHigh = kAppendLockOffsetHigh;
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            return true;
        if (GetLastError() == ERROR_LOCK_VIOLATION)
            SetLastError(ERROR_SHARING_VIOLATION); // another appender: wait as for an open
        return false;
    });
}

void UnlockAfterAppend(HANDLE file) {
    OVERLAPPED at = {};
    at.OffsetHigh = kAppendLockOffsetHigh;
    UnlockFileEx(file, 0, 1, 0, &at);
}

} // namespace

bool AppendToFile(const wchar_t* path, const void* bytes, size_t length) {
    LFileHandle file(OpenFileForAppend(path));
    if (!file.IsOpen() || !LockForAppend(file.Get()))
        return false;
    DWORD done = 0;
    bool written = FileSystem().Seek(file.Get(), 0, FILE_END, nullptr) &&
                   FileSystem().Write(file.Get(), bytes, static_cast<DWORD>(length), &done) &&
                   done == length;
    UnlockAfterAppend(file.Get());
    return file.Close() && written;
}
