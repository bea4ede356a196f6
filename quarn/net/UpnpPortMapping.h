#pragma once
// The public port mapped on the internet gateway device through UPnP (TCP, no lease end), and
// the mapping removed again. Results: 0 done, 1 cancelled, 2 failed.

#include "quarn/threads/LJobContext.h"

#include <cstddef>
#include <cstdint>

// Maps the public port to the local address and port on the first gateway service that is a
// configured, address-translating connection with an external address; fills the router's
// external address. refused is set when a gateway answered the mapping with a fault.
int MapUpnpPort(LJobContext& job, const wchar_t* localAddress, uint16_t localPort,
                wchar_t* externalAddress, size_t capacity, uint16_t publicPort, bool* refused);
// Deletes the TCP mapping of the public port on the first gateway service that accepts it.
int DeleteUpnpPortMapping(LJobContext& job, uint16_t publicPort);
