// Started from a folder without the TLS library: a TLS start must fail and load nothing.
// Exit code 0 when that holds, 1 otherwise.

#include "quarn/net/LConnection.h"
#include "quarn/net/NetAddress.h"

#include <windows.h>

int main() {
    EnsureWinsock();
    LPlainJobContext job;
    SOCKET pair = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    LConnection connection(pair);
    bool started = connection.StartTlsClient(job, L"localhost");
    bool loaded = GetModuleHandleW(L"libssl-3-x64.dll") || GetModuleHandleW(L"libcrypto-3-x64.dll");
    return !started && !loaded && !GetOpenSslBinding() ? 0 : 1;
}
