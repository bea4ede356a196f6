#include "quarn/store/RecordNumbers.h"

#include "quarn/base/TextConvert.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecord.h"

#include <climits>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The numbers of one folder known to be taken, and the lowest one known free.
struct FolderNumbers {
    std::vector<bool> taken; // by number; 0 is never a record number
    int lowestFree = 1;

    bool IsTaken(int n) const { return size_t(n) < taken.size() && taken[size_t(n)]; }
    void SetTaken(int n, bool flag) {
        if (size_t(n) >= taken.size())
            taken.resize(size_t(n) + 1, false);
        taken[size_t(n)] = flag;
    }
    int FreeFrom(int n) const {
        while (n < INT_MAX && IsTaken(n))
            ++n;
        return n;
    }
};

std::mutex g_lock;
std::map<std::wstring, FolderNumbers> g_folders;

// The record number a file base name or id stands for ("%d" of a positive number), else 0.
int RecordNumberOf(const wchar_t* text) {
    if (text[0] < L'1' || text[0] > L'9' || wcslen(text) > 9)
        return 0;
    int n = 0;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p < L'0' || *p > L'9')
            return 0;
        n = n * 10 + (*p - L'0');
    }
    return n;
}

// One key per folder however it is spelt: lower case, backslashes, no trailing separator.
std::wstring FolderKey(const wchar_t* folder) {
    std::wstring key(folder);
    for (wchar_t& c : key)
        if (c == L'/')
            c = L'\\';
    while (!key.empty() && key.back() == L'\\')
        key.pop_back();
    if (!key.empty())
        CharLowerBuffW(key.data(), DWORD(key.size()));
    return key;
}

FolderNumbers ListFolderNumbers(const wchar_t* folder) {
    FolderNumbers numbers;
    LFileFinder finder;
    for (bool more = finder.First(folder, L"*.dat"); more; more = finder.Next()) {
        wchar_t extension[kPathSize];
        if (finder.IsFolder() || _wcsicmp(GetFileExtension(extension, finder.Name()), L".dat"))
            continue;
        wchar_t base[kPathSize];
        if (int n = RecordNumberOf(GetFileBaseName(finder.Name(), base)))
            numbers.SetTaken(n, true);
    }
    numbers.lowestFree = numbers.FreeFrom(1);
    return numbers;
}

} // namespace

HANDLE CreateNumberedRecordFile(const wchar_t* folder, int* number) {
    *number = 0;
    std::lock_guard<std::mutex> hold(g_lock);
    std::wstring key = FolderKey(folder);
    auto found = g_folders.find(key);
    if (found == g_folders.end())
        found = g_folders.emplace(key, ListFolderNumbers(folder)).first;
    FolderNumbers& numbers = found->second;
    for (int n = numbers.lowestFree; n < INT_MAX; n = numbers.FreeFrom(n + 1)) {
        wchar_t id[16];
        wchar_t path[kPathSize];
        FormatStringW(id, 16, L"%d", n);
        HANDLE file = FileSystem().Create(LRecord::MakeFilePath(path, folder, id),
                                          GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL);
        DWORD error = GetLastError();
        if (file == INVALID_HANDLE_VALUE && error != ERROR_FILE_EXISTS &&
            error != ERROR_ALREADY_EXISTS)
            return INVALID_HANDLE_VALUE;
        // Taken by this create or, before it, by another process.
        numbers.SetTaken(n, true);
        if (n == numbers.lowestFree)
            numbers.lowestFree = numbers.FreeFrom(n + 1);
        if (file != INVALID_HANDLE_VALUE) {
            *number = n;
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

void NoteRecordFileDeleted(const wchar_t* folder, const wchar_t* id) {
    int n = RecordNumberOf(id);
    if (!n)
        return;
    std::lock_guard<std::mutex> hold(g_lock);
    auto found = g_folders.find(FolderKey(folder));
    if (found == g_folders.end())
        return;
    found->second.SetTaken(n, false);
    if (n < found->second.lowestFree)
        found->second.lowestFree = n;
}
