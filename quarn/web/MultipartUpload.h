#pragma once
// Reading a multipart/form-data body: file parts stream through an 8,192-byte window into
// temporary files, text parts go into the request's parameters, and the browser id's progress
// record follows every flushed byte.

#include <cstdint>

struct WebRequest;

// One file part of an upload; the page that read the upload owns the list and deletes the
// temporary files with it (FreeUploadedFiles).
struct UploadedFile {
    UploadedFile* next;
    wchar_t fieldName[260];
    wchar_t fileName[260]; // as the browser sent it, reduced to its last path component
    wchar_t tempPath[260];
};

// Reads the body to its closing delimiter, never past Content-Length. False when the body is
// not multipart (no boundary), is larger than 20,000,000 bytes (tooLarge set, nothing read),
// ends without parts, or a read fails (the part being written is deleted; files of earlier
// parts stay in the list).
bool ReadMultipartUpload(WebRequest& request, UploadedFile** uploads, bool* tooLarge);

// Deletes every temporary file of the list and frees it.
void FreeUploadedFiles(UploadedFile*& uploads);
