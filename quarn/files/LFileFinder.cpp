#include "quarn/files/LFileFinder.h"

#include "quarn/files/LPaths.h"

#include <cwchar>

bool LFileFinder::First(const wchar_t* folder, const wchar_t* pattern) {
    Close();
    wchar_t path[kPathSize];
    JoinFolderName(path, folder, pattern);
    m_find = FindFirstFileW(path, &m_entry);
    return IsOpen();
}

bool LFileFinder::Next() {
    if (!IsOpen())
        return false;
    if (FindNextFileW(m_find, &m_entry))
        return true;
    Close();
    return false;
}

void LFileFinder::Close() {
    if (IsOpen())
        FindClose(m_find);
    m_find = INVALID_HANDLE_VALUE;
}

bool LFileFinder::IsDotEntry() const {
    return wcscmp(m_entry.cFileName, L".") == 0 || wcscmp(m_entry.cFileName, L"..") == 0;
}

uint64_t LFileFinder::Size() const {
    return (static_cast<uint64_t>(m_entry.nFileSizeHigh) << 32) | m_entry.nFileSizeLow;
}
