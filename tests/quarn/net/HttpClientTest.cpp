#include "quarn/base/LByteBuffer.h"
#include "quarn/net/HttpClient.h"
#include "quarn/net/LConnection.h"
#include "tests/support/TestFolder.h"
#include "tests/support/net/HttpTestServer.h"
#include "tests/support/net/RecordingJob.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::wstring TempFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

} // namespace

TEST(HttpClient, DownloadFollowsA301ToAnAbsolutePath) {
    HttpTestServer server;
    server.SetResponse("/old.txt", "HTTP/1.0 301 Moved\r\nlocation: /new.txt\r\n\r\n");
    server.SetResponse("/new.txt", "HTTP/1.0 200 OK\r\ncontent-length: 5\r\n\r\nfresh");
    std::wstring path = TempFile(L"corvane-http-301.txt");
    RecordingJob job;
    std::string url = "http://" + server.HostText() + "/old.txt";
    ASSERT_EQ(HttpDownloadToFile(job, url.c_str(), path.c_str(), true), kWaitDone);
    EXPECT_EQ(ReadFileBytes(path), "fresh");
    EXPECT_EQ(server.RequestLines().size(), 2u);
    DeleteFileW(path.c_str());
}

TEST(HttpClient, RedirectLoopStopsAfterFiveRedirects) {
    HttpTestServer server;
    server.SetResponse("/a", "HTTP/1.0 302 Found\r\nLocation: /b\r\n\r\n");
    server.SetResponse("/b", "HTTP/1.0 302 Found\r\nLocation: /a\r\n\r\n");
    std::wstring path = TempFile(L"corvane-http-loop.txt");
    RecordingJob job;
    std::string url = "http://" + server.HostText() + "/a";
    EXPECT_EQ(HttpDownloadToFile(job, url.c_str(), path.c_str(), true), kWaitFailed);
    EXPECT_EQ(server.RequestLines().size(), size_t(kMaxHttpRedirects + 1));
    EXPECT_FALSE(FileExists(path));
}

TEST(HttpClient, ShortDownloadFailsAndLeavesNoFile) {
    HttpTestServer server;
    server.SetResponse("/f.bin", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly this");
    std::wstring path = TempFile(L"corvane-http-short.bin");
    RecordingJob job;
    std::string url = "http://" + server.HostText() + "/f.bin";
    EXPECT_EQ(HttpDownloadToFile(job, url.c_str(), path.c_str(), false), kWaitFailed);
    EXPECT_FALSE(FileExists(path));
}

TEST(HttpClient, DownloadWithoutLengthEndsWhenTheServerCloses) {
    HttpTestServer server;
    server.SetResponse("/f.txt", "HTTP/1.0 200 OK\r\nServer: t\r\n\r\nwhole body");
    std::wstring path = TempFile(L"corvane-http-nolength.txt");
    RecordingJob job;
    std::string url = "http://" + server.HostText() + "/f.txt";
    ASSERT_EQ(HttpDownloadToFile(job, url.c_str(), path.c_str(), false), kWaitDone);
    EXPECT_EQ(ReadFileBytes(path), "whole body");
    DeleteFileW(path.c_str());
}

TEST(HttpClient, NotFoundAndUnfollowedRedirectLeaveNoFile) {
    HttpTestServer server;
    server.SetResponse("/moved", "HTTP/1.0 301 Moved\r\nLocation: /x\r\n\r\n");
    std::wstring path = TempFile(L"corvane-http-404.txt");
    RecordingJob job;
    for (const char* file : {"/missing", "/moved"}) {
        std::string url = "http://" + server.HostText() + file;
        EXPECT_EQ(HttpDownloadToFile(job, url.c_str(), path.c_str(), false), kWaitFailed);
        EXPECT_FALSE(FileExists(path));
    }
}

namespace {

// The names in a folder, "." and ".." left out.
std::vector<std::wstring> FolderNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    for (bool more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileW(find, &entry)) {
        std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    }
    if (find != INVALID_HANDLE_VALUE)
        FindClose(find);
    return names;
}

} // namespace

// The file in place is replaced only by a whole body: a short body, an unreadable or oversized
// length or an error status keeps it as it was, and no partial file stays beside it.
TEST(HttpClient, OnlyAWholeBodyReplacesThePreviousFile) {
    struct Case {
        const char* raw;
        LWaitResult result;
        const char* content;
    };
    const Case cases[] = {
        {"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly this", kWaitFailed, "previous"},
        {"HTTP/1.0 200 OK\r\nContent-Length: abc\r\n\r\nbody", kWaitFailed, "previous"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 99999999999\r\n\r\nbody", kWaitFailed,
         "previous"},
        {"HTTP/1.0 200 OK\r\nContent-Length: -5\r\n\r\nbody", kWaitFailed, "previous"},
        {"HTTP/1.0 404 Not Found\r\n\r\n", kWaitFailed, "previous"},
        {"HTTP/1.0 200 OK\r\nContent-Length: 5 \r\n\r\nfresh", kWaitDone, "fresh"},
    };
    std::wstring folder = TempFile(L"corvane-http-replace");
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring path = folder + L"\\component.exe";
    for (const Case& c : cases) {
        std::ofstream(path.c_str(), std::ios::binary) << "previous";
        HttpTestServer server;
        server.SetResponse("/c.exe", c.raw);
        RecordingJob job;
        std::string url = "http://" + server.HostText() + "/c.exe";
        EXPECT_EQ(HttpDownloadToFile(job, url.c_str(), path.c_str(), false), c.result) << c.raw;
        EXPECT_EQ(ReadFileBytes(path), c.content) << c.raw;
        EXPECT_EQ(FolderNames(folder), std::vector<std::wstring>{L"component.exe"}) << c.raw;
    }
    DeleteFileW(path.c_str());
    RemoveDirectoryW(folder.c_str());
}

TEST(HttpClient, GetKeepsTheFirstCapacityMinusOneBytes) {
    HttpTestServer server;
    server.SetResponse("/v.txt", "HTTP/1.0 200 OK\r\n\r\nversion=2.0\r\n");
    RecordingJob job;
    std::string url = "http://" + server.HostText() + "/v.txt";
    LByteBuffer response;
    ASSERT_EQ(HttpGet(job, url.c_str(), response, 11, 5000), kWaitDone);
    EXPECT_STREQ(response.Text(), "HTTP/1.0 2");
    ASSERT_EQ(HttpGet(job, url.c_str(), response, 4096, 5000), kWaitDone);
    EXPECT_NE(std::string(response.Text()).find("version=2.0"), std::string::npos);
    EXPECT_EQ(server.RequestLines().back(), "GET /v.txt HTTP/1.0");
}

TEST(HttpClient, PostSendsAFormBody) {
    HttpTestServer server;
    server.SetResponse("/cgi-bin/report.exe", "HTTP/1.0 200 OK\r\n\r\n");
    RecordingJob job;
    std::string url = "http://" + server.HostText() + "/cgi-bin/report.exe";
    ASSERT_EQ(HttpPostForm(job, url.c_str(), "report=COMMENT&text=hi"), kWaitDone);
    for (int i = 0; i < 50 && server.LastBody().empty(); ++i)
        Sleep(20);
    EXPECT_EQ(server.LastBody(), "report=COMMENT&text=hi");
    EXPECT_EQ(server.RequestLines().back(), "POST /cgi-bin/report.exe HTTP/1.0");
}

TEST(HttpClient, ConnectThroughProxyAddsPort80OnlyWithoutAPort) {
    HttpTestServer proxy(true);
    proxy.SetResponse("/n.txt", "HTTP/1.0 200 OK\r\n\r\nnotice");
    RecordingJob job;
    for (const char* target : {"updates.example.com", "updates.example.com:8080"}) {
        SOCKET socket = INVALID_SOCKET;
        ASSERT_EQ(ConnectThroughProxy(job, socket, target, "127.0.0.1", proxy.Port(), 5000),
                  kWaitDone);
        ASSERT_EQ(HttpSendText(job, socket, "GET /n.txt HTTP/1.0\r\n\r\n", 5000), kWaitDone);
        char line[260];
        EXPECT_EQ(ReadHttpLine(job, socket, line, 5000), kWaitDone);
        EXPECT_STREQ(line, "HTTP/1.0 200 OK");
        CloseSocket(socket);
    }
    std::vector<std::string> connects = proxy.ConnectLines();
    ASSERT_EQ(connects.size(), 2u);
    EXPECT_EQ(connects[0], "CONNECT updates.example.com:80 HTTP/1.0");
    EXPECT_EQ(connects[1], "CONNECT updates.example.com:8080 HTTP/1.0");
}

TEST(HttpClient, RefusedDirectConnectionTunnelsThroughTheUserProxy) {
    HttpTestServer proxy(true);
    proxy.SetResponse("/versions/corvane.txt", "HTTP/1.0 200 OK\r\n\r\nversion=9");
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER,
                              L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    DWORD enable = 1;
    std::wstring server = L"ftp=127.0.0.1:1;http=127.0.0.1:" + std::to_wstring(proxy.Port());
    RegSetValueExW(key, L"ProxyEnable", 0, REG_DWORD, reinterpret_cast<BYTE*>(&enable),
                   sizeof(enable));
    RegSetValueExW(key, L"ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server.c_str()),
                   DWORD((server.size() + 1) * 2));
    char host[260];
    int port = 0;
    bool found = QueryProxy(host, &port);
    RecordingJob job;
    LByteBuffer response;
    // Nothing listens on this port, so the client falls back to the proxy.
    std::string url =
        "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/versions/corvane.txt";
    LWaitResult result = HttpGet(job, url.c_str(), response, 4096, 5000);
    enable = 0;
    RegSetValueExW(key, L"ProxyEnable", 0, REG_DWORD, reinterpret_cast<BYTE*>(&enable),
                   sizeof(enable));
    RegCloseKey(key);
    ASSERT_TRUE(found);
    EXPECT_STREQ(host, "127.0.0.1");
    EXPECT_EQ(port, proxy.Port());
    EXPECT_EQ(result, kWaitDone);
    EXPECT_NE(std::string(response.Text()).find("version=9"), std::string::npos);
    ASSERT_EQ(proxy.ConnectLines().size(), 1u);
    EXPECT_EQ(proxy.ConnectLines()[0].rfind("CONNECT 127.0.0.1:", 0), 0u);
}
