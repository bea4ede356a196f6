#pragma once
// Answers a request with a file: entity tag and Last-Modified with their 304 answers, one byte
// range (206 or 416), the MIME type and caching of the file's extension, and the body streamed
// in chunks of 1,280 bytes.

#include "quarn/net/LConnection.h"

struct WebRequest;

// How the browser is to take the file: as its type says, or always saved as a download
// (Content-Disposition: attachment and nosniff, whatever the extension), for files that users
// uploaded.
enum class StaticFileUse { AsTyped, Download };

// path: the file's full path. request: null serves without honouring Range. True when the
// answer was sent completely.
bool ServeStaticFile(LJobContext& job, LConnection& connection, const wchar_t* path,
                     const wchar_t* ifNoneMatch, const wchar_t* ifModifiedSince,
                     const WebRequest* request, StaticFileUse use = StaticFileUse::AsTyped);
