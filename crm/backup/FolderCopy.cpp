#include "crm/backup/FolderCopy.h"

#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/files/LPaths.h"

#include <cwchar>

const wchar_t kSessionDataFolder[] = L"SessionData";

namespace {

constexpr DWORD kCopyBudgetMs = 1000;

bool IsLink(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// A folder that holds nothing lists only its dot entries; a bare drive root lists nothing and
// says so with "file not found". Any other failure means the folder could not be read.
bool ListingFailed(DWORD error) {
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES;
}

bool MakeFolder(const wchar_t* path) {
    return CreateDirectoryW(path, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

LWaitResult CopyEntries(LJobContext& job, const wchar_t* source, const wchar_t* target,
                        const wchar_t* skipName, int* notCopied) {
    LFileFinder finder;
    bool more = finder.First(source, L"*");
    if (!more && ListingFailed(GetLastError()))
        ++*notCopied;
    for (; more; more = finder.Next()) {
        if (finder.IsDotEntry())
            continue;
        if (job.IsCancelled())
            return kWaitCancelled;
        if (skipName && _wcsicmp(finder.Name(), skipName) == 0)
            continue;
        if (IsLink(finder.Attributes()))
            continue;
        wchar_t from[kPathSize], to[kPathSize];
        JoinFolderName(from, source, finder.Name());
        JoinFolderName(to, target, finder.Name());
        if (!finder.IsFolder()) {
            if (CopyFileRetry(kCopyBudgetMs, from, to))
                SetFileAttributesW(to, FILE_ATTRIBUTE_NORMAL);
            else
                ++*notCopied;
            continue;
        }
        if (!MakeFolder(to)) {
            ++*notCopied;
            continue;
        }
        job.SetStatus(finder.Name(), 1);
        if (CopyEntries(job, from, to, nullptr, notCopied) == kWaitCancelled)
            return kWaitCancelled;
    }
    return kWaitDone;
}

} // namespace

LWaitResult CopyFolderTree(LJobContext& job, const wchar_t* source, const wchar_t* target,
                           const wchar_t* skipName, int* notCopied) {
    *notCopied = 0;
    return CopyEntries(job, source, target, skipName, notCopied);
}

void FolderCopyJob::RunJob() {
    SetStatus(L"Copy folder...", 0);
    MarqueeOn();
    m_result = CopyFolderTree(*this, m_source, m_target, m_skipName, &m_notCopied);
    MarqueeOff();
}
