#pragma once
// The static files of the web pages: their names (the "Web" rows of the installer's file
// table, in its order) and how the data root's "Web" folder is brought up to date from newer
// copies. The build puts the files in "Web" beside the program; the service's web server
// refreshes the data root's folder from there at start, and the installer writes its payload
// through the same per-file rule.

#include <cstddef>

extern const wchar_t* const kWebFileNames[];
extern const size_t kWebFileCount;

enum class WebFileUpdate {
    Current, // the target is as new as the source (or newer): left as it was
    Copied,  // the target was missing or older and now is a copy of the source
    Failed,  // the source could not be read or the target not written; the target is unchanged
};

// Brings target up to date with source: copied when target is missing or its last write is
// older than the source's, so a file edited in the Web folder after the copy is kept. The copy
// is written beside the target and then moved over it, so a reader or a crash sees the whole
// old file or the whole new one, never a part.
WebFileUpdate UpdateFileFromNewer(const wchar_t* source, const wchar_t* target);

struct WebFileRefresh {
    int copied = 0;
    int failed = 0;  // each logged with its name and error
    int missing = 0; // listed files that the source folder lacks
};

// Every listed file of sourceFolder into webFolder (made when missing) by UpdateFileFromNewer;
// files that are not listed are neither copied nor touched.
WebFileRefresh RefreshWebFiles(const wchar_t* sourceFolder, const wchar_t* webFolder);

// The "Web" folder beside the running program into out (260 characters); false when the
// program's path is not known.
bool GetProgramWebFolder(wchar_t* out);
