#pragma once
// Small socket and host helpers; Windows Sockets must be started (EnsureWinsock).

#include <winsock2.h>

// This computer's host name (UTF-8 from the system, converted); out holds 260 characters.
bool GetHostNameWide(wchar_t* out);
// The four bytes of an IPv4 address (network order) as "%d.%d.%d.%d"; out holds 16.
void FormatIPv4Address(const unsigned char address[4], wchar_t* out);
bool SetSocketNonBlocking(SOCKET socket);
// 32,768 bytes.
bool SetSocketSendBuffer(SOCKET socket);
