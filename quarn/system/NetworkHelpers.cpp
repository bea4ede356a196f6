#include "quarn/system/NetworkHelpers.h"

#include "quarn/base/TextConvert.h"
#include "quarn/net/NetAddress.h"

#include <windows.h>
#include <stdio.h>

bool GetHostNameWide(wchar_t* out) {
    out[0] = 0;
    EnsureWinsock();
    char name[260];
    if (gethostname(name, sizeof name) != 0)
        return false;
    name[sizeof name - 1] = 0;
    return MultiByteToWideChar(CP_UTF8, 0, name, -1, out, 260) > 0;
}

void FormatIPv4Address(const unsigned char address[4], wchar_t* out) {
    FormatStringW(out, 16, L"%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
}

void GetLocalIPv4Text(wchar_t* out) {
    uint8_t address[4];
    if (!GetPreferredLocalIPv4Address(address))
        GetLocalIPv4Address(address);
    FormatIPv4Address(address, out);
}

bool SetSocketNonBlocking(SOCKET socket) {
    u_long on = 1;
    return ioctlsocket(socket, FIONBIO, &on) == 0;
}

bool SetSocketSendBuffer(SOCKET socket) {
    int size = 32768;
    return setsockopt(socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&size),
                      sizeof size) == 0;
}
