#pragma once
// How often each command was used: a process-wide table of {command id, count} entries (id 0
// is a free entry), kept between runs in the file "CorvaneCounts.txt" of the temporary folder
// as a 32-bit entry count followed by the 8-byte entries, little-endian.

#include <cstdint>

struct LCommandUseEntry {
    uint32_t commandId;
    uint32_t count;
};

constexpr int kUsageTableFirstSize = 64;
constexpr int kUsageCountsMaxLoaded = 256;

// Ignores id 0. Makes the table with 64 free entries on first use, then increments the entry
// of the id or takes the first free one; a full table doubles.
void CountCommandUse(uint32_t commandId);
// The table (entries and slots in use, free ones included).
const LCommandUseEntry* GetUsageCounts(int* entryCount);
// The use count of the id, 0 when never used.
uint32_t GetCommandUseCount(uint32_t commandId);
// Exactly n zeroed entries (the table emptied when n is 0).
void ResizeUsageCounts(int n);

// The counts file: the temporary folder's "CorvaneCounts.txt" (out holds 260 characters).
void GetUsageCountsPath(wchar_t* out);
// Reads at most 256 entries; a missing or unreadable file leaves the table as it was.
void LoadUsageCounts();
// Rewrites the file with the whole table; false when it could not be written.
bool WriteUsageCounts();
// Deletes the file (a new installation starts counting afresh); true when none is left.
bool DeleteUsageCounts();
