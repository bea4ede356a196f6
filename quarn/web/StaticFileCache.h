#pragma once
// Small static files of the web folder kept in memory by path. A kept copy is served without
// touching the disk; at most once a second the file's size and last-write time are looked at,
// and the file is read again only when either changed (an edit shows within a second).

#include "quarn/base/LByteBuffer.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct CachedFile {
    LByteBuffer bytes;
    int64_t modifiedUnixSeconds = 0;
    FILETIME written = {};
    int64_t size = 0;
};

class StaticFileCache {
public:
    // Larger files are streamed from the disk every time.
    static constexpr int64_t kMaxFileBytes = 262144;
    static constexpr size_t kMaxTotalBytes = 16 * 1024 * 1024;
    static constexpr ULONGLONG kCheckIntervalMs = 1000;

    StaticFileCache() = default;
    StaticFileCache(const StaticFileCache&) = delete;
    StaticFileCache& operator=(const StaticFileCache&) = delete;

    // The file's contents, or null when it cannot be read or is too large to keep.
    std::shared_ptr<const CachedFile> Get(const wchar_t* path);

private:
    struct Slot {
        std::shared_ptr<const CachedFile> file;
        ULONGLONG checkedAt;
    };
    std::shared_ptr<const CachedFile> Load(const wchar_t* path);

    SRWLOCK m_lock = SRWLOCK_INIT;
    std::map<std::wstring, Slot> m_files;
    size_t m_totalBytes = 0;
};
