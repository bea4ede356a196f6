#pragma once
// Creating and removing folders with their contents.

#include <windows.h>

// Creates one level; true when it was created.
bool MakeDirectory(const wchar_t* path);
// Creates every missing parent first, then the folder; true when the folder exists at the end.
bool CreateFolderTree(const wchar_t* path);
// Deletes all files and sub-folders below, then the folder; nothing for an empty path. True
// when the folder is gone. A directory link (reparse point), below or as the folder itself, is
// removed as a link: what it points to is never entered.
bool DeleteFolderTree(const wchar_t* path);
// The same, clearing each file's attributes (read-only, hidden, system) first.
bool ForceDeleteFolderTree(const wchar_t* path);
// The same, deleting each file with DeleteFileRetry and removing each folder under the
// sharing-violation waiting rule; a folder that no longer exists ends the waiting.
bool RemoveFolderTreeRetry(const wchar_t* path, DWORD budgetMs);
// Deletes the files directly inside the folder, then tries to remove the folder.
bool DeleteFolderFiles(const wchar_t* path);
