#pragma once
// Small socket and host helpers.

#include <winsock2.h>

// This computer's host name (UTF-8 from the system, converted); out holds 260 characters.
// Starts Windows Sockets when nobody has yet.
bool GetHostNameWide(wchar_t* out);
// This computer's IPv4 address as the connections choose it (the last public address, else
// the first; 0.0.0.0 when the host name does not resolve); out holds 16 characters.
void GetLocalIPv4Text(wchar_t* out);
// The four bytes of an IPv4 address (network order) as "%d.%d.%d.%d"; out holds 16.
void FormatIPv4Address(const unsigned char address[4], wchar_t* out);
bool SetSocketNonBlocking(SOCKET socket);
// 32,768 bytes.
bool SetSocketSendBuffer(SOCKET socket);
