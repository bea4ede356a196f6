#pragma once
// One HTTP request on a connection thread: its parameters, cookies and headers, the page name,
// the session, and the response primitives every page writes with. Built on the connection
// thread's stack, passed by reference, never shared between threads.

#include "quarn/base/LStringMap.h"
#include "quarn/net/LConnection.h"

#include <cstdint>

class LWebSession;
class LWebletConnectionThread;

struct WebRequest {
    WebRequest(LJobContext& job, LConnection& connection) : thread(&job), connection(&connection) {}
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // A narrow text within 600,000 ms; SendConstant (the page frame's fixed texts) 20,000 ms.
    LWaitResult Send(const char* text);
    LWaitResult SendConstant(const char* text);
    // Formats (with %H and %U) into UTF-8 and sends within the length + 60,000 ms (wide
    // format) or + 20,000 ms (narrow UTF-8 format). Answers the formatted length; a failed send
    // is not reported (the next read of the loop fails instead).
    int Printf(const wchar_t* format, ...);
    int PrintfA(const char* format, ...);
    // "302 Found" to the URL (CR and LF removed); the connection stays open afterwards.
    void Redirect(const wchar_t* url);

    LJobContext* thread;
    LConnection* connection;
    LStringMap parameters;
    LStringMap cookies;
    LStringMap headers;
    wchar_t pageName[260] = {};
    uint32_t listenerValue = 0;
    // The session store's object for this request, or null.
    LWebSession* session = nullptr;
    bool keepAliveAfterHandler = false;
};

// Sends a narrow text on a connection within the time: 0 sent, 1 cancelled, 2 failed.
LWaitResult SendText(LConnection& connection, LJobContext& job, const char* text, DWORD timeout);

// The cookies of a "Cookie" header: "a=1; b=x%20y" gives a = "1" and b = "x y"; pairs with an
// empty name are ignored.
void ParseCookieHeader(const wchar_t* header, LStringMap& cookies);
