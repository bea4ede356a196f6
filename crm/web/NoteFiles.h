#pragma once
// The note files the service hands out: only a file already inside a note's attachment
// folder ("<business>\Notes\<note id>\<name>"). The service never copies, moves or
// opens a file because a record or a request names it elsewhere: bringing an outside file in
// is the desktop's job, which runs with the user's own rights.

class BusinessOptions;

// The file lies inside the folder once "." and ".." are resolved (and is not the folder);
// fullPath (MAX_PATH) receives the resolved path.
bool IsPathInsideFolder(const wchar_t* path, const wchar_t* folder, wchar_t* fullPath);
// The path names a file (no folder, no stream) directly inside the attachment folder of a
// note of the business; fullPath (MAX_PATH) receives the resolved path.
bool IsServableNoteFile(const BusinessOptions& business, const wchar_t* path, wchar_t* fullPath);
