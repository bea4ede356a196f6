#pragma once
// The payload file that "-instdata" names: the files of the install file table concatenated in
// table order, then one 32-bit little-endian size per row (0: not in this payload), then the
// 32-bit little-endian sum of every data byte, modulo 2^32.

#include <windows.h>

#include <cstddef>
#include <cstdint>

class LJobContext;

// One row of the install file table: written into the install folder when subfolder is null,
// else into that sub-folder of the data root.
struct InstallFileRow {
    const wchar_t* subfolder;
    const wchar_t* name;
};

constexpr size_t kInstallFileCount = 29;
// The row at index (0 to kInstallFileCount - 1): the web files with the contact import
// library as the 10th row and zlib1.dll as the last.
InstallFileRow InstallFileAt(size_t index);

struct PayloadLayout {
    uint32_t sizes[kInstallFileCount] = {};
    uint32_t checksum = 0;
    // Sum of the sizes: where the size table starts.
    uint64_t dataLength = 0;
};

enum class PayloadCheck {
    Good,
    Unreadable,       // the file could not be read to its end
    LengthMismatch,   // data, size table and checksum do not add up to the file's length
    ChecksumMismatch, // the data bytes do not sum to the stored checksum
    Cancelled,
};

// Reads the trailer and checks the whole file against it, reading every data byte once; the
// layout is filled when the trailer could be read. The file position is left anywhere.
PayloadCheck CheckPayload(HANDLE payload, PayloadLayout* layout, LJobContext& job);
