#pragma once
// A directory search: the entries of a folder that match a pattern ("*.dat").

#include <windows.h>
#include <cstdint>

class LFileFinder {
public:
    LFileFinder() = default;
    LFileFinder(const LFileFinder&) = delete;
    LFileFinder& operator=(const LFileFinder&) = delete;
    ~LFileFinder() { Close(); }

    // Starts a search in the folder; false (and closed) when nothing matches.
    bool First(const wchar_t* folder, const wchar_t* pattern);
    // Moves to the next entry; closes the search after the last one.
    bool Next();
    void Close();
    bool IsOpen() const { return m_find != INVALID_HANDLE_VALUE; }

    // "." or "..".
    bool IsDotEntry() const;
    bool IsFolder() const { return (m_entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    const wchar_t* Name() const { return m_entry.cFileName; }
    DWORD Attributes() const { return m_entry.dwFileAttributes; }
    uint64_t Size() const;

private:
    HANDLE m_find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW m_entry = {};
};
