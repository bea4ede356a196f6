#pragma once
// One accepted browser connection: its thread runs the HTTP request loop (request line,
// headers, cookies, session, body, then a page handler, the help redirect or a static file)
// until the connection is to be closed.

#include "quarn/base/LString.h"
#include "quarn/net/LConnection.h"
#include "quarn/threads/LThread.h"

#include <cstdint>

struct WebRequest;

class LWebletConnectionThread : public LPooledThread {
public:
    // Takes the accepted socket. webFolder: the "Web" folder, kept by the web server.
    LWebletConnectionThread(SOCKET socket, uint32_t peerAddress, const wchar_t* webFolder);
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
    bool ReadHeaders(WebRequest& request);
    bool ReadFormBody(WebRequest& request);
    bool ServeHelpRedirect(WebRequest& request);

    LConnection m_connection;
    uint32_t m_peerAddress;
    const wchar_t* m_webFolder;
    LString m_errors;
};
