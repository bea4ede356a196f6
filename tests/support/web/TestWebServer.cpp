#include "tests/support/web/TestWebServer.h"

#include "quarn/files/DataRoot.h"
#include "tests/support/net/LoopbackServer.h"
#include "tests/support/web/RawHttpClient.h"

WebPageHandler TestPageTable::FindPage(const wchar_t* name) {
    auto found = pages.find(name);
    return found == pages.end() ? nullptr : found->second;
}

RunningWebServer::RunningWebServer(WebServerOptions options, bool start, int port)
    : m_port(port ? port : FreeLoopbackPort()) {
    SetDataRootFolder(m_folder.Path());
    m_web = m_folder.Join(L"Web");
    CreateDirectoryW(m_web.c_str(), nullptr);
    options.webFolder = m_web.c_str();
    m_server = new TestWebServer(options, m_port);
    if (!start)
        return;
    m_server->Start();
    // A probe request that was answered has been accepted; its connection thread goes
    // before a test counts connections.
    for (int i = 0; i < 100; ++i) {
        RawHttpClient probe;
        if (probe.Connect(m_port) && probe.Send(GetRequest("/", "", "HTTP/1.0")) &&
            probe.Read().status != 0)
            break;
        Sleep(50);
    }
    for (int i = 0; i < 100 && m_server->ConnectionCount() > 0; ++i)
        Sleep(20);
}

RunningWebServer::~RunningWebServer() {
    delete m_server;
    SetDataRootFolder(nullptr);
}

void RunningWebServer::PutFile(const wchar_t* name, const std::string& bytes) {
    WriteFileBytes(m_web + L"\\" + name, bytes);
}
