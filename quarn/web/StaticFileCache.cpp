#include "quarn/web/StaticFileCache.h"

#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"

namespace {

constexpr DWORD kOpenBudgetMs = 1000;

int64_t ToUnixSeconds(const FILETIME& time) {
    ULARGE_INTEGER ticks;
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    // 100 ns ticks since 1601 to seconds since 1970.
    return static_cast<int64_t>((ticks.QuadPart - 116444736000000000ULL) / 10000000ULL);
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

class ReadHandle {
public:
    explicit ReadHandle(HANDLE handle) : m_handle(handle) {}
    ~ReadHandle() {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

} // namespace

std::shared_ptr<const CachedFile> StaticFileCache::Load(const wchar_t* path) {
    ReadHandle file(OpenFileForReading(path, kOpenBudgetMs));
    if (file.Get() == INVALID_HANDLE_VALUE)
        return nullptr;
    auto loaded = std::make_shared<CachedFile>();
    if (!GetFileTime(file.Get(), nullptr, nullptr, &loaded->written))
        return nullptr;
    loaded->size = GetFileSize64(file.Get());
    if (loaded->size < 0 || loaded->size > kMaxFileBytes)
        return nullptr;
    if (!ReadWholeFile(file.Get(), loaded->bytes) ||
        static_cast<int64_t>(loaded->bytes.Length()) != loaded->size)
        return nullptr;
    loaded->modifiedUnixSeconds = ToUnixSeconds(loaded->written);
    return loaded;
}

std::shared_ptr<const CachedFile> StaticFileCache::Get(const wchar_t* path) {
    ULONGLONG now = GetTickCount64();
    std::shared_ptr<const CachedFile> kept;
    AcquireSRWLockShared(&m_lock);
    auto found = m_files.find(path);
    if (found != m_files.end()) {
        kept = found->second.file;
        if (now - found->second.checkedAt < kCheckIntervalMs) {
            ReleaseSRWLockShared(&m_lock);
            return kept;
        }
    }
    ReleaseSRWLockShared(&m_lock);

    WIN32_FILE_ATTRIBUTE_DATA data;
    bool exists = GetFileAttributesExW(path, GetFileExInfoStandard, &data) &&
                  !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    int64_t size =
        exists ? (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow : -1;
    bool unchanged =
        kept && exists && size == kept->size && SameTime(data.ftLastWriteTime, kept->written);
    std::shared_ptr<const CachedFile> current =
        unchanged ? kept : (exists && size <= kMaxFileBytes ? Load(path) : nullptr);

    AcquireSRWLockExclusive(&m_lock);
    found = m_files.find(path);
    if (found != m_files.end()) {
        m_totalBytes -= static_cast<size_t>(found->second.file->size);
        m_files.erase(found);
    }
    if (current && m_totalBytes + static_cast<size_t>(current->size) <= kMaxTotalBytes) {
        m_files[path] = Slot{current, now};
        m_totalBytes += static_cast<size_t>(current->size);
    }
    ReleaseSRWLockExclusive(&m_lock);
    return current;
}
