// The floor the web server is measured against: web_baseline_server <port> <folder> <seconds>
// serves the folder's files with nothing but Winsock and the file API: one thread per
// connection, blocking calls, the file opened and read for every request, one send per
// answer, keep-alive until the client closes.

#include <winsock2.h>

#include "tests/support/HelperArgs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const wchar_t* g_folder = nullptr;

bool ReadWholeFile(const std::wstring& path, std::string& out) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    GetFileSizeEx(file, &size);
    out.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    bool ok = ReadFile(file, out.data(), static_cast<DWORD>(out.size()), &got, nullptr) &&
              got == out.size();
    CloseHandle(file);
    return ok;
}

DWORD WINAPI ServeConnection(void* parameter) {
    SOCKET s = reinterpret_cast<SOCKET>(parameter);
    std::string pending;
    char buffer[16384];
    for (;;) {
        size_t end;
        while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
            int got = recv(s, buffer, sizeof buffer, 0);
            if (got <= 0) {
                closesocket(s);
                return 0;
            }
            pending.append(buffer, static_cast<size_t>(got));
        }
        size_t start = pending.find(' ') + 2;
        std::string name = pending.substr(start, pending.find(' ', start) - start);
        pending.erase(0, end + 4);
        std::wstring path = std::wstring(g_folder) + L"\\" + std::wstring(name.begin(), name.end());
        std::string body;
        std::string answer;
        if (ReadWholeFile(path, body))
            answer = "HTTP/1.1 200 OK\r\nContent-Type: text/css\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\n\r\n" + body;
        else
            answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        if (send(s, answer.data(), static_cast<int>(answer.size()), 0) !=
            static_cast<int>(answer.size())) {
            closesocket(s);
            return 0;
        }
    }
}

DWORD WINAPI AcceptLoop(void* parameter) {
    SOCKET listening = reinterpret_cast<SOCKET>(parameter);
    for (;;) {
        SOCKET s = accept(listening, nullptr, nullptr);
        if (s == INVALID_SOCKET)
            continue;
        BOOL noDelay = TRUE;
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
                   sizeof noDelay);
        HANDLE thread =
            CreateThread(nullptr, 0, ServeConnection, reinterpret_cast<void*>(s), 0, nullptr);
        if (thread)
            CloseHandle(thread);
        else
            closesocket(s);
    }
}

} // namespace

int main() {
    HelperArgs args;
    if (args.argc < 4)
        return 2;
    g_folder = args.argv[2];
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET listening = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(_wtoi(args.argv[1])));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening, SOMAXCONN) != 0)
        return 1;
    CloseHandle(
        CreateThread(nullptr, 0, AcceptLoop, reinterpret_cast<void*>(listening), 0, nullptr));
    Sleep(static_cast<DWORD>(_wtoi(args.argv[3])) * 1000);
    return 0;
}
