#pragma once
// Answers a request with a file: entity tag and Last-Modified with their 304 answers, one byte
// range (206 or 416), the MIME type and caching of the file's extension. The header goes out
// with the body (a small file is one send); a large body follows in 64 KiB pieces.

#include "quarn/net/LConnection.h"

class StaticFileCache;
struct WebRequest;

// path: the file's full path. request: null serves without honouring Range. cache: where the
// web folder's small files are kept in memory, or null to read the file. True when the answer
// was sent completely.
bool ServeStaticFile(LJobContext& job, LConnection& connection, const wchar_t* path,
                     const wchar_t* ifNoneMatch, const wchar_t* ifModifiedSince,
                     const WebRequest* request, StaticFileCache* cache = nullptr);

// The file as a download whatever its extension: "application/octet-stream", "max-age=0" and
// a Content-Disposition attachment line with the file's name (quoted, and RFC 6266 encoded),
// so that a browser saves it and never shows or runs it (uploaded attachments). What the
// request has written so far goes out first. True when the answer was sent completely.
bool ServeDownload(WebRequest& request, const wchar_t* path);
