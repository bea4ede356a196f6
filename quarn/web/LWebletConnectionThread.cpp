#include "quarn/web/LWebletConnectionThread.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"
#include "quarn/service/CrashContext.h"
#include "quarn/web/FormBody.h"
#include "quarn/web/HttpParsing.h"
#include "quarn/web/HttpReceive.h"
#include "quarn/web/StaticFile.h"
#include "quarn/web/WebHooks.h"
#include "quarn/web/WebRequest.h"

#include <cstring>
#include <cwchar>

namespace {

constexpr DWORD kRequestLineTimeoutMs = 30000;
constexpr DWORD kAnswerTimeoutMs = 20000;
constexpr DWORD kFormBodyExtraMs = 40000;
constexpr int kLeadingEmptyLines = 4;

const char kNotImplemented[] = "HTTP/1.1 501 Not Implemented\r\nConnection: close\r\n\r\n";
const char kBadPath[] = "HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\n";
const char kBadRequest[] = "HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n";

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

} // namespace

LWebletConnectionThread::LWebletConnectionThread(SOCKET socket, uint32_t peerAddress,
                                                 const wchar_t* webFolder)
    // The crash reporter's breadcrumb of a web connection is the tag "WEBC".
    : LPooledThread("WEBC"), m_connection(socket), m_peerAddress(peerAddress),
      m_webFolder(webFolder) {}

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
    LByteBuffer line;
    for (int count = 0;; ++count) {
        HttpLineResult result =
            ReceiveHttpLine(m_connection, *this, line, kHttpMaxLineBytes, deadline);
        if (result == HttpLineResult::TooLong ||
            (result == HttpLineResult::Line && count >= kHttpMaxHeaderLines && line.Length() > 0)) {
            SendText(m_connection, *this, kBadRequest, kAnswerTimeoutMs);
            return false;
        }
        if (result != HttpLineResult::Line)
            return false;
        if (line.Length() == 0)
            return true;
        wchar_t name[260];
        LString value;
        if (SplitHeaderLineUtf8(line.Text(), name, value))
            request.headers.Set(name, value.Text());
    }
}

bool LWebletConnectionThread::ReadFormBody(WebRequest& request) {
    return ReadUrlFormBody(request, kFormBodyExtraMs);
}

bool LWebletConnectionThread::ServeHelpRedirect(WebRequest& request) {
    LHelpPageAddress* help = HelpPageAddress();
    wchar_t topic[260];
    GetFileBaseName(request.pageName + 5, topic);
    wchar_t url[2085];
    if (!help || !help->BuildHelpPageUrl(topic, url, 2085)) {
        SendText(m_connection, *this, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n",
                 kAnswerTimeoutMs);
        return true;
    }
    request.Redirect(url);
    return true;
}

bool LWebletConnectionThread::HandleRequest(bool* keepAlive) {
    *keepAlive = false;
    LByteBuffer lineBuffer;
    HttpLineResult lineResult = HttpLineResult::Closed;
    // Empty lines before a request are skipped (some clients end a POST body with CR LF).
    for (int i = 0; i < kLeadingEmptyLines; ++i) {
        lineResult = ReceiveHttpLine(m_connection, *this, lineBuffer, kHttpMaxLineBytes,
                                     GetTickCount64() + kRequestLineTimeoutMs);
        if (lineResult != HttpLineResult::Line || lineBuffer.Length() > 0)
            break;
    }
    if (lineResult == HttpLineResult::TooLong)
        SendText(m_connection, *this, kBadRequest, kAnswerTimeoutMs);
    if (lineResult != HttpLineResult::Line)
        return false;
    HttpRequestLine line;
    SplitRequestLine(lineBuffer.Text(), line);
    bool isGet = strcmp(line.method, "GET") == 0;
    bool isPost = strcmp(line.method, "POST") == 0;
    if (!isGet && !isPost) {
        SendText(m_connection, *this, kNotImplemented, kAnswerTimeoutMs);
        return false;
    }

    WebRequest request(*this, m_connection);
    request.listenerValue = m_peerAddress;
    char* query = strchr(line.target, '?');
    if (query) {
        *query = 0;
        request.parameters.ParseForm(query + 1);
    }
    char decoded[260];
    DecodeUrlPath(line.target, decoded, sizeof decoded);
    wchar_t path[260];
    Utf8ToWide(260, path, decoded);
    if (path[0] != L'/' || wcsstr(path, L"..")) {
        SendText(m_connection, *this, kBadPath, kAnswerTimeoutMs);
        return false;
    }
    if (!ReadHeaders(request))
        return false;
    bool staticKeepAlive = isGet && line.IsVersionAtLeast(1, 1) &&
                           !HeaderValueContains(request.headers.Get(L"Connection", L""), L"close");
    ParseCookieHeader(request.headers.Get(L"Cookie", L""), request.cookies);
    SessionScope sessionScope(request);
    if (LWebSessionStore* store = WebSessionStore())
        store->LoadSession(request, request.cookies.Get(L"corvane_sess", L""));
    CopyStringW(path + 1, request.pageName, 260);

    LWebPageTable* pages = WebPageTable();
    if (isPost && !(pages && pages->IsRawPostPage(request.pageName)) && !ReadFormBody(request))
        return false;
    if (WebPageHandler handler = pages ? pages->FindPage(request.pageName) : nullptr) {
        SetCrashContextText(request.pageName);
        request.keepAliveAfterHandler = false;
        handler(request);
        ClearCrashContext();
        *keepAlive = request.keepAliveAfterHandler;
        return true;
    }
    if (wcsncmp(request.pageName, L"help/", 5) == 0) {
        *keepAlive = ServeHelpRedirect(request);
        return true;
    }
    // Only plain names inside the web folder: no streams, devices or other drives.
    if (!IsSafeStaticPath(request.pageName)) {
        SendText(m_connection, *this, kBadPath, kAnswerTimeoutMs);
        return false;
    }
    wchar_t file[kPathSize];
    JoinPath(file, m_webFolder, request.pageName, L"");
    bool sent =
        ServeStaticFile(*this, m_connection, file, request.headers.Get(L"If-None-Match", L""),
                        request.headers.Get(L"If-Modified-Since", L""), &request);
    *keepAlive = sent && staticKeepAlive;
    return true;
}
