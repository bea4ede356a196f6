#pragma once
// A web server for tests: switched on, on a free loopback port, serving a private web folder,
// with a page table of the test's own. The data root points at the folder too, so the
// server's log lines stay there.

#include "quarn/web/WebHooks.h"
#include "quarn/web/WebServer.h"
#include "tests/support/TestFolder.h"

#include <map>
#include <string>

class TestWebServer : public WebServer {
public:
    TestWebServer(const WebServerOptions& options, int port) : WebServer(options), m_port(port) {}

    // WebServer\Enabled as the server sees it.
    volatile bool enabled = true;

protected:
    bool IsEnabled() override { return enabled; }
    bool IsPublicEnabled() override { return false; }
    uint16_t ConfiguredPort() override { return static_cast<uint16_t>(m_port); }

private:
    int m_port;
};

// Pages by name; the raw-POST ones read their bodies themselves.
class TestPageTable : public LWebPageTable {
public:
    void RegisterPages() override { ++registrations; }
    WebPageHandler FindPage(const wchar_t* name) override;
    bool IsRawPostPage(const wchar_t* name) override { return rawPost.count(name) != 0; }

    std::map<std::wstring, WebPageHandler> pages;
    std::map<std::wstring, bool> rawPost;
    int registrations = 0;
};

// Starts a TestWebServer and waits until it accepts connections (unless told not to start).
class RunningWebServer {
public:
    explicit RunningWebServer(WebServerOptions options = WebServerOptions(), bool start = true,
                              int port = 0);
    ~RunningWebServer();
    RunningWebServer(const RunningWebServer&) = delete;
    RunningWebServer& operator=(const RunningWebServer&) = delete;

    // Writes a file into the web folder.
    void PutFile(const wchar_t* name, const std::string& bytes);
    int Port() const { return m_port; }
    TestWebServer& Server() { return *m_server; }
    const TestFolder& Folder() const { return m_folder; }

private:
    TestFolder m_folder;
    std::wstring m_web;
    int m_port;
    TestWebServer* m_server;
};
