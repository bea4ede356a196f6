#pragma once
// Turns the items chosen in the shell's open dialog into paths on disk: file-system items as
// they are, stream items (phones, cameras, cloud places) copied into a new folder of their own
// under the temporary folder.

#include "quarn/files/LPaths.h"
#include "quarn/threads/LJobContext.h"

#include <shobjidl.h>

#include <cstdint>

class LStringList;

struct LFileImportJob {
    IShellItem* const* items = nullptr;
    size_t count = 0;
    LStringList* results = nullptr;
    // Where the import makes its own folder; no trailing backslash.
    wchar_t tempFolder[kPathSize] = L"";
    // Total size of the stream items (0: unknown, no progress).
    uint64_t totalBytes = 0;
    // The import's own folder, made for the first stream item.
    wchar_t importFolder[kPathSize] = L"";
    uint64_t copiedBytes = 0;
};

// An item offered only as a stream: SFGAO_STREAM without SFGAO_FILESYSTEM.
bool IsStreamOnlyItem(IShellItem* item);
// The sizes the stream items report (IStream::Stat).
uint64_t SumStreamItemSizes(IShellItem* const* items, size_t count);
// Every item in order; 0 when done, 1 when the job was cancelled. A stream that cannot be
// opened or copied is left out of the results and leaves no file behind.
int RunFileImport(LFileImportJob& job, LJobContext& context);

// The bare file name of a name a stream reports: the part after the last separator or drive
// colon, characters not allowed in file names replaced by '_', trailing dots and spaces
// dropped; "Imported file" when nothing is left or only dots remain; a reserved device name
// ("CON", "nul.txt", "COM1.log") gets a '_' before it. out holds 260.
void MakeSafeFileName(const wchar_t* reported, wchar_t* out);
