#pragma once
// Plain text helpers of the HTTP client on narrow (ASCII) texts: URL splitting, redirect
// resolution and the small token and buffer helpers shared with the HTTP server.

#include <cstddef>

class LByteBuffer;

// Drops the scheme and its two slashes; host (at most 259 bytes) up to the next slash; path is
// the rest with its leading slash, cut to pathCapacity - 1 bytes ("" when there is none).
void SplitHttpUrl(const char* url, char host[260], char* path, size_t pathCapacity);
// A location with "://" as it is; an absolute path on the base's scheme and host; a relative
// reference against the base's folder ("./" skipped, each "../" one folder up, never above the
// host). False when the base has no host.
bool ResolveRedirectUrl(const char* location, LByteBuffer& url, const char* baseUrl);
// Copies up to the first character of delimiters (at most 259 bytes) and moves the cursor to
// that delimiter (or the end).
void ReadNarrowTokenUntil(const char*& cursor, const char* delimiters, char out[260]);

// A buffer of fixed capacity over caller storage.
struct LFixedBuffer {
    char* data;
    size_t length;
    size_t capacity;
};
// Appends up to n bytes, dropping what does not fit.
void AppendToFixedBuffer(size_t n, LFixedBuffer& buffer, const void* bytes);
