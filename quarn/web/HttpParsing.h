#pragma once
// The HTTP server's parsers as plain functions on bytes and texts, so that each can be tested
// (and fuzzed) without a socket: request line, path decoding, header lines, ranges, entity
// tags, dates, MIME types, the static-path check and the multipart header fields.

#include <cstddef>
#include <cstdint>

// Limits of one request: a line longer than this, more header lines, or a header block that
// takes longer than the deadline ends the connection.
constexpr size_t kHttpMaxLineBytes = 8192;
constexpr int kHttpMaxHeaderLines = 100;
constexpr unsigned kHttpHeaderDeadlineMs = 20000;
// Bodies read into memory (form posts) and multipart uploads streamed to files.
constexpr int64_t kHttpMaxFormBody = 3000000;
constexpr int64_t kHttpMaxMultipartBody = 20000000;

struct HttpRequestLine {
    char method[260];
    char target[260]; // query string included
    unsigned versionMajor;
    unsigned versionMinor;

    bool IsVersionAtLeast(unsigned major, unsigned minor) const {
        return versionMajor > major || (versionMajor == major && versionMinor >= minor);
    }
};

// Splits "GET /x?y HTTP/1.1" (CR and LF already removed). The method and the target are the
// first two runs of characters above 0x20, each cut to 259 bytes; the version is the number
// after the first "/" of the rest ("HTTP/1.1" gives 1.1; none gives 0.0).
void SplitRequestLine(const char* line, HttpRequestLine& out);

// Percent-decodes a path: "+" becomes a blank, "%hh" (either letter case) that byte, a decoded
// zero byte is dropped, a "%" with fewer than two characters after it ends the text, and "%"
// with two characters that are not both hex digits is kept as it is. At most capacity - 1
// bytes are written; the result is terminated. Returns the length.
size_t DecodeUrlPath(const char* text, char* out, size_t capacity);

// True when every "%" of the path (query cut off) is followed by two hex digits and none of
// them decodes to a zero byte; a request for any other path is refused with 400.
bool IsWellFormedUrlPath(const char* path);

// Splits a header line as it came off the wire, in UTF-8: the name runs to the first ":" (cut
// to 259 characters; name holds 260), then the ":" and the characters 1 to 32 after it are
// skipped; the value is the rest. False when the line has no ":".
class LString;
bool SplitHeaderLineUtf8(const char* line, wchar_t* name, LString& value);

// The headers that frame a request's body, checked line by line so that no two readers of the
// same bytes (a proxy in front, the server) can disagree where the body ends: any
// Transfer-Encoding, a Content-Length that is not a decimal number, or a second Content-Length
// with another value refuses the request. A Content-Length in any letter case is kept under
// its canonical name "Content-Length" (name is rewritten), so that none is overlooked.
// earlierLength: the value stored so far, or null.
enum class FramingVerdict { Keep, Refuse };
FramingVerdict CheckFramingHeader(wchar_t* name, const wchar_t* value,
                                  const wchar_t* earlierLength);

// Case-insensitive search of an ASCII word in a header value ("close" in Connection).
bool HeaderValueContains(const wchar_t* value, const wchar_t* word);

// The byte range of a "Range: bytes=a-b" header against a file of the given size.
enum class ByteRangeResult { Whole, Partial, Unsatisfiable };
ByteRangeResult ParseByteRange(const wchar_t* range, int64_t size, int64_t* first, int64_t* last);

// The entity tag of a file: decimal modification time modulo 10,000,000 directly followed by the
// decimal size, in double quotes. out holds at least 48 bytes.
void MakeEntityTag(int64_t modifiedUnixSeconds, int64_t size, char* out);
// If-None-Match is a comma-separated list of tags, each maybe weak ("W/"); it matches when one
// entry is the tag exactly or the list is "*".
bool IfNoneMatchMatches(const wchar_t* ifNoneMatch, const char* entityTag);

// "Sun, 06 Nov 2094 08:49:37 GMT" in the server's own form (the year as "20" and two digits).
// out holds at least 40 bytes.
void FormatHttpDate(int64_t unixSeconds, char* out);

struct MimeType {
    const char* type;
    bool cacheable;   // Cache-Control "max-age=3600", else "max-age=0"
    bool inlineShown; // false adds a Content-Disposition attachment line
};
// By the file name's extension, compared lower-cased.
const MimeType& LookupMimeType(const wchar_t* fileName);

// True when a page name may be served from the web folder: no "..", no ":" (stream names and
// drives), no backslash, no control characters, no empty component and no component that
// names a device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an extension).
bool IsSafeStaticPath(const wchar_t* pageName);

// The boundary of a multipart Content-Type (after "boundary", the next "=" and blanks, up to a
// character at or below 0x20; at most 259 characters). False when there is none.
bool ParseMultipartBoundary(const wchar_t* contentType, wchar_t* boundary);

// The field name and file name of a part's Content-Disposition value; each buffer holds 260
// characters. The file name is reduced to its last path component. hasFileName tells whether
// a "filename" was present (a file part, even when the name is empty).
void ParseContentDisposition(const wchar_t* value, wchar_t* fieldName, wchar_t* fileName,
                             bool* hasFileName);

// Reads a decimal 64-bit number after optional blanks; 0 when there is none.
int64_t ParseDecimal64(const wchar_t* text);
