#include "quarn/files/FileIO.h"

#include "quarn/base/LByteBuffer.h"
#include "quarn/base/LString.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/files/LPaths.h"

#include <cstdarg>
#include <cstring>
#include <memory>

bool FileExists(const wchar_t* path) {
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectory(const wchar_t* path) {
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int64_t GetFileSize64(HANDLE file) {
    int64_t size = 0;
    return FileSystem().GetSize(file, &size) ? size : 0;
}

int64_t GetFileSizeByPath(const wchar_t* path) {
    LFileHandle file(OpenFileShared(path));
    return file.IsOpen() ? GetFileSize64(file.Get()) : 0;
}

uint64_t GetFolderSize(const wchar_t* folder) {
    uint64_t total = 0;
    LFileFinder finder;
    for (bool more = finder.First(folder, L"*"); more; more = finder.Next()) {
        if (finder.IsDotEntry())
            continue;
        if (finder.IsFolder()) {
            wchar_t sub[kPathSize];
            total += GetFolderSize(JoinFolderName(sub, folder, finder.Name()));
        } else {
            total += static_cast<uint32_t>(finder.Size());
        }
    }
    return total;
}

bool IsFileLocked(const wchar_t* path) {
    HANDLE file = FileSystem().Create(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file != INVALID_HANDLE_VALUE) {
        FileSystem().Close(file);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

bool IsFolderWritable(const wchar_t* folder) {
    wchar_t name[32];
    wchar_t path[kPathSize];
    FormatStringW(name, 32, L"%x__wt", GetCurrentThreadId());
    JoinFolderName(path, folder, name);
    HANDLE file = FileSystem().Create(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    FileSystem().Close(file);
    FileSystem().Delete(path);
    return true;
}

int ReadFileBlock(HANDLE file, void* bytes, size_t n) {
    DWORD done = 0;
    if (!FileSystem().Read(file, bytes, static_cast<DWORD>(n), &done))
        return -1;
    return static_cast<int>(done);
}

bool WriteFileBytes(HANDLE file, const void* bytes, size_t n) {
    DWORD done = 0;
    return FileSystem().Write(file, bytes, static_cast<DWORD>(n), &done) && done == n;
}

bool WriteTextToFile(HANDLE file, const char* text) {
    return WriteFileBytes(file, text, strlen(text));
}

bool WriteWideAsUtf8ToFile(HANDLE file, const wchar_t* text) {
    LByteBuffer utf8;
    utf8.AppendWideAsUtf8(text);
    return WriteFileBytes(file, utf8.Data(), utf8.Length());
}

bool WriteFormattedToFile(HANDLE file, const char* format, ...) {
    LByteBuffer bytes;
    va_list args;
    va_start(args, format);
    bytes.FormatV(format, args);
    va_end(args);
    return WriteFileBytes(file, bytes.Data(), bytes.Length());
}

int64_t GetFilePosition(HANDLE file) {
    int64_t position = 0;
    return FileSystem().Seek(file, 0, FILE_CURRENT, &position) ? position : -1;
}

bool SetFilePosition(HANDLE file, int64_t position) {
    return FileSystem().Seek(file, position, FILE_BEGIN, nullptr);
}

bool StepBackOneByte(HANDLE file) {
    return FileSystem().Seek(file, -1, FILE_CURRENT, nullptr);
}

bool ReadWholeFile(HANDLE file, LByteBuffer& out) {
    out.Clear();
    int64_t size = 0;
    if (!FileSystem().GetSize(file, &size) || size < 0 || size > 0x7FFFFFFF)
        return false;
    std::unique_ptr<uint8_t[]> block(new uint8_t[static_cast<size_t>(size) + 1]);
    DWORD done = 0;
    if (size > 0 && !FileSystem().Read(file, block.get(), static_cast<DWORD>(size), &done))
        return false;
    out.Reserve(done + 1);
    out.Append(block.get(), done);
    out.Terminate();
    return true;
}

bool ReadWideTextFile(const wchar_t* path, LString& out) {
    out.Clear();
    LFileHandle file(OpenFileForReading(path, 1000));
    if (!file.IsOpen())
        return false;
    LByteBuffer bytes;
    if (!ReadWholeFile(file.Get(), bytes))
        return false;
    out.Assign(reinterpret_cast<const wchar_t*>(bytes.Data()), bytes.Length() / 2);
    return true;
}

time_t FileTimeToTime(const FILETIME& fileTime) {
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&fileTime, &local) || !FileTimeToSystemTime(&local, &st))
        return 0;
    struct tm parts = {};
    parts.tm_year = st.wYear - 1900;
    parts.tm_mon = st.wMonth - 1;
    parts.tm_mday = st.wDay;
    parts.tm_hour = st.wHour;
    parts.tm_min = st.wMinute;
    parts.tm_sec = st.wSecond;
    parts.tm_isdst = -1;
    return mktime(&parts);
}

FILETIME TimeToFileTime(time_t t) {
    FILETIME result = {};
    struct tm parts;
    if (localtime_s(&parts, &t) != 0)
        return result;
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(parts.tm_year + 1900);
    st.wMonth = static_cast<WORD>(parts.tm_mon + 1);
    st.wDay = static_cast<WORD>(parts.tm_mday);
    st.wHour = static_cast<WORD>(parts.tm_hour);
    st.wMinute = static_cast<WORD>(parts.tm_min);
    st.wSecond = static_cast<WORD>(parts.tm_sec);
    FILETIME local;
    if (SystemTimeToFileTime(&st, &local))
        LocalFileTimeToFileTime(&local, &result);
    return result;
}
