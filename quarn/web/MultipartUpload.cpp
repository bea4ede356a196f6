#include "quarn/web/MultipartUpload.h"

#include "quarn/web/HttpReceive.h" // winsock2.h before windows.h
#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/LPaths.h"
#include "quarn/web/HttpParsing.h"
#include "quarn/web/UploadProgressTable.h"
#include "quarn/web/WebRequest.h"

#include <cstring>
#include <cwchar>

namespace {

constexpr size_t kWindowBytes = 8192;
constexpr size_t kFlushAbove = 7934;
constexpr size_t kReadBytes = 256;
constexpr DWORD kBoundaryLineTimeoutMs = 60000;
constexpr DWORD kContentTimeoutMs = 10000;
constexpr size_t kPartHeaderLineBytes = 8192;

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

bool EndsWith(const LByteBuffer& window, const char* tail, size_t tailLength) {
    return window.Length() >= tailLength &&
           memcmp(window.Data() + window.Length() - tailLength, tail, tailLength) == 0;
}

class MultipartReader {
public:
    MultipartReader(WebRequest& request, int64_t total, int browserId)
        : m_request(request), m_budget(total), m_total(total), m_browserId(browserId) {}

    bool ReadBody(const char* boundary, UploadedFile** uploads) {
        m_open.AppendText("--");
        m_open.AppendText(boundary);
        m_close.AppendText(m_open.Text());
        m_close.AppendText("--");
        m_partEnd.AppendText("\r\n");
        m_partEnd.AppendText(m_open.Text());
        m_partEnd.AppendText("\r\n");
        m_lastEnd.AppendText("\r\n");
        m_lastEnd.AppendText(m_close.Text());
        if (!SkipPreamble())
            return false;
        UploadedFile** tail = uploads;
        while (*tail)
            tail = &(*tail)->next;
        for (bool last = false; !last;) {
            if (!ReadPart(tail, &last))
                return false;
        }
        // The rest of the closing delimiter's line.
        char rest[kReadBytes];
        size_t got = 0;
        if (m_budget > 0)
            ReceiveUntilDelimiter(*m_request.connection, *m_request.thread, rest, sizeof rest,
                                  "\n", &got, kContentTimeoutMs, &m_budget);
        AddUploadProgress(m_total, m_total, m_browserId);
        return true;
    }

private:
    bool SkipPreamble() {
        LByteBuffer line;
        for (;;) {
            ULONGLONG deadline = GetTickCount64() + kBoundaryLineTimeoutMs;
            if (ReceiveHttpLine(*m_request.connection, *m_request.thread, line,
                                kPartHeaderLineBytes, deadline, &m_budget) != HttpLineResult::Line)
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
            ULONGLONG deadline = GetTickCount64() + kBoundaryLineTimeoutMs;
            if (ReceiveHttpLine(*m_request.connection, *m_request.thread, line,
                                kPartHeaderLineBytes, deadline, &m_budget) != HttpLineResult::Line)
                return false;
            if (line.Length() == 0)
                return true;
            LString text;
            text.AssignUtf8(line.Text());
            wchar_t name[260];
            const wchar_t* value = nullptr;
            if (SplitHeaderLine(text.Text(), name, &value) &&
                _wcsicmp(name, L"Content-Disposition") == 0)
                ParseContentDisposition(value, fieldName, fileName, hasFileName);
        }
        return false;
    }

    bool Flush(PartSink& sink, LByteBuffer& window, size_t n) {
        if (!sink.Write(window.Data(), n))
            return false;
        memmove(window.Data(), window.Data() + n, window.Length() - n);
        window.Truncate(window.Length() - n);
        AddUploadProgress(static_cast<int64_t>(n), m_total, m_browserId);
        return true;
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
        LByteBuffer window;
        window.Reserve(kWindowBytes);
        for (;;) {
            char piece[kReadBytes];
            size_t got = 0;
            if (ReceiveUntilDelimiter(*m_request.connection, *m_request.thread, piece,
                                      sizeof piece, "\n-", &got, kContentTimeoutMs,
                                      &m_budget) != kWaitDone)
                return false; // the sink deletes a partial file
            window.Append(piece, got);
            char end = piece[got - 1];
            if (end == '\n' && EndsWith(window, m_partEnd.Text(), m_partEnd.Length())) {
                if (!Flush(sink, window, window.Length() - m_partEnd.Length()))
                    return false;
                break;
            }
            if (end == '-' && EndsWith(window, m_lastEnd.Text(), m_lastEnd.Length())) {
                if (!Flush(sink, window, window.Length() - m_lastEnd.Length()))
                    return false;
                *last = true;
                break;
            }
            if (window.Length() > kFlushAbove &&
                !Flush(sink, window, window.Length() - m_partEnd.Length()))
                return false;
        }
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

    WebRequest& m_request;
    int64_t m_budget;
    int64_t m_total;
    int m_browserId;
    LByteBuffer m_open;    // "--" boundary
    LByteBuffer m_close;   // "--" boundary "--"
    LByteBuffer m_partEnd; // CR LF "--" boundary CR LF
    LByteBuffer m_lastEnd; // CR LF "--" boundary "--"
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
