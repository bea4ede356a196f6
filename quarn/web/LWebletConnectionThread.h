#pragma once
// One accepted browser connection: its thread runs the HTTP request loop (request line,
// headers, cookies, session, body, then a page handler, the help redirect or a static file)
// until the connection is to be closed.

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/net/LConnection.h"
#include "quarn/threads/LThread.h"
#include "quarn/web/HttpInput.h"
#include "quarn/web/PeerSlots.h"

#include <cstdint>

class StaticFileCache;
struct HttpRequestLine;
struct WebRequest;

class LWebletConnectionThread : public LPooledThread {
public:
    // Takes the accepted socket and the peer's connection slot (given back when the thread
    // ends). webFolder: the "Web" folder; staticFiles: its files kept in memory, or null; both
    // kept by the web server.
    LWebletConnectionThread(SOCKET socket, uint32_t peerAddress, const wchar_t* webFolder,
                            StaticFileCache* staticFiles = nullptr, PeerSlot slot = PeerSlot());
    ~LWebletConnectionThread() override;

    // Collects error texts of the pages (the job context's error slot).
    void ShowError(const wchar_t* text) override { m_errors.Append(text); }
    const wchar_t* Errors() const { return m_errors.Text(); }

protected:
    void Run() override;

private:
    // The request loop; returns when the connection is to be closed.
    void ThreadFunction();
    // One request: false ends the connection.
    bool HandleRequest(bool* keepAlive);
    // The request after its line and headers: false ends the connection.
    bool Dispatch(WebRequest& request, HttpRequestLine& line, bool* keepAlive);
    bool ReadHeaders(WebRequest& request);
    bool ReadFormBody(WebRequest& request);
    // A body nobody reads (a GET's) is read and dropped, so it is never taken for the next
    // request.
    bool DiscardBody(WebRequest& request);
    bool ServeHelpRedirect(WebRequest& request);

    LConnection m_connection;
    HttpInput m_input;
    uint32_t m_peerAddress;
    const wchar_t* m_webFolder;
    StaticFileCache* m_staticFiles;
    PeerSlot m_slot;
    LString m_errors;
    LByteBuffer m_line;
};
