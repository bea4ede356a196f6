#pragma once
// The wire format between the desktop and the background service: a 16-byte little-endian
// header and its payload, over the named pipe "\\.\pipe\CorvaneService".

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct PipeMessageHeader {
    uint16_t magic;
    uint16_t type;
    uint32_t code;
    uint32_t length;   // payload bytes
    uint32_t sequence; // request number; for notifications the length, for log lines the
                       // length of the time text with its zero byte
};
#pragma pack(pop)
static_assert(sizeof(PipeMessageHeader) == 16, "the header is 16 bytes on the wire");

enum PipeMessageType : uint16_t {
    kPipeCommand = 1,
    kPipeStatusQuery = 2,
    kPipeDataQuery = 3,
    kPipeNotify = 17,
    kPipeReply = 18,
    kPipeLogLine = 19,
};

constexpr uint16_t kPipeMagic = 0x1234;
// Set in the type: no payload follows, whatever the length says.
constexpr uint16_t kPipeNoPayloadBit = 0x8000;
// Payloads above this drop the sender: nobody allocates what a peer asks for.
constexpr uint32_t kPipeMaxPayload = 65536;
// Payloads up to this size are read into a buffer on the stack.
constexpr size_t kPipeStackPayload = 8192;

// Commands, queries and notifications.
constexpr uint32_t kEngineCommandRestartWebServer = 1;
constexpr uint32_t kEngineEventWebSettingsChanged = 0x1000005;
constexpr uint32_t kEngineEventRoutingProblem = 0x100000c;
constexpr uint32_t kEngineEventWebAccessOn = 0x100000d;
constexpr uint32_t kEngineEventWebAccessOff = 0x100000e;
constexpr uint32_t kEngineQueryIsService = 0x100000f;
constexpr uint32_t kEngineQueryVersionText = 0x1000010;

// The service's pipe name without the "\\.\pipe\" prefix.
extern const wchar_t kServicePipeName[];
// "\\.\pipe\%s" with the name, into a 260-character buffer.
void FormatPipePath(wchar_t* out, const wchar_t* name);

inline PipeMessageHeader MakePipeHeader(uint16_t type, uint32_t code, uint32_t length,
                                        uint32_t sequence) {
    return PipeMessageHeader{kPipeMagic, type, code, length, sequence};
}
