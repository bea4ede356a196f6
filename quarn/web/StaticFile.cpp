#include "quarn/web/StaticFile.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LPaths.h"
#include "quarn/log/LLog.h"
#include "quarn/web/HttpParsing.h"
#include "quarn/web/WebRequest.h"

#include <cwchar>

namespace {

constexpr size_t kChunkBytes = 1280;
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

} // namespace

bool ServeStaticFile(LJobContext& job, LConnection& connection, const wchar_t* path,
                     const wchar_t* ifNoneMatch, const wchar_t* ifModifiedSince,
                     const WebRequest* request, StaticFileUse use) {
    FileHandle file(OpenFileForReading(path, kOpenBudgetMs));
    if (file.Get() == INVALID_HANDLE_VALUE)
        return SendText(connection, job, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n",
                        kSendTimeoutMs) == kWaitDone;
    int64_t modified = LastWriteUnixSeconds(file.Get());
    int64_t size = GetFileSize64(file.Get());
    char tag[48];
    MakeEntityTag(modified, size, tag);
    char lastModified[40];
    FormatHttpDate(modified, lastModified);
    if ((ifNoneMatch && *ifNoneMatch && IfNoneMatchMatches(ifNoneMatch, tag)) ||
        (ifModifiedSince && *ifModifiedSince && EqualsNoCaseAscii(ifModifiedSince, lastModified)))
        return SendText(connection, job, "HTTP/1.1 304 Not Modified\r\n\r\n", kSendTimeoutMs) ==
               kWaitDone;

    const MimeType& mime = LookupMimeType(path);
    LByteBuffer disposition;
    if (use == StaticFileUse::Download || !mime.inlineShown)
        AppendDisposition(disposition, path);
    if (use == StaticFileUse::Download)
        disposition.AppendText("X-Content-Type-Options: nosniff\r\n");
    disposition.Terminate();
    const char* cache = mime.cacheable ? "max-age=3600" : "max-age=0";

    int64_t first = 0;
    int64_t last = size - 1;
    const wchar_t* range = request ? request->headers.Get(L"Range", nullptr) : nullptr;
    LByteBuffer head;
    ByteRangeResult ranged =
        range ? ParseByteRange(range, size, &first, &last) : ByteRangeResult::Whole;
    if (ranged != ByteRangeResult::Whole) {
        // Without a length the browser would wait for a body until the connection closes.
        if (ranged == ByteRangeResult::Unsatisfiable)
            return SendText(connection, job,
                            "HTTP/1.1 416 Requested Range Not Satisfiable\r\n"
                            "Content-Length: 0\r\n\r\n",
                            kSendTimeoutMs) == kWaitDone;
        head.AppendFormat("HTTP/1.1 206 Partial Content\r\nContent-Length: %lld\r\n"
                          "Content-Range: bytes %lld-%lld/%lld\r\nContent-Type: %s\r\n%s"
                          "Cache-Control: %s\r\nLast-Modified: %s\r\nETag: %s\r\n\r\n",
                          static_cast<long long>(last - first + 1), static_cast<long long>(first),
                          static_cast<long long>(last), static_cast<long long>(size), mime.type,
                          disposition.Text(), cache, lastModified, tag);
        if (!SetFilePosition(file.Get(), first))
            return false;
    } else {
        first = 0;
        last = size - 1;
        head.AppendFormat("HTTP/1.1 200 OK\r\nContent-Length: %lld\r\nContent-Type: %s\r\n"
                          "Accept-Ranges: bytes\r\n%sCache-Control: %s\r\nLast-Modified: %s\r\n"
                          "ETag: %s\r\n\r\n",
                          static_cast<long long>(size), mime.type, disposition.Text(), cache,
                          lastModified, tag);
    }

    // The header block travels with the first chunk: a small file is then one send, and a
    // header sent alone costs a round trip (measured under Wine with wrk, 1,000-byte file:
    // 1,490 requests per second this way, 360 with the header sent alone).
    int64_t left = last - first + 1;
    char chunk[kChunkBytes];
    bool headerSent = false;
    while (!headerSent || left > 0) {
        size_t want =
            left > static_cast<int64_t>(kChunkBytes) ? kChunkBytes : static_cast<size_t>(left);
        int got = want ? ReadFileBlock(file.Get(), chunk, want) : 0;
        if (got < 0 || (want && got == 0))
            return false;
        ULONGLONG started = GetTickCount64();
        LWaitResult sent;
        if (!headerSent) {
            head.Append(chunk, static_cast<size_t>(got));
            sent = connection.Send(job, head.Data(), head.Length(), kSendTimeoutMs);
            headerSent = true;
        } else {
            sent = connection.Send(job, chunk, static_cast<size_t>(got), kSendTimeoutMs);
        }
        if (sent != kWaitDone) {
            LogPrintf(L"Send %s failed after %d seconds", path,
                      static_cast<int>((GetTickCount64() - started) / 1000));
            return false;
        }
        left -= got;
    }
    return true;
}
