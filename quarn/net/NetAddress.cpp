#include "quarn/net/NetAddress.h"

#include "quarn/base/LString.h"
#include "quarn/system/ProcessGlobals.h"

#include <windows.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windns.h>
#include <wininet.h>
#include <netlistmgr.h>

#include <cstring>
#include <cwchar>
#include <mutex>

void EnsureWinsock() {
    static std::once_flag once;
    std::call_once(once, [] {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    });
}

sockaddr_in MakeIPv4SocketAddress(uint32_t address, uint16_t port) {
    sockaddr_in result = {};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = address;
    result.sin_port = htons(port);
    return result;
}

namespace {

// The Network List Manager's answer: 1 connected, 0 not, -1 when the object is missing.
int AskNetworkListManager() {
    static const CLSID kNetworkListManager = {
        0xDCB00C01, 0x570F, 0x4A9B, {0x8D, 0x69, 0x19, 0x9F, 0xDB, 0xA5, 0x72, 0x3B}};
    static const IID kINetworkListManager = {
        0xDCB00000, 0x570F, 0x4A9B, {0x8D, 0x69, 0x19, 0x9F, 0xDB, 0xA5, 0x72, 0x3B}};
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INetworkListManager* manager = nullptr;
    int answer = -1;
    if (SUCCEEDED(CoCreateInstance(kNetworkListManager, nullptr, CLSCTX_ALL, kINetworkListManager,
                                   reinterpret_cast<void**>(&manager)))) {
        NLM_CONNECTIVITY connectivity = NLM_CONNECTIVITY_DISCONNECTED;
        answer = 0;
        if (SUCCEEDED(manager->GetConnectivity(&connectivity)))
            answer = (connectivity & (0x40 | 0x400)) != 0 ? 1 : 0;
        manager->Release();
    }
    if (SUCCEEDED(init))
        CoUninitialize();
    return answer;
}

// All IPv4 addresses of a narrow host name, in the resolver's order (at most max).
int ResolveName(const char* name, uint32_t* addresses, int max) {
    EnsureWinsock();
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0)
        return 0;
    int n = 0;
    for (addrinfo* item = found; item && n < max; item = item->ai_next) {
        if (item->ai_family != AF_INET)
            continue;
        addresses[n++] = reinterpret_cast<sockaddr_in*>(item->ai_addr)->sin_addr.s_addr;
    }
    freeaddrinfo(found);
    return n;
}

int LocalAddresses(uint32_t* addresses, int max) {
    EnsureWinsock();
    char name[260] = {};
    if (gethostname(name, sizeof(name) - 1) != 0)
        return 0;
    return ResolveName(name, addresses, max);
}

void ToUtf8(const wchar_t* text, char* out, int capacity) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, out, capacity, nullptr, nullptr);
    if (n <= 0)
        out[0] = 0;
    out[capacity - 1] = 0;
}

bool DnsMailExchanger(const wchar_t* domain, LString& exchanger) {
    DNS_RECORDW* records = nullptr;
    if (DnsQuery_W(domain, DNS_TYPE_MX, DNS_QUERY_STANDARD, nullptr,
                   reinterpret_cast<DNS_RECORD**>(&records), nullptr) != 0 ||
        !records)
        return false;
    bool found = false;
    for (DNS_RECORDW* record = records; record; record = record->pNext) {
        if (record->wType == DNS_TYPE_MX && record->Data.MX.pNameExchange) {
            exchanger.Assign(record->Data.MX.pNameExchange);
            found = true;
            break;
        }
    }
    DnsRecordListFree(reinterpret_cast<DNS_RECORD*>(records), DnsFreeRecordList);
    return found;
}

MailExchangerLookup g_mailExchangerLookup = nullptr;

} // namespace

bool IsInternetConnected() {
    int answer = AskNetworkListManager();
    if (answer >= 0)
        return answer == 1;
    if (IsServiceMode())
        return true;
    DWORD flags = 0;
    return InternetGetConnectedState(&flags, 0) && !(flags & INTERNET_CONNECTION_OFFLINE);
}

bool IsPrivateIPv4Address(const uint8_t address[4]) {
    uint8_t a = address[0], b = address[1];
    return (a == 192 && b == 168) || a == 10 || (a == 172 && b >= 16 && b <= 31) ||
           (a == 169 && b == 254) || (a == 127 && b == 0);
}

void GetLocalIPv4Address(uint8_t address[4]) {
    uint32_t first = 0;
    if (LocalAddresses(&first, 1) != 1)
        first = 0;
    memcpy(address, &first, 4);
}

bool GetPreferredLocalIPv4Address(uint8_t address[4]) {
    uint32_t all[32];
    int n = LocalAddresses(all, 32);
    if (n == 0)
        return false;
    uint32_t chosen = all[0];
    for (int i = 1; i < n; ++i) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&all[i]);
        if (!IsPrivateIPv4Address(bytes) && bytes[0] != 0 && bytes[0] != 127)
            chosen = all[i];
    }
    memcpy(address, &chosen, 4);
    return true;
}

bool ParseIPv4WithPort(const wchar_t* text, uint8_t address[4], uint16_t* port) {
    unsigned value[4] = {};
    unsigned portValue = 0;
    int index = 0;
    bool digitSeen = false; // in the current byte
    bool inPort = false;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c >= L'0' && *c <= L'9') {
            unsigned digit = unsigned(*c - L'0');
            if (inPort) {
                portValue = portValue * 10 + digit;
                if (portValue > 65535)
                    return false;
            } else {
                value[index] = value[index] * 10 + digit;
                if (value[index] > 255)
                    return false;
                digitSeen = true;
            }
        } else if (*c == L'.' && !inPort) {
            if (!digitSeen || index == 3)
                return false;
            ++index;
            digitSeen = false;
        } else if (*c == L':' && !inPort) {
            if (index != 3 || !digitSeen)
                return false;
            inPort = true;
        } else {
            return false;
        }
    }
    if (index != 3 || (!digitSeen && !inPort))
        return false;
    for (int i = 0; i < 4; ++i)
        address[i] = uint8_t(value[i]);
    if (port && inPort)
        *port = uint16_t(portValue);
    return true;
}

int SplitHostPort(const wchar_t* text, LString& host, int defaultPort) {
    size_t n = wcslen(text);
    if (n > 259)
        n = 259;
    const wchar_t* colon = static_cast<const wchar_t*>(wmemchr(text, L':', n));
    if (!colon) {
        host.Assign(text, n);
        return defaultPort;
    }
    host.Assign(text, size_t(colon - text));
    return int(wcstol(colon + 1, nullptr, 10));
}

void GetLocalHostName(LString& name) {
    EnsureWinsock();
    char host[260] = {};
    if (gethostname(host, sizeof(host) - 1) == 0) {
        uint32_t first = 0;
        if (ResolveName(host, &first, 1) == 1) {
            sockaddr_in address = MakeIPv4SocketAddress(first, 0);
            char reverse[NI_MAXHOST] = {};
            if (getnameinfo(reinterpret_cast<sockaddr*>(&address), sizeof(address), reverse,
                            sizeof(reverse), nullptr, 0, NI_NAMEREQD) == 0) {
                wchar_t wide[NI_MAXHOST];
                MultiByteToWideChar(CP_ACP, 0, reverse, -1, wide, NI_MAXHOST);
                name.Assign(wide);
                return;
            }
        }
        if (host[0]) {
            wchar_t wide[260];
            MultiByteToWideChar(CP_ACP, 0, host, -1, wide, 260);
            name.Assign(wide);
            return;
        }
    }
    name.Assign(L"127.0.0.1");
}

uint32_t ResolveHostFirstAddress(const wchar_t* host) {
    uint8_t bytes[4];
    if (ParseIPv4WithPort(host, bytes, nullptr) && !wcschr(host, L':')) {
        uint32_t address;
        memcpy(&address, bytes, 4);
        return address;
    }
    char narrow[260];
    ToUtf8(host, narrow, sizeof(narrow));
    uint32_t first = 0;
    return ResolveName(narrow, &first, 1) == 1 ? first : 0;
}

void ResolveHostList(const char* hostText, AddressList& list, int defaultPort) {
    char host[260];
    strncpy(host, hostText, 259);
    host[259] = 0;
    list = AddressList();
    list.port = uint16_t(defaultPort);
    if (char* colon = strchr(host, ':')) {
        *colon = 0;
        list.port = uint16_t(strtol(colon + 1, nullptr, 10));
    }
    in_addr dotted;
    if (inet_pton(AF_INET, host, &dotted) == 1) {
        memcpy(list.addresses[0], &dotted.s_addr, 4);
        list.count = 1;
        return;
    }
    uint32_t found[4];
    int n = ResolveName(host, found, 4);
    for (int i = 0; i < n; ++i)
        memcpy(list.addresses[i], &found[i], 4);
    list.count = uint32_t(n);
}

void SetMailExchangerLookup(MailExchangerLookup lookup) {
    g_mailExchangerLookup = lookup;
}

void ResolveMailHost(const wchar_t* domain, sockaddr_in& address, LString& exchanger) {
    LString host;
    int port = SplitHostPort(domain, host, 0);
    if (port == 0) {
        LString found;
        bool ok = g_mailExchangerLookup ? g_mailExchangerLookup(host.Text(), found)
                                        : DnsMailExchanger(host.Text(), found);
        if (!ok)
            found.AssignString(host);
        port = SplitHostPort(found.Text(), host, 25);
    }
    exchanger.AssignString(host);
    uint32_t resolved = ResolveHostFirstAddress(host.Text());
    address = MakeIPv4SocketAddress(resolved ? resolved : INADDR_NONE, uint16_t(port));
}

bool HasNetBiosScopeId() {
    static int cached = -1;
    if (cached >= 0)
        return cached == 1;
    ULONG size = sizeof(FIXED_INFO);
    FIXED_INFO* info = static_cast<FIXED_INFO*>(malloc(size));
    DWORD error = GetNetworkParams(info, &size);
    if (error == ERROR_BUFFER_OVERFLOW) {
        free(info);
        info = static_cast<FIXED_INFO*>(malloc(size));
        error = GetNetworkParams(info, &size);
    }
    cached = (error != NO_ERROR || info->ScopeId[0] != 0) ? 1 : 0;
    free(info);
    return cached == 1;
}
