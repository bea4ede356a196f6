#include "quarn/web/MultipartUpload.h"

#include "quarn/net/LConnection.h" // winsock2.h before windows.h
#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/LPaths.h"
#include "quarn/web/HttpInput.h"
#include "quarn/web/HttpParsing.h"
#include "quarn/web/UploadProgressTable.h"
#include "quarn/web/WebRequest.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

constexpr size_t kWindowBytes = 8192;
constexpr DWORD kBoundaryLineTimeoutMs = 60000;
constexpr DWORD kContentTimeoutMs = 10000;

// Where a part's bytes go: a temporary file, a text field, or nowhere.
class PartSink {
public:
    ~PartSink() { Abandon(); }

    bool OpenFile(const wchar_t* fileName) {
        wchar_t folder[kPathSize];
        GetTempPathW(kPathSize, folder);
        wchar_t extension[kPathSize];
        SafeExtension(fileName, extension);
        for (int n = 1; n < 100000; ++n) {
            wchar_t name[64];
            FormatStringW(name, 64, L"upl%d_%lu", n, GetCurrentThreadId());
            JoinPath(m_path, folder, name, extension);
            // CREATE_NEW takes the first free name in one step, even when two uploads race.
            m_file = CreateFileW(m_path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
            if (m_file != INVALID_HANDLE_VALUE)
                return true;
            if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS &&
                GetLastError() != ERROR_SHARING_VIOLATION)
                break;
        }
        m_path[0] = 0;
        return false;
    }

    void OpenText() { m_isText = true; }

    bool Write(const void* bytes, size_t n) {
        if (m_file != INVALID_HANDLE_VALUE)
            return WriteFileBytes(m_file, bytes, n);
        if (m_isText)
            m_text.Append(bytes, n);
        return true;
    }

    // Closes a finished file and hands over its path.
    void CloseFile(wchar_t* pathOut) {
        CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
        CopyStringW(m_path, pathOut, kPathSize);
        m_path[0] = 0;
    }

    LByteBuffer& Text() { return m_text; }

    void Abandon() {
        if (m_file != INVALID_HANDLE_VALUE) {
            CloseHandle(m_file);
            m_file = INVALID_HANDLE_VALUE;
        }
        if (m_path[0])
            DeleteFileW(m_path);
        m_path[0] = 0;
    }

private:
    // Only a plain extension of letters and digits is kept: the browser's name must not
    // name a stream (":") or anything but a file in the temporary folder.
    static void SafeExtension(const wchar_t* fileName, wchar_t* out) {
        GetFileExtension(out, fileName);
        size_t n = wcslen(out);
        bool plain = n >= 2 && n <= 16;
        for (size_t i = 1; plain && i < n; ++i)
            plain = iswalnum(out[i]) && out[i] < 128;
        if (!plain)
            out[0] = 0;
    }

    HANDLE m_file = INVALID_HANDLE_VALUE;
    wchar_t m_path[kPathSize] = {};
    bool m_isText = false;
    LByteBuffer m_text;
};

// The body as a stream: receives in blocks of up to 8 KiB into a buffer of its own, never
// past what Content-Length allows, and hands out lines and runs of part content from it. One
// receive per block keeps a large file fast (reading up to each line feed or dash, as small
// reads must to avoid taking bytes of what follows, costs a system call per 256 bytes or less
// of binary data).
class BodyReader {
public:
    BodyReader(WebRequest& request, int64_t budget) : m_request(request), m_budget(budget) {}

    // More bytes into the buffer within the time; false when the body has ended or a read
    // failed.
    bool Fill(DWORD timeout) {
        if (m_start > 0) {
            memmove(m_buffer, m_buffer + m_start, m_end - m_start);
            m_end -= m_start;
            m_start = 0;
        }
        size_t room = sizeof m_buffer - m_end;
        if (room == 0 || m_budget <= 0)
            return false;
        if (static_cast<int64_t>(room) > m_budget)
            room = static_cast<size_t>(m_budget);
        size_t got = 0;
        if (m_request.input->Read(*m_request.thread, m_buffer + m_end, room, &got, timeout) !=
                kWaitDone ||
            got == 0)
            return false;
        m_end += got;
        m_budget -= static_cast<int64_t>(got);
        return true;
    }

    // One line without its CR LF; false when none arrives within the time or it is longer
    // than the buffer.
    bool ReadLine(LByteBuffer& line, DWORD timeout) {
        for (;;) {
            const char* start = m_buffer + m_start;
            const void* lf = memchr(start, '\n', m_end - m_start);
            if (lf) {
                size_t n = static_cast<size_t>(static_cast<const char*>(lf) - start);
                line.Clear();
                line.Append(start, n && start[n - 1] == '\r' ? n - 1 : n);
                line.Terminate();
                m_start += n + 1;
                return true;
            }
            if (!Fill(timeout))
                return false;
        }
    }

    // The rest of the current line, if the body holds one.
    void SkipLine(DWORD timeout) {
        LByteBuffer rest;
        if (m_start < m_end || m_budget > 0)
            ReadLine(rest, timeout);
    }

    const char* Data() const { return m_buffer + m_start; }
    size_t Available() const { return m_end - m_start; }
    void Consume(size_t n) { m_start += n; }

private:
    WebRequest& m_request;
    int64_t m_budget;
    char m_buffer[kWindowBytes];
    size_t m_start = 0;
    size_t m_end = 0;
};

class MultipartReader {
public:
    MultipartReader(WebRequest& request, int64_t total, int browserId)
        : m_body(request, total), m_request(request), m_total(total), m_browserId(browserId) {}

    bool ReadBody(const char* boundary, UploadedFile** uploads) {
        m_open.AppendText("--");
        m_open.AppendText(boundary);
        m_close.AppendText(m_open.Text());
        m_close.AppendText("--");
        m_delimiter.AppendText("\r\n");
        m_delimiter.AppendText(m_open.Text());
        if (!SkipPreamble())
            return false;
        UploadedFile** tail = uploads;
        while (*tail)
            tail = &(*tail)->next;
        for (bool last = false; !last;) {
            if (!ReadPart(tail, &last))
                return false;
        }
        m_body.SkipLine(kContentTimeoutMs);
        AddUploadProgress(m_total, m_total, m_browserId);
        return true;
    }

private:
    bool SkipPreamble() {
        LByteBuffer line;
        for (;;) {
            if (!m_body.ReadLine(line, kBoundaryLineTimeoutMs))
                return false;
            if (strcmp(line.Text(), m_open.Text()) == 0)
                return true;
            if (strcmp(line.Text(), m_close.Text()) == 0)
                return false;
        }
    }

    bool ReadPartHeaders(wchar_t* fieldName, wchar_t* fileName, bool* hasFileName) {
        fieldName[0] = 0;
        fileName[0] = 0;
        *hasFileName = false;
        LByteBuffer line;
        for (int lines = 0; lines <= kHttpMaxHeaderLines; ++lines) {
            if (!m_body.ReadLine(line, kBoundaryLineTimeoutMs))
                return false;
            if (line.Length() == 0)
                return true;
            wchar_t name[260];
            LString value;
            if (SplitHeaderLineUtf8(line.Text(), name, value) &&
                _wcsicmp(name, L"Content-Disposition") == 0)
                ParseContentDisposition(value.Text(), fieldName, fileName, hasFileName);
        }
        return false;
    }

    bool Flush(PartSink& sink, size_t n) {
        if (n == 0)
            return true;
        if (!sink.Write(m_body.Data(), n))
            return false;
        m_body.Consume(n);
        AddUploadProgress(static_cast<int64_t>(n), m_total, m_browserId);
        return true;
    }

    // Moves the part's content into the sink up to its delimiter (CR LF "--" boundary, then
    // CR LF for another part or "--" for the last one).
    bool CopyContent(PartSink& sink, bool* last) {
        const size_t delimiterLength = m_delimiter.Length();
        for (;;) {
            const char* data = m_body.Data();
            size_t available = m_body.Available();
            size_t at = Find(data, available);
            if (at + delimiterLength + 2 <= available) {
                const char* after = data + at + delimiterLength;
                bool next = after[0] == '\r' && after[1] == '\n';
                bool final = after[0] == '-' && after[1] == '-';
                if (next || final) {
                    if (!Flush(sink, at))
                        return false;
                    m_body.Consume(delimiterLength + 2);
                    *last = final;
                    return true;
                }
                // A near-miss of the delimiter is content.
                if (!Flush(sink, at + 1))
                    return false;
                continue;
            }
            // Keep what may be the start of a delimiter until more has arrived.
            size_t keep = available - at;
            if (!Flush(sink, available - keep))
                return false;
            if (!m_body.Fill(kContentTimeoutMs))
                return false;
        }
    }

    // The first place where the delimiter starts, or where a cut-off start of it ends the
    // data; the length when there is neither.
    size_t Find(const char* data, size_t available) const {
        const char* delimiter = m_delimiter.Text();
        size_t length = m_delimiter.Length();
        for (size_t i = 0; i < available; ++i) {
            const void* cr = memchr(data + i, '\r', available - i);
            if (!cr)
                return available;
            i = static_cast<size_t>(static_cast<const char*>(cr) - data);
            size_t n = std::min(length, available - i);
            if (memcmp(data + i, delimiter, n) == 0)
                return i;
        }
        return available;
    }

    bool ReadPart(UploadedFile**& tail, bool* last) {
        wchar_t fieldName[260];
        wchar_t fileName[260];
        bool hasFileName = false;
        if (!ReadPartHeaders(fieldName, fileName, &hasFileName))
            return false;
        PartSink sink;
        if (hasFileName) {
            if (!sink.OpenFile(fileName))
                return false;
        } else if (fieldName[0]) {
            sink.OpenText();
        }
        if (!CopyContent(sink, last))
            return false; // the sink deletes a partial file
        if (hasFileName) {
            auto* file = new UploadedFile{};
            CopyStringW(fieldName, file->fieldName, 260);
            CopyStringW(fileName, file->fileName, 260);
            sink.CloseFile(file->tempPath);
            *tail = file;
            tail = &file->next;
        } else if (fieldName[0]) {
            sink.Text().Terminate();
            LString value;
            value.AssignUtf8(sink.Text().Text(), sink.Text().Length());
            m_request.parameters.Set(fieldName, value.Text());
        }
        return true;
    }

    BodyReader m_body;
    WebRequest& m_request;
    int64_t m_total;
    int m_browserId;
    LByteBuffer m_open;      // "--" boundary
    LByteBuffer m_close;     // "--" boundary "--"
    LByteBuffer m_delimiter; // CR LF "--" boundary
};

} // namespace

bool ReadMultipartUpload(WebRequest& request, UploadedFile** uploads, bool* tooLarge) {
    *tooLarge = false;
    wchar_t boundary[260];
    if (!ParseMultipartBoundary(request.headers.Get(L"Content-Type", L""), boundary))
        return false;
    int64_t total = ParseDecimal64(request.headers.Get(L"Content-Length", L""));
    if (total > kHttpMaxMultipartBody) {
        *tooLarge = true;
        return false;
    }
    int browserId = request.parameters.GetInt(L"uBrowserID", 0);
    AddUploadProgress(0, total, browserId);
    LUtf8Temp boundaryUtf8(boundary);
    MultipartReader reader(request, total, browserId);
    return reader.ReadBody(boundaryUtf8.Text(), uploads);
}

void FreeUploadedFiles(UploadedFile*& uploads) {
    while (uploads) {
        UploadedFile* next = uploads->next;
        if (uploads->tempPath[0])
            DeleteFileW(uploads->tempPath);
        delete uploads;
        uploads = next;
    }
}
