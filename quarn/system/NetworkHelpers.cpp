#include "quarn/system/NetworkHelpers.h"

#include "quarn/base/TextConvert.h"

#include <windows.h>
#include <stdio.h>

bool GetHostNameWide(wchar_t* out) {
    out[0] = 0;
    char name[260];
    if (gethostname(name, sizeof name) != 0)
        return false;
    name[sizeof name - 1] = 0;
    return MultiByteToWideChar(CP_UTF8, 0, name, -1, out, 260) > 0;
}

void FormatIPv4Address(const unsigned char address[4], wchar_t* out) {
    FormatStringW(out, 16, L"%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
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
