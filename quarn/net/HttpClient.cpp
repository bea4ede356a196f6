#include "quarn/net/HttpClient.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/files/LPaths.h"
#include "quarn/net/HttpMessageText.h"
#include "quarn/net/HttpUrl.h"
#include "quarn/net/NetAddress.h"
#include "quarn/net/PlainSocket.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr DWORD kGetSendExtra = 15025;
constexpr DWORD kPostTimeout = 17085;
constexpr DWORD kDownloadConnectTimeout = 22000;
constexpr DWORD kDownloadSendTimeout = 17048;
constexpr DWORD kStatusLineTimeout = 180000;
constexpr DWORD kHeaderLineTimeout = 10000;
constexpr DWORD kBodyTimeout = 20000;
constexpr DWORD kProxySendTimeout = 15260;
constexpr DWORD kProxyStatusTimeout = 15000;
constexpr size_t kBodyPiece = 1028;
constexpr DWORD kCreateFileBudget = 200;

// A Content-Length value: decimal digits (then only blanks), at most 32 bits.
bool ParseContentLength(const char* text, uint32_t* length) {
    if (*text < '0' || *text > '9')
        return false;
    uint64_t n = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        n = n * 10 + uint64_t(*text - '0');
        if (n > 0xFFFFFFFFu)
            return false;
    }
    while (*text == ' ' || *text == '\t')
        ++text;
    *length = uint32_t(n);
    return *text == 0;
}

// A new empty file beside the target, opened for writing; its path in partial.
HANDLE CreatePartialFile(const wchar_t* target, wchar_t partial[kPathSize]) {
    wchar_t folder[kPathSize];
    GetDirectoryPart(folder, target);
    if (!GetTempFileNameW(folder[0] ? folder : L".", L"dl", 0, partial))
        return INVALID_HANDLE_VALUE;
    HANDLE file = CreateFileForWritingRetry(partial, kCreateFileBudget);
    if (file == INVALID_HANDLE_VALUE)
        DeleteFileW(partial);
    return file;
}

bool ReplaceWithPartialFile(const wchar_t* partial, const wchar_t* target) {
    return RetryOnSharingViolation((kCreateFileBudget + 127) / 128, kCreateFileBudget, [&] {
        return MoveFileExW(partial, target, MOVEFILE_REPLACE_EXISTING) != FALSE;
    });
}

// The body of a download after its headers. Known length: the peer closing early or the time
// running out fails. Unknown length: the peer closing ends it, the time running out fails.
LWaitResult ReceiveBody(LJobContext& job, SOCKET socket, HANDLE file, bool lengthKnown,
                        uint32_t length) {
    uint32_t remaining = lengthKnown ? length : 0xFFFFFFFFu;
    if (remaining == 0)
        return kWaitDone;
    double step = double(kBodyPiece) / double(remaining);
    double progress = 0;
    char piece[kBodyPiece];
    while (remaining > 0) {
        if (job.IsCancelled())
            return kWaitCancelled;
        LWaitResult wait = WaitSocketReadable(job, socket, kBodyTimeout);
        if (wait != kWaitDone)
            return wait;
        int got = recv(socket, piece, int(std::min<uint32_t>(remaining, kBodyPiece)), 0);
        if (got <= 0)
            return lengthKnown ? kWaitFailed : kWaitDone;
        if (!WriteFileBytes(file, piece, size_t(got)))
            return kWaitFailed;
        remaining -= uint32_t(got);
        progress += step;
        job.SetProgress(std::min(progress, 1.0));
    }
    return kWaitDone;
}

// Reads header lines up to the empty one; gives the first value of the wanted header (its
// name in any case: "Content-Length", "Location").
LWaitResult ReadHeaders(LJobContext& job, SOCKET socket, const char* wanted, char value[260],
                        bool* found) {
    *found = false;
    for (;;) {
        char line[260];
        LWaitResult result = ReadHttpLine(job, socket, line, kHeaderLineTimeout);
        if (result != kWaitDone)
            return result;
        if (!line[0])
            return kWaitDone;
        LHttpHeaderField field;
        if (!*found && SplitHttpHeaderField(line, strlen(line), field) && field.NameIs(wanted)) {
            memcpy(value, field.value, field.valueLength);
            value[field.valueLength] = 0;
            *found = true;
        }
    }
}

// Connects to the URL's host and sends "GET <path>"; the socket stays open on success.
LWaitResult SendGet(LJobContext& job, const char* url, DWORD connectTimeout, DWORD sendTimeout,
                    SOCKET& socket) {
    char host[260];
    char path[1024];
    SplitHttpUrl(url, host, path, sizeof(path));
    LWaitResult result = ConnectHttp(job, socket, host, connectTimeout);
    if (result != kWaitDone)
        return result;
    char request[1400];
    snprintf(request, sizeof(request), "GET %s HTTP/1.0\r\nHost: %s\r\n\r\n", path[0] ? path : "/",
             host);
    result = HttpSendText(job, socket, request, sendTimeout);
    if (result != kWaitDone)
        CloseSocket(socket);
    return result;
}

LWaitResult Download(LJobContext& job, const char* url, const wchar_t* path, bool follow,
                     int redirectsLeft) {
    SOCKET socket = INVALID_SOCKET;
    LWaitResult result = SendGet(job, url, kDownloadConnectTimeout, kDownloadSendTimeout, socket);
    if (result != kWaitDone)
        return result;
    char status[260];
    result = ReadHttpLine(job, socket, status, kStatusLineTimeout);
    if (result != kWaitDone) {
        CloseSocket(socket);
        return result;
    }
    int code = ParseHttpStatus(status);
    if (code >= 300 && code <= 399 && follow) {
        char location[260];
        bool found = false;
        result = ReadHeaders(job, socket, "Location", location, &found);
        CloseSocket(socket);
        if (result == kWaitCancelled)
            return result;
        LByteBuffer next;
        if (result != kWaitDone || !found || redirectsLeft == 0 ||
            !ResolveRedirectUrl(location, next, url))
            return kWaitFailed;
        return Download(job, next.Text(), path, follow, redirectsLeft - 1);
    }
    if (code < 200 || code > 299) {
        CloseSocket(socket);
        return kWaitFailed;
    }
    char lengthText[260];
    bool lengthKnown = false;
    result = ReadHeaders(job, socket, "Content-Length", lengthText, &lengthKnown);
    uint32_t length = 0;
    if (result == kWaitDone && lengthKnown && !ParseContentLength(lengthText, &length))
        result = kWaitFailed;
    wchar_t partial[kPathSize];
    LFileHandle file;
    if (result == kWaitDone) {
        file.Reset(CreatePartialFile(path, partial));
        if (!file.IsOpen())
            result = kWaitFailed;
    }
    if (result == kWaitDone)
        result = ReceiveBody(job, socket, file.Get(), lengthKnown, length);
    CloseSocket(socket);
    if (!file.IsOpen())
        return result;
    if (!file.Close() && result == kWaitDone)
        result = kWaitFailed;
    // The file in place is replaced only by a whole body; a failed download leaves it as it was.
    if (result == kWaitDone && !ReplaceWithPartialFile(partial, path))
        result = kWaitFailed;
    if (result != kWaitDone)
        DeleteFileW(partial);
    return result;
}

} // namespace

void CloseSocket(SOCKET& socket) {
    if (socket != INVALID_SOCKET) {
        closesocket(socket);
        socket = INVALID_SOCKET;
    }
}

LWaitResult HttpSendText(LJobContext& job, SOCKET socket, const char* text, DWORD timeout) {
    return SendAllPlain(job, socket, text, strlen(text), timeout);
}

LWaitResult ReadHttpLineGrowing(LJobContext& job, SOCKET socket, LByteBuffer& line, DWORD timeout) {
    line.Clear();
    for (;;) {
        char piece[kPlainLinePiece];
        size_t n = 0;
        LWaitResult result = ReceivePlainLine(job, socket, piece, &n, timeout);
        if (result == kWaitFailed && !line.IsEmpty())
            break; // the connection closed after part of a line
        if (result != kWaitDone) {
            line.Terminate();
            return result;
        }
        line.Append(piece, n);
        if (n > 0 && piece[n - 1] == '\n')
            break;
    }
    size_t n = line.Length();
    if (n > 0 && line.Data()[n - 1] == '\n') {
        --n;
        if (n > 0 && line.Data()[n - 1] == '\r')
            --n;
    }
    line.Truncate(n);
    line.Terminate();
    return kWaitDone;
}

LWaitResult ReadHttpLine(LJobContext& job, SOCKET socket, char line[260], DWORD timeout) {
    LByteBuffer grown;
    LWaitResult result = ReadHttpLineGrowing(job, socket, grown, timeout);
    size_t keep = std::min<size_t>(grown.Length(), 259);
    memcpy(line, grown.Text(), keep);
    line[keep] = 0;
    return result;
}

LWaitResult ConnectToHost(LJobContext& job, SOCKET& socket, const char* hostText, int defaultPort,
                          DWORD timeout) {
    AddressList list;
    ResolveHostList(hostText, list, defaultPort);
    for (uint32_t i = 0; i < list.count; ++i) {
        uint32_t address;
        memcpy(&address, list.addresses[i], 4);
        LWaitResult result =
            ConnectPlainSocket(job, timeout, MakeIPv4SocketAddress(address, list.port), socket);
        if (result != kWaitFailed)
            return result;
    }
    return kWaitFailed;
}

bool QueryProxy(char host[260], int* port) {
    host[0] = 0;
    *port = 0;
    DWORD size = 0;
    InternetQueryOptionA(nullptr, INTERNET_OPTION_PROXY, nullptr, &size);
    if (size < sizeof(INTERNET_PROXY_INFO))
        return false;
    std::unique_ptr<uint8_t[]> block(new uint8_t[size]);
    auto* info = reinterpret_cast<INTERNET_PROXY_INFO*>(block.get());
    if (!InternetQueryOptionA(nullptr, INTERNET_OPTION_PROXY, info, &size))
        return false;
    const char* list = reinterpret_cast<const char*>(info->lpszProxy);
    if (info->dwAccessType != INTERNET_OPEN_TYPE_PROXY || !list || !*list)
        return false;
    if (strchr(list, '=')) {
        const char* entry = strstr(list, "http=");
        list = entry ? entry + 5 : list + strlen(list);
    }
    ReadNarrowTokenUntil(list, ": ;", host);
    if (*list == ':')
        *port = atoi(list + 1);
    return host[0] != 0;
}

LWaitResult ConnectThroughProxy(LJobContext& job, SOCKET& socket, const char* targetHost,
                                const char* proxyHost, int proxyPort, DWORD timeout) {
    LWaitResult result = ConnectToHost(job, socket, proxyHost, proxyPort, timeout);
    if (result != kWaitDone)
        return result;
    char request[400];
    snprintf(request, sizeof(request),
             strchr(targetHost, ':') ? "CONNECT %s HTTP/1.0\r\n\r\n"
                                     : "CONNECT %s:80 HTTP/1.0\r\n\r\n",
             targetHost);
    result = HttpSendText(job, socket, request, kProxySendTimeout);
    LByteBuffer status;
    if (result == kWaitDone)
        result = ReadHttpLineGrowing(job, socket, status, kProxyStatusTimeout);
    if (result == kWaitDone) {
        int code = ParseHttpStatus(status.Text());
        if (code < 200 || code > 299)
            result = kWaitFailed;
    }
    while (result == kWaitDone) {
        char line[260];
        result = ReadHttpLine(job, socket, line, kHeaderLineTimeout);
        if (result == kWaitDone && !line[0])
            return kWaitDone;
    }
    CloseSocket(socket);
    return result;
}

LWaitResult ConnectHttp(LJobContext& job, SOCKET& socket, const char* hostText, DWORD timeout) {
    LWaitResult result = ConnectToHost(job, socket, hostText, 80, timeout);
    if (result != kWaitFailed)
        return result;
    char proxy[260];
    int port = 0;
    if (!QueryProxy(proxy, &port))
        return kWaitFailed;
    return ConnectThroughProxy(job, socket, hostText, proxy, port, timeout);
}

LWaitResult HttpGet(LJobContext& job, const char* url, LByteBuffer& response, size_t capacity,
                    DWORD timeout) {
    response.Clear();
    response.Terminate();
    SOCKET socket = INVALID_SOCKET;
    LWaitResult result = SendGet(job, url, timeout, timeout + kGetSendExtra, socket);
    if (result != kWaitDone)
        return result;
    if (capacity > 1) {
        std::unique_ptr<char[]> bytes(new char[capacity - 1]);
        size_t count = 0;
        result = ReceiveUntilClosed(job, socket, bytes.get(), capacity - 1, &count, timeout);
        response.Append(bytes.get(), count);
        response.Terminate();
    }
    CloseSocket(socket);
    return result;
}

LWaitResult HttpPostForm(LJobContext& job, const char* url, const char* formBody) {
    char host[260];
    char path[260];
    SplitHttpUrl(url, host, path, sizeof(path));
    SOCKET socket = INVALID_SOCKET;
    LWaitResult result = ConnectHttp(job, socket, host, kPostTimeout);
    if (result != kWaitDone)
        return result;
    char head[800];
    snprintf(head, sizeof(head),
             "POST %s HTTP/1.0\r\nHost: %s\r\nContent-Type: application/x-www-form-urlencoded\r\n"
             "Content-Length: %d\r\n\r\n",
             path[0] ? path : "/", host, int(strlen(formBody)));
    result = HttpSendText(job, socket, head, kPostTimeout);
    if (result == kWaitDone)
        result = HttpSendText(job, socket, formBody, kPostTimeout);
    CloseSocket(socket);
    return result;
}

LWaitResult HttpDownloadToFile(LJobContext& job, const char* url, const wchar_t* path,
                               bool followRedirects) {
    return Download(job, url, path, followRedirects, kMaxHttpRedirects);
}
