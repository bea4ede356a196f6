#pragma once
// Existence, sizes, plain reads and writes on open handles, and file times. Reads and writes go
// through FileSystem(), so tests can make them fail.

#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <ctime>

class LString;
class LByteBuffer;

// A file or a folder of that name exists.
bool FileExists(const wchar_t* path);
bool IsDirectory(const wchar_t* path);
// The size of an open file; 0 on failure.
int64_t GetFileSize64(HANDLE file);
// The size of a file by its path; 0 when it cannot be opened.
int64_t GetFileSizeByPath(const wchar_t* path);
// The total of the low 32 bits of the sizes of every file below the folder.
uint64_t GetFolderSize(const wchar_t* folder);
// Opening the existing file for writing fails with a sharing violation.
bool IsFileLocked(const wchar_t* path);
// A probe file "<thread id in hex>__wt" can be created in the folder (it is deleted again).
bool IsFolderWritable(const wchar_t* folder);

// One read of at most n bytes; answers the number read, or -1 on failure.
int ReadFileBlock(HANDLE file, void* bytes, size_t n);
// True when all n bytes were written.
bool WriteFileBytes(HANDLE file, const void* bytes, size_t n);
// A narrow text without its terminator; true when all of it was written.
bool WriteTextToFile(HANDLE file, const char* text);
// The text converted to UTF-8; true when all of it was written.
bool WriteWideAsUtf8ToFile(HANDLE file, const wchar_t* text);
// The bytes of a printf-style narrow format (with the %H and %U conversions); true when all
// written.
bool WriteFormattedToFile(HANDLE file, const char* format, ...);
// -1 on failure.
int64_t GetFilePosition(HANDLE file);
bool SetFilePosition(HANDLE file, int64_t position);
bool StepBackOneByte(HANDLE file);
// A whole file into a byte buffer (its 64-bit size, one read); false when it cannot be read.
bool ReadWholeFile(HANDLE file, LByteBuffer& out);
// A whole UTF-16 file into out (opened with a 1,000 ms budget; an odd last byte is dropped).
bool ReadWideTextFile(const wchar_t* path, LString& out);

// A file time, through local time, to a time value; and back.
time_t FileTimeToTime(const FILETIME& fileTime);
FILETIME TimeToFileTime(time_t t);
