#pragma once
// The progress of the uploads under way, by browser id: "<bytes read> <total bytes>". Entries
// are made when an upload starts and kept while the process runs; every read and write is
// under the table's own lock.

#include <cstdint>

// Adds the count to the browser id's bytes read (0 when it has no record yet) and stores the
// total with it.
void AddUploadProgress(int64_t addedBytes, int64_t totalBytes, int browserId);
// The browser id's record; false (both 0) when there is none.
bool GetUploadProgress(int browserId, int64_t* bytesRead, int64_t* totalBytes);
