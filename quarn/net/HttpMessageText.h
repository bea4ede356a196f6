#pragma once
// The text of HTTP requests and answers as plain functions on bytes: the status code, the
// header lines and where the body starts. The client, the UPnP and SSDP peers and the web
// server all cut them here, so that they agree where a name ends and a value starts.

#include <cstddef>

// The status code of a status line "HTTP/1.x nnn ..."; 0 when there is none.
int ParseHttpStatus(const char* line);

// One "Name: value" line. Neither part is terminated: each is a run of bytes inside the line.
struct LHttpHeaderField {
    const char* name = nullptr;
    size_t nameLength = 0;
    const char* value = nullptr;
    size_t valueLength = 0;

    // The name compared without letter case ("content-length" is "Content-Length").
    bool NameIs(const char* wanted) const;
};

// Splits the length bytes of one line (its line end already cut off) at the first ':'. The
// name is what stands before it, as it is; the value starts after the blanks and control
// characters (bytes 1 to 32) that follow the ':' and runs to the end of the line. False when
// the line has no ':'.
bool SplitHttpHeaderField(const char* line, size_t length, LHttpHeaderField& field);

// The first header of that name in a message as received (its status or request line, the
// header lines, an empty line, the body). Lines end at LF, a CR before it dropped; the search
// ends at the empty line, so a body is never read as headers. False when there is none.
bool FindHttpHeaderField(const char* message, const char* name, LHttpHeaderField& field);

// What follows the empty line that ends a message's headers; null while they have not ended.
const char* FindHttpBody(const char* message);
