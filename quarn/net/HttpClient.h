#pragma once
// An HTTP/1.0 client on the plain socket helpers: one connection per request, read until the
// server closes; plain http:// URLs only. When the direct connection fails it tunnels through
// the proxy of the user's Internet settings with CONNECT. Results: 0 done, 1 cancelled, 2 failed.

#include <winsock2.h> // before windows.h

#include "quarn/threads/LJobContext.h"

#include <cstddef>

class LByteBuffer;

// Redirects a download follows before it gives up.
constexpr int kMaxHttpRedirects = 5;

// The raw response (status line, headers, body) as received, at most capacity - 1 bytes kept
// and terminated. A short or cut answer is not a failure: the caller parses what arrived.
LWaitResult HttpGet(LJobContext& job, const char* url, LByteBuffer& response, size_t capacity,
                    DWORD timeout);
// Posts an application/x-www-form-urlencoded body; the answer is not read.
LWaitResult HttpPostForm(LJobContext& job, const char* url, const char* formBody);
// Saves the body of a 2xx answer in the file, following up to kMaxHttpRedirects 3xx answers
// when asked. On failure no file is left behind.
LWaitResult HttpDownloadToFile(LJobContext& job, const char* url, const wchar_t* path,
                               bool followRedirects);

// Direct connection to the host (":port" overrides 80), else through the user's proxy.
LWaitResult ConnectHttp(LJobContext& job, SOCKET& socket, const char* hostText, DWORD timeout);
// Each address of the host in turn until one connects (the first result other than 2).
LWaitResult ConnectToHost(LJobContext& job, SOCKET& socket, const char* hostText, int defaultPort,
                          DWORD timeout);
// The named proxy of the user's Internet settings (the "http=" entry of a per-protocol list);
// false when there is none.
bool QueryProxy(char host[260], int* port);
// CONNECT to the target through the proxy; the target gets ":80" when it names no port.
LWaitResult ConnectThroughProxy(LJobContext& job, SOCKET& socket, const char* targetHost,
                                const char* proxyHost, int proxyPort, DWORD timeout);

LWaitResult HttpSendText(LJobContext& job, SOCKET socket, const char* text, DWORD timeout);
// One line without its CR LF, at most 259 bytes kept.
LWaitResult ReadHttpLine(LJobContext& job, SOCKET socket, char line[260], DWORD timeout);
LWaitResult ReadHttpLineGrowing(LJobContext& job, SOCKET socket, LByteBuffer& line, DWORD timeout);

// Closes a socket when it is open and marks it closed.
void CloseSocket(SOCKET& socket);
