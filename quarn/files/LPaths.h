#pragma once
// Path joining and splitting in fixed buffers of 260 characters (at most 259 plus the
// terminator); longer results are cut.

#include <cstddef>

constexpr size_t kPathSize = 260;

// The folder (at most 258 characters), a backslash unless the folder is empty or already ends
// in '\' or '/', then name and suffix; at most 259 characters in all. out may be folder's own
// buffer. Answers out.
wchar_t* JoinPath(wchar_t* out, const wchar_t* folder, const wchar_t* name, const wchar_t* suffix);
wchar_t* JoinFolderName(wchar_t* out, const wchar_t* folder, const wchar_t* name);
// The text before the last '\' or '/'; empty without a separator, or "/" when the path starts
// with a single '/'.
wchar_t* GetDirectoryPart(wchar_t* out, const wchar_t* path);
// The text after the last separator (at most 259 characters); empty for a bare drive ("C:").
wchar_t* GetFileNamePart(wchar_t* out, const wchar_t* path);
// The file name without its last extension; a leading dot is kept (".profile").
wchar_t* GetFileBaseName(const wchar_t* path, wchar_t* out);
// The last extension with its dot (".dat"), empty when there is none.
wchar_t* GetFileExtension(wchar_t* out, const wchar_t* path);
// The path up to and including the first separator after its first 3 characters; without that
// separator when the path does not start with a letter ("C:\" keeps its backslash,
// "\\server\share\x" gives "\\server\share").
wchar_t* GetDriveRoot(const wchar_t* path, wchar_t* out);
// A path on a local drive: a drive letter, a colon and a separator, and no further colon (no
// UNC path "\\server\share", device path "\\.\x" or "\\?\x", relative path or stream).
bool IsLocalDrivePath(const wchar_t* path);
