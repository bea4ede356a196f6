#include "quarn/net/HttpUrl.h"

#include "quarn/base/LByteBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Length of the "scheme://host" part of a URL; 0 when it has none.
size_t OriginLength(const char* url) {
    const char* scheme = strstr(url, "://");
    if (!scheme || scheme == url)
        return 0;
    const char* host = scheme + 3;
    if (!*host || *host == '/')
        return 0;
    const char* slash = strchr(host, '/');
    return slash ? size_t(slash - url) : strlen(url);
}

} // namespace

void SplitHttpUrl(const char* url, char host[260], char* path, size_t pathCapacity) {
    // The host starts after the last "//" that comes before the first single slash.
    const char* start = url;
    for (const char* c = url; *c; ++c) {
        if (*c != '/')
            continue;
        if (c[1] != '/')
            break;
        start = c + 2;
        ++c;
    }
    const char* slash = strchr(start, '/');
    size_t hostLength = slash ? size_t(slash - start) : strlen(start);
    size_t keep = std::min<size_t>(hostLength, 259);
    memcpy(host, start, keep);
    host[keep] = 0;
    if (pathCapacity == 0)
        return;
    const char* rest = slash ? slash : "";
    size_t pathLength = std::min(strlen(rest), pathCapacity - 1);
    memcpy(path, rest, pathLength);
    path[pathLength] = 0;
}

bool ResolveRedirectUrl(const char* location, LByteBuffer& url, const char* baseUrl) {
    url.Clear();
    if (strstr(location, "://")) {
        url.Append(location, strlen(location));
        url.Terminate();
        return true;
    }
    size_t origin = OriginLength(baseUrl);
    if (origin == 0)
        return false;
    url.Append(baseUrl, origin);
    if (location[0] == '/') {
        url.Append(location, strlen(location));
        url.Terminate();
        return true;
    }
    // The base's folder: its path up to and including the last slash.
    const char* path = baseUrl + origin;
    const char* lastSlash = strrchr(path, '/');
    size_t folder = lastSlash ? size_t(lastSlash - path) + 1 : 0;
    if (folder == 0)
        url.AppendByte('/');
    else
        url.Append(path, folder);
    for (;;) {
        if (strncmp(location, "./", 2) == 0) {
            location += 2;
        } else if (strncmp(location, "../", 3) == 0) {
            location += 3;
            // Cut one folder: the text after the slash before the trailing one.
            size_t end = url.Length() - 1; // the trailing slash
            const char* text = url.Text();
            size_t cut = end;
            while (cut > origin && text[cut - 1] != '/')
                --cut;
            if (cut > origin)
                url.Truncate(cut);
        } else {
            break;
        }
    }
    url.Append(location, strlen(location));
    url.Terminate();
    return true;
}

void ReadNarrowTokenUntil(const char*& cursor, const char* delimiters, char out[260]) {
    size_t n = 0;
    while (*cursor && !strchr(delimiters, *cursor)) {
        if (n < 259)
            out[n++] = *cursor;
        ++cursor;
    }
    out[n] = 0;
}

void AppendToFixedBuffer(size_t n, LFixedBuffer& buffer, const void* bytes) {
    size_t room = buffer.capacity > buffer.length ? buffer.capacity - buffer.length : 0;
    size_t take = std::min(n, room);
    if (take)
        memcpy(buffer.data + buffer.length, bytes, take);
    buffer.length += take;
}
