// The logged-on account list page against the bare file loop under it:
//   web_list_bench <data folder> <accounts> <rounds> <clients> <pages per client>
// writes the accounts (one record file each, as the store keeps them) and a web account into
// a fresh business, starts the web server with the program's pages, logs on, and prints per
// round the time of the bare FindFirstFileW + CreateFileW + ReadFile loop over the account
// files and of one list page; then whether <clients> clients of <pages> pages each were all
// served.

#include "tests/support/web/RawHttpClient.h" // winsock2.h before windows.h
#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordTables.h"
#include "crm/web/WebAccounts.h"
#include "crm/web/WebPages.h"
#include "quarn/base/LByteBuffer.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/DataRoot.h"
#include "quarn/store/LRecord.h"
#include "tests/support/HelperArgs.h"
#include "tests/support/TestFolder.h"
#include "tests/support/net/LoopbackServer.h"
#include "tests/support/web/TestWebServer.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

double Now() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

bool MakeBusiness(const wchar_t* root, int count) {
    std::wstring misc = std::wstring(root) + L"\\Misc";
    CreateDirectoryW(misc.c_str(), nullptr);
    WriteFileBytes(misc + L"\\Company.dat", "Name=Bench%20Ltd");
    BusinessOptions options;
    wchar_t folder[260];
    options.TableFolder(folder, kAccountsTable);
    for (int i = 1; i <= count; ++i) {
        wchar_t id[16], name[64], description[96];
        FormatStringW(id, 16, L"%d", i);
        FormatStringW(name, 64, L"Account %d of the benchmark", count + 1 - i);
        FormatStringW(description, 96, L"A customer of ours since %d, with <b>%d</b> orders",
                      1990 + i % 30, i);
        LRecord account;
        account.Attach(id, folder);
        account.SetString(kAccountName, name);
        account.SetString(kAccountDescription, description);
        account.SetString(kAccountAssignedTo, L"Sales Person");
        account.SetString(kAccountPhone, L"555 0100");
        if (!account.Flush())
            return false;
    }
    wchar_t accounts[260];
    GetWebAccountsFolder(accounts);
    LRecord web;
    web.OpenOrCreate(L"bench@example.com", accounts);
    web.SetString(kWebDisplayName, L"bench@example.com");
    web.SetString(kWebEnabled, L"1");
    web.SetString(kWebPrivilegies, L"1");
    web.SetString(kWebAdministrator, L"1");
    web.SetString(kWebProfiles, L"");
    web.SetString(kWebLastUsedProfiles, L"Bench Ltd");
    return SetWebPassword(web, L"bench-secret") && web.Flush();
}

// The floor: every account file found, opened and read, nothing else.
size_t BareLoop(const std::wstring& folder) {
    size_t bytes = 0;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"\\*.dat").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    char buffer[4096];
    do {
        HANDLE file =
            CreateFileW((folder + L"\\" + entry.cFileName).c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        DWORD got = 0;
        while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
            bytes += got;
        CloseHandle(file);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return bytes;
}

std::string LogOn(int port) {
    RawHttpClient client;
    if (!client.Connect(port))
        return "";
    std::string body = "101=bench%40example.com&102=bench-secret&submit=%20%20Login%20%20";
    client.Send("POST /logon HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\n\r\n" + body);
    std::string cookie = client.Read(30000).Header("Set-Cookie");
    return cookie.substr(0, cookie.find(';'));
}

// One list page; its size in bytes, 0 when it did not arrive whole.
size_t ListPage(int port, const std::string& cookie) {
    RawHttpClient client;
    if (!client.Connect(port) ||
        !client.Send(GetRequest("/main?type=1", "Cookie: " + cookie + "\r\n")))
        return 0;
    RawHttpResponse page = client.Read(60000);
    bool whole = page.status == 200 && page.body.find("</html>") != std::string::npos;
    return whole ? page.body.size() : 0;
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 6)
        return 2;
    const wchar_t* root = args.argv[1];
    int accounts = _wtoi(args.argv[2]);
    int rounds = _wtoi(args.argv[3]);
    int clients = _wtoi(args.argv[4]);
    int pagesPerClient = _wtoi(args.argv[5]);
    SetDataRootFolder(root);
    if (!MakeBusiness(root, accounts))
        return 1;
    InstallWebPages();
    std::wstring web = std::wstring(root) + L"\\Web";
    CreateDirectoryW(web.c_str(), nullptr);
    WebServerOptions options;
    options.webFolder = web.c_str();
    options.maxConnectionsPerPeer = options.maxConnections; // every client is 127.0.0.1
    int port = FreeLoopbackPort();
    TestWebServer server(options, port);
    server.Start();
    std::string cookie;
    for (int i = 0; i < 100 && cookie.empty(); ++i) {
        cookie = LogOn(port);
        if (cookie.empty())
            Sleep(50);
    }
    if (cookie.empty())
        return 1;
    std::wstring folder = std::wstring(root) + L"\\Accounts";
    for (int round = 0; round < rounds; ++round) {
        double started = Now();
        size_t fileBytes = BareLoop(folder);
        double loop = Now() - started;
        started = Now();
        size_t pageBytes = ListPage(port, cookie);
        double page = Now() - started;
        printf("round %d loop %.1f ms (%zu bytes) page %.1f ms (%zu bytes)\n", round + 1, loop,
               fileBytes, page, pageBytes);
        fflush(stdout);
    }
    std::atomic<int> served{0};
    double started = Now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&] {
            for (int p = 0; p < pagesPerClient; ++p)
                if (ListPage(port, cookie) > 0)
                    ++served;
        });
    for (std::thread& thread : threads)
        thread.join();
    printf("clients %d x %d pages: %d served in %.1f s\n", clients, pagesPerClient, served.load(),
           (Now() - started) / 1000.0);
    server.Stop();
    return served == clients * pagesPerClient ? 0 : 3;
}
