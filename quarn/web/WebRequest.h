#pragma once
// One HTTP request on a connection thread: its parameters, cookies and headers, the page name,
// the session, and the response primitives every page writes with. Built on the connection
// thread's stack, passed by reference, never shared between threads.
//
// What a page writes through the request is collected and goes out in as few sends as
// possible: at Flush (the request loop calls it after the handler) or whenever 256 KiB are
// waiting. A page that writes on the connection itself must Flush first.

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LStringMap.h"
#include "quarn/net/LConnection.h"

#include <cstdint>

class HttpInput;
class LWebSession;
class LWebletConnectionThread;

struct WebRequest {
    WebRequest(LJobContext& job, LConnection& connection, HttpInput& input)
        : thread(&job), connection(&connection), input(&input) {}
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // A narrow text; SendConstant is the same for the page frame's fixed texts. Both answer
    // 2 when an earlier send of this answer failed.
    LWaitResult Send(const char* text);
    LWaitResult SendConstant(const char* text);
    // Formats (with %H and %U) a wide or a narrow (UTF-8) format into the answer as UTF-8.
    // Answers the formatted length; a failed send is not reported (Flush and the next read of
    // the loop fail instead).
    int Printf(const wchar_t* format, ...);
    int PrintfA(const char* format, ...);
    // "302 Found" to the URL (CR and LF removed); the connection may stay open afterwards.
    void Redirect(const wchar_t* url);
    // Sends what was written and not sent yet, within its length + 60,000 ms. False when this
    // or an earlier send of the answer failed.
    bool Flush();

    LJobContext* thread;
    LConnection* connection;
    // The connection's receiving side: bodies are read through it, never from the socket.
    HttpInput* input;
    LStringMap parameters;
    LStringMap cookies;
    LStringMap headers;
    wchar_t pageName[260] = {};
    uint32_t listenerValue = 0;
    // The session store's object for this request, or null.
    LWebSession* session = nullptr;
    bool keepAliveAfterHandler = false;

private:
    // Sends at once when this much is waiting.
    static constexpr size_t kFlushBytes = 262144;
    LWaitResult Written();

    LByteBuffer m_output;
    bool m_sendFailed = false;
};

// Sends a narrow text on a connection within the time: 0 sent, 1 cancelled, 2 failed.
LWaitResult SendText(LConnection& connection, LJobContext& job, const char* text, DWORD timeout);

// The cookies of a "Cookie" header: "a=1; b=x%20y" gives a = "1" and b = "x y"; pairs with an
// empty name are ignored.
void ParseCookieHeader(const wchar_t* header, LStringMap& cookies);
