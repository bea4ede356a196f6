#pragma once
// The server's fixed answers. Every answer carries "X-Content-Type-Options: nosniff", so a
// browser never runs or shows a body as a type the server did not name (an uploaded .html
// served as a download stays a download); scripts and style sheets therefore go out under
// their own types (the MIME table).

#define HTTP_NOSNIFF_LINE "X-Content-Type-Options: nosniff\r\n"

// A missing static file; the connection may stay open.
inline constexpr char kHttpNotFound[] =
    "HTTP/1.1 404 Not Found\r\n" HTTP_NOSNIFF_LINE "Content-Length: 0\r\n\r\n";
// A path the server never serves; the connection closes.
inline constexpr char kHttpBadPath[] =
    "HTTP/1.1 404 Not Found\r\nConnection: close\r\n" HTTP_NOSNIFF_LINE "\r\n";
inline constexpr char kHttpBadRequest[] =
    "HTTP/1.1 400 Bad Request\r\nConnection: close\r\n" HTTP_NOSNIFF_LINE "\r\n";
inline constexpr char kHttpNotImplemented[] =
    "HTTP/1.1 501 Not Implemented\r\nConnection: close\r\n" HTTP_NOSNIFF_LINE "\r\n";
inline constexpr char kHttpTooLong[] =
    "HTTP/1.1 500 Content Length Too Long\r\nConnection: close\r\n" HTTP_NOSNIFF_LINE "\r\n";
inline constexpr char kHttpBusy[] =
    "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\n" HTTP_NOSNIFF_LINE
    "Content-Length: 0\r\n\r\n";
inline constexpr char kHttpNotModified[] = "HTTP/1.1 304 Not Modified\r\n" HTTP_NOSNIFF_LINE "\r\n";
// Without a length the browser would wait for a body until the connection closes.
inline constexpr char kHttpRangeNotSatisfiable[] =
    "HTTP/1.1 416 Requested Range Not Satisfiable\r\n" HTTP_NOSNIFF_LINE
    "Content-Length: 0\r\n\r\n";
