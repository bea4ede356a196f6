#include "quarn/web/LWebletConnectionThread.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"
#include "quarn/service/CrashContext.h"
#include "quarn/web/FormBody.h"
#include "quarn/web/HttpAnswers.h"
#include "quarn/web/HttpParsing.h"
#include "quarn/web/StaticFile.h"
#include "quarn/web/WebHooks.h"
#include "quarn/web/WebRequest.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <utility>

namespace {

constexpr DWORD kRequestLineTimeoutMs = 30000;
constexpr DWORD kFormBodyExtraMs = 40000;
constexpr int kLeadingEmptyLines = 4;

// Writes the request's session back when the request ends, however it ends.
class SessionScope {
public:
    explicit SessionScope(WebRequest& request) : m_request(request) {}
    ~SessionScope() {
        if (LWebSessionStore* store = WebSessionStore())
            store->SaveAndCloseSession(m_request);
    }
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;

private:
    WebRequest& m_request;
};

int64_t BodyLength(const WebRequest& request) {
    return ParseDecimal64(request.headers.Get(L"Content-Length", L""));
}

} // namespace

LWebletConnectionThread::LWebletConnectionThread(SOCKET socket, uint32_t peerAddress,
                                                 const wchar_t* webFolder,
                                                 StaticFileCache* staticFiles, PeerSlot slot)
    // The crash reporter's breadcrumb of a web connection is the tag "WEBC".
    : LPooledThread("WEBC"), m_connection(socket), m_input(m_connection),
      m_peerAddress(peerAddress), m_webFolder(webFolder), m_staticFiles(staticFiles),
      m_slot(std::move(slot)) {}

LWebletConnectionThread::~LWebletConnectionThread() {
    Stop();
    m_connection.Close();
}

void LWebletConnectionThread::Run() {
    ThreadFunction();
    DrainBeforeClose(m_connection.socket);
    m_connection.Close();
}

void LWebletConnectionThread::ThreadFunction() {
    bool keepAlive = true;
    while (keepAlive && HandleRequest(&keepAlive)) {
    }
}

bool LWebletConnectionThread::ReadHeaders(WebRequest& request) {
    // One deadline for the whole header block: a peer that trickles lines cannot hold the
    // thread longer than one header time-out.
    ULONGLONG deadline = GetTickCount64() + kHttpHeaderDeadlineMs;
    for (int count = 0;; ++count) {
        HttpLineResult result = m_input.ReadLine(*this, m_line, kHttpMaxLineBytes, deadline);
        if (result == HttpLineResult::TooLong ||
            (result == HttpLineResult::Line && count >= kHttpMaxHeaderLines &&
             m_line.Length() > 0)) {
            request.SendConstant(kHttpBadRequest);
            return false;
        }
        if (result != HttpLineResult::Line)
            return false;
        if (m_line.Length() == 0)
            return true;
        wchar_t name[260];
        LString value;
        if (!SplitHeaderLineUtf8(m_line.Text(), name, value))
            continue;
        if (CheckFramingHeader(name, value.Text(), request.headers.Get(name, nullptr)) ==
            FramingVerdict::Refuse) {
            request.SendConstant(kHttpBadRequest);
            return false;
        }
        request.headers.Set(name, value.Text());
    }
}

bool LWebletConnectionThread::ReadFormBody(WebRequest& request) {
    return ReadUrlFormBody(request, kFormBodyExtraMs);
}

bool LWebletConnectionThread::DiscardBody(WebRequest& request) {
    int64_t length = BodyLength(request);
    if (length < 1)
        return true;
    if (length > kHttpMaxFormBody) {
        request.SendConstant(kHttpTooLong);
        return false;
    }
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(length) + kFormBodyExtraMs;
    return m_input.Skip(*this, length, deadline) == kWaitDone;
}

bool LWebletConnectionThread::ServeHelpRedirect(WebRequest& request) {
    LHelpPageAddress* help = HelpPageAddress();
    wchar_t topic[260];
    GetFileBaseName(request.pageName + 5, topic);
    wchar_t url[2085];
    if (!help || !help->BuildHelpPageUrl(topic, url, 2085)) {
        request.SendConstant(kHttpNotFound);
        return true;
    }
    request.Redirect(url);
    return true;
}

bool LWebletConnectionThread::HandleRequest(bool* keepAlive) {
    *keepAlive = false;
    HttpLineResult lineResult = HttpLineResult::Closed;
    // Empty lines before a request are skipped (some clients end a POST body with CR LF).
    for (int i = 0; i < kLeadingEmptyLines; ++i) {
        lineResult = m_input.ReadLine(*this, m_line, kHttpMaxLineBytes,
                                      GetTickCount64() + kRequestLineTimeoutMs);
        if (lineResult != HttpLineResult::Line || m_line.Length() > 0)
            break;
    }
    WebRequest request(*this, m_connection, m_input);
    if (lineResult == HttpLineResult::TooLong)
        request.SendConstant(kHttpBadRequest);
    bool handled = lineResult == HttpLineResult::Line;
    HttpRequestLine line;
    SplitRequestLine(handled ? m_line.Text() : "", line);
    bool isPost = strcmp(line.method, "POST") == 0;
    if (handled && !isPost && strcmp(line.method, "GET") != 0) {
        request.SendConstant(kHttpNotImplemented);
        handled = false;
    }
    if (handled) {
        handled = Dispatch(request, line, keepAlive);
        // "Connection: close" and a client older than HTTP/1.1 end the connection after any
        // answer.
        if (!line.IsVersionAtLeast(1, 1) ||
            HeaderValueContains(request.headers.Get(L"Connection", L""), L"close"))
            *keepAlive = false;
    }
    if (!request.Flush())
        return false;
    return handled;
}

bool LWebletConnectionThread::Dispatch(WebRequest& request, HttpRequestLine& line,
                                       bool* keepAlive) {
    bool isPost = strcmp(line.method, "POST") == 0;
    request.listenerValue = m_peerAddress;
    char* query = strchr(line.target, '?');
    if (query) {
        *query = 0;
        request.parameters.ParseForm(query + 1);
    }
    // A broken escape or an encoded zero byte would be read differently by different
    // decoders: refused before anything else.
    if (!IsWellFormedUrlPath(line.target)) {
        request.SendConstant(kHttpBadRequest);
        return false;
    }
    char decoded[260];
    DecodeUrlPath(line.target, decoded, sizeof decoded);
    wchar_t path[260];
    Utf8ToWide(260, path, decoded);
    if (path[0] != L'/' || wcsstr(path, L"..")) {
        request.SendConstant(kHttpBadPath);
        return false;
    }
    if (!ReadHeaders(request))
        return false;
    uint64_t bodyStart = m_input.Consumed();
    ParseCookieHeader(request.headers.Get(L"Cookie", L""), request.cookies);
    CopyStringW(path + 1, request.pageName, 260);

    LWebPageTable* pages = WebPageTable();
    if (isPost && !(pages && pages->IsRawPostPage(request.pageName)) && !ReadFormBody(request))
        return false;
    if (!isPost && !DiscardBody(request))
        return false;
    if (WebPageHandler handler = pages ? pages->FindPage(request.pageName) : nullptr) {
        // Only pages have sessions: a static file or a help redirect never reads one.
        SessionScope sessionScope(request);
        if (LWebSessionStore* store = WebSessionStore())
            store->LoadSession(request, request.cookies.Get(L"corvane_sess", L""));
        SetCrashContextText(request.pageName);
        request.keepAliveAfterHandler = false;
        handler(request);
        ClearCrashContext();
        // A page that read its own body only in part (or not at all) leaves bytes that must
        // never be taken for the next request.
        bool bodyRead = m_input.Consumed() - bodyStart ==
                        static_cast<uint64_t>(std::max<int64_t>(0, BodyLength(request)));
        *keepAlive = request.keepAliveAfterHandler && bodyRead;
        return true;
    }
    if (wcsncmp(request.pageName, L"help/", 5) == 0) {
        *keepAlive = ServeHelpRedirect(request);
        return true;
    }
    // Only plain names inside the web folder: no streams, devices or other drives.
    if (!IsSafeStaticPath(request.pageName)) {
        request.SendConstant(kHttpBadPath);
        return false;
    }
    wchar_t file[kPathSize];
    JoinPath(file, m_webFolder, request.pageName, L"");
    bool sent =
        ServeStaticFile(*this, m_connection, file, request.headers.Get(L"If-None-Match", L""),
                        request.headers.Get(L"If-Modified-Since", L""), &request, m_staticFiles);
    *keepAlive = sent && !isPost;
    return true;
}
