#include "quarn/files/FolderTree.h"

#include "quarn/files/FileIO.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/files/LFileSystem.h"
#include "quarn/files/LPaths.h"

namespace {

enum class Removal { Plain, ClearAttributes, WithWaits };

bool DeleteOneFile(const wchar_t* path, Removal how, DWORD budgetMs) {
    if (how == Removal::ClearAttributes)
        SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    if (how == Removal::WithWaits)
        return DeleteFileRetry(budgetMs, path);
    return FileSystem().Delete(path);
}

bool RemoveOneFolder(const wchar_t* path, Removal how, DWORD budgetMs) {
    if (how != Removal::WithWaits)
        return FileSystem().RemoveFolder(path);
    return RetryOnSharingViolation((budgetMs + 127) / 128, budgetMs, [path] {
        // A folder that is gone already needs no more waiting.
        return FileSystem().RemoveFolder(path) || !FileExists(path);
    });
}

bool IsLink(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Windows removes a directory link as a folder; Wine's links to folders are Unix symbolic
// links, which go as files.
bool RemoveLink(const wchar_t* path) {
    return FileSystem().RemoveFolder(path) || FileSystem().Delete(path);
}

bool RemoveTree(const wchar_t* path, Removal how, DWORD budgetMs) {
    if (!path || !path[0])
        return false;
    // A directory link goes by itself: what it points to belongs to someone else.
    if (IsLink(GetFileAttributesW(path)))
        return RemoveLink(path);
    LFileFinder finder;
    for (bool more = finder.First(path, L"*"); more; more = finder.Next()) {
        if (finder.IsDotEntry())
            continue;
        wchar_t entry[kPathSize];
        JoinFolderName(entry, path, finder.Name());
        if (finder.IsFolder() && IsLink(finder.Attributes()))
            RemoveLink(entry);
        else if (finder.IsFolder())
            RemoveTree(entry, how, budgetMs);
        else
            DeleteOneFile(entry, how, budgetMs);
    }
    finder.Close();
    return RemoveOneFolder(path, how, budgetMs);
}

} // namespace

bool MakeDirectory(const wchar_t* path) {
    return CreateDirectoryW(path, nullptr) != FALSE;
}

bool CreateFolderTree(const wchar_t* path) {
    if (!path || !path[0])
        return false;
    if (IsDirectory(path))
        return true;
    wchar_t parent[kPathSize];
    GetDirectoryPart(parent, path);
    if (parent[0] && !IsDirectory(parent))
        CreateFolderTree(parent);
    MakeDirectory(path);
    return IsDirectory(path);
}

bool DeleteFolderTree(const wchar_t* path) {
    return RemoveTree(path, Removal::Plain, 0);
}

bool ForceDeleteFolderTree(const wchar_t* path) {
    return RemoveTree(path, Removal::ClearAttributes, 0);
}

bool RemoveFolderTreeRetry(const wchar_t* path, DWORD budgetMs) {
    return RemoveTree(path, Removal::WithWaits, budgetMs);
}

bool DeleteFolderFiles(const wchar_t* path) {
    if (!path || !path[0])
        return false;
    LFileFinder finder;
    for (bool more = finder.First(path, L"*"); more; more = finder.Next()) {
        if (finder.IsFolder())
            continue;
        wchar_t entry[kPathSize];
        FileSystem().Delete(JoinFolderName(entry, path, finder.Name()));
    }
    finder.Close();
    return FileSystem().RemoveFolder(path);
}
