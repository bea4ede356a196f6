#pragma once
// The maker's reachability service ("/cgi-bin/pingme.exe" on the maker's host): this
// computer's public IPv4 address as the service sees it, and whether the service can open a
// TCP connection to a port of that address. Results: 0 done, 1 cancelled, 2 failed.

#include "quarn/threads/LJobContext.h"

#include <cstddef>
#include <cstdint>

// The reply is read into this many bytes, within this time.
constexpr size_t kReachabilityReplySize = 1024;
constexpr DWORD kReachabilityTimeoutMs = 16024;

// The text after the first LF + key in the reply, to the end of its line (at most 259
// characters and what the capacity holds); false, with value empty, when the key is absent.
bool FindReachabilityReplyValue(const char* reply, const char* key, wchar_t* value,
                                size_t capacity);

// 0 with the address of the "IP" line; 2 when there is none or the request failed; 1 when
// cancelled.
int QueryPublicAddress(LJobContext& job, wchar_t* address, size_t capacity);
// 0 for a "CONNECT" reply (address filled); 2 for "NOCONNECT" (address filled), any other
// reply or a failed request (address empty); 1 when cancelled.
int QueryPortReachable(LJobContext& job, uint16_t port, wchar_t* address, size_t capacity);
