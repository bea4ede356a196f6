#pragma once
// Reading a POST body of URL form text into the request's parameters: by the request loop for
// ordinary pages, and by the record pages that read their own bodies when the body is not a
// multipart upload.

struct WebRequest;

// Reads the Content-Length bytes (none when it is missing or below 1) within the length +
// extraMs and parses them into the parameters. Above 3,000,000 bytes it answers "500 Content
// Length Too Long" and reads nothing; a failed receive is logged. False in both cases: the
// connection must then be closed.
bool ReadUrlFormBody(WebRequest& request, unsigned extraMs);
