#include "quarn/web/StaticFile.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LPaths.h"
#include "quarn/log/LLog.h"
#include "quarn/web/HttpAnswers.h"
#include "quarn/web/HttpParsing.h"
#include "quarn/web/StaticFileCache.h"
#include "quarn/web/WebRequest.h"

#include <algorithm>
#include <cwchar>
#include <memory>

namespace {

constexpr size_t kPieceBytes = 65536;
constexpr DWORD kSendTimeoutMs = 20000;
constexpr DWORD kOpenBudgetMs = 1000;

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle() {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

int64_t LastWriteUnixSeconds(HANDLE file) {
    FILETIME written = {};
    if (!GetFileTime(file, nullptr, nullptr, &written))
        return 0;
    ULARGE_INTEGER ticks;
    ticks.LowPart = written.dwLowDateTime;
    ticks.HighPart = written.dwHighDateTime;
    // 100 ns ticks since 1601 to seconds since 1970.
    return static_cast<int64_t>((ticks.QuadPart - 116444736000000000ULL) / 10000000ULL);
}

bool EqualsNoCaseAscii(const wchar_t* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        wchar_t x = *a >= L'A' && *a <= L'Z' ? static_cast<wchar_t>(*a + 32) : *a;
        char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b + 32) : *b;
        if (x != static_cast<unsigned char>(y))
            return false;
    }
    return *a == 0 && *b == 0;
}

// The attachment line for a file the browser should save (RFC 6266). The ASCII fallback goes
// inside quotes, so quotes, backslashes, control and non-ASCII bytes in it (uploaded
// attachments keep the browser's names) become '_' and cannot end the header early;
// filename* carries the whole name as UTF-8.
void AppendDisposition(LByteBuffer& out, const wchar_t* path) {
    wchar_t name[kPathSize];
    GetFileNamePart(name, path);
    LUtf8Temp utf8(name);
    LByteBuffer quoted;
    for (const char* p = utf8.Text(); *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        quoted.AppendByte(c < 0x20 || c >= 0x7f || c == '"' || c == '\\' ? '_' : c);
    }
    quoted.Terminate();
    out.AppendFormat("Content-Disposition: attachment; filename=\"%s\"; filename*=UTF-8''%U\r\n",
                     quoted.Text(), utf8.Text());
}

// The file as the answer needs it: a kept copy, or an open handle.
struct FileSource {
    std::shared_ptr<const CachedFile> copy;
    std::unique_ptr<FileHandle> handle;
    int64_t modified = 0;
    int64_t size = 0;

    bool Open(const wchar_t* path, StaticFileCache* cache) {
        if (cache && (copy = cache->Get(path))) {
            modified = copy->modifiedUnixSeconds;
            size = copy->size;
            return true;
        }
        handle = std::make_unique<FileHandle>(OpenFileForReading(path, kOpenBudgetMs));
        if (handle->Get() == INVALID_HANDLE_VALUE)
            return false;
        modified = LastWriteUnixSeconds(handle->Get());
        size = GetFileSize64(handle->Get());
        return true;
    }

    // The most that goes out in one send: a kept copy whole, a file in pieces.
    size_t PieceBytes() const { return copy ? static_cast<size_t>(size) : kPieceBytes; }

    // n bytes from position (the file reads on from where it is) appended to out; false when
    // the file ends early or fails.
    bool Append(LByteBuffer& out, int64_t position, size_t n) {
        if (copy) {
            out.Append(copy->bytes.Data() + position, n);
            return true;
        }
        if (!piece)
            piece = std::make_unique<char[]>(kPieceBytes);
        int got = ReadFileBlock(handle->Get(), piece.get(), n);
        if (got < 0 || static_cast<size_t>(got) != n)
            return false;
        out.Append(piece.get(), n);
        return true;
    }

    std::unique_ptr<char[]> piece;
};

bool ServeFile(LJobContext& job, LConnection& connection, const wchar_t* path,
               const wchar_t* ifNoneMatch, const wchar_t* ifModifiedSince,
               const WebRequest* request, StaticFileCache* cache, const MimeType& mime) {
    FileSource file;
    if (!file.Open(path, cache))
        return SendText(connection, job, kHttpNotFound, kSendTimeoutMs) == kWaitDone;
    char tag[48];
    MakeEntityTag(file.modified, file.size, tag);
    char lastModified[40];
    FormatHttpDate(file.modified, lastModified);
    if ((ifNoneMatch && *ifNoneMatch && IfNoneMatchMatches(ifNoneMatch, tag)) ||
        (ifModifiedSince && *ifModifiedSince && EqualsNoCaseAscii(ifModifiedSince, lastModified)))
        return SendText(connection, job, kHttpNotModified, kSendTimeoutMs) == kWaitDone;

    LByteBuffer disposition;
    if (!mime.inlineShown)
        AppendDisposition(disposition, path);
    disposition.Terminate();
    const char* cacheControl = mime.cacheable ? "max-age=3600" : "max-age=0";

    int64_t first = 0;
    int64_t last = file.size - 1;
    const wchar_t* range = request ? request->headers.Get(L"Range", nullptr) : nullptr;
    ByteRangeResult ranged =
        range ? ParseByteRange(range, file.size, &first, &last) : ByteRangeResult::Whole;
    LByteBuffer answer;
    if (ranged == ByteRangeResult::Unsatisfiable)
        return SendText(connection, job, kHttpRangeNotSatisfiable, kSendTimeoutMs) == kWaitDone;
    if (ranged == ByteRangeResult::Partial) {
        answer.AppendFormat(
            "HTTP/1.1 206 Partial Content\r\nContent-Length: %lld\r\n"
            "Content-Range: bytes %lld-%lld/%lld\r\nContent-Type: %s\r\n%s"
            "Cache-Control: %s\r\nLast-Modified: %s\r\nETag: %s\r\n" HTTP_NOSNIFF_LINE "\r\n",
            static_cast<long long>(last - first + 1), static_cast<long long>(first),
            static_cast<long long>(last), static_cast<long long>(file.size), mime.type,
            disposition.Text(), cacheControl, lastModified, tag);
        if (file.handle && !SetFilePosition(file.handle->Get(), first))
            return false;
    } else {
        first = 0;
        last = file.size - 1;
        answer.AppendFormat("HTTP/1.1 200 OK\r\nContent-Length: %lld\r\nContent-Type: %s\r\n"
                            "Accept-Ranges: bytes\r\n%sCache-Control: %s\r\nLast-Modified: %s\r\n"
                            "ETag: %s\r\n" HTTP_NOSNIFF_LINE "\r\n",
                            static_cast<long long>(file.size), mime.type, disposition.Text(),
                            cacheControl, lastModified, tag);
    }

    // The header block travels with the body, or with its first piece: a header sent alone
    // costs a round trip, and so does each small piece.
    int64_t position = first;
    int64_t left = last - first + 1;
    do {
        size_t piece =
            static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(file.PieceBytes())));
        if (piece > 0 && !file.Append(answer, position, piece))
            return false;
        ULONGLONG started = GetTickCount64();
        if (connection.Send(job, answer.Data(), answer.Length(), kSendTimeoutMs) != kWaitDone) {
            LogPrintf(L"Send %s failed after %d seconds", path,
                      static_cast<int>((GetTickCount64() - started) / 1000));
            return false;
        }
        answer.Clear();
        position += static_cast<int64_t>(piece);
        left -= static_cast<int64_t>(piece);
    } while (left > 0);
    return true;
}

} // namespace

bool ServeStaticFile(LJobContext& job, LConnection& connection, const wchar_t* path,
                     const wchar_t* ifNoneMatch, const wchar_t* ifModifiedSince,
                     const WebRequest* request, StaticFileCache* cache) {
    return ServeFile(job, connection, path, ifNoneMatch, ifModifiedSince, request, cache,
                     LookupMimeType(path));
}

bool ServeDownload(WebRequest& request, const wchar_t* path) {
    static const MimeType kDownload = {"application/octet-stream", false, false};
    if (!request.Flush())
        return false;
    return ServeFile(*request.thread, *request.connection, path, L"", L"", &request, nullptr,
                     kDownload);
}
