#include "crm/web/NoteFiles.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/NoteAttachments.h"
#include "quarn/files/FileIO.h"
#include "quarn/files/LPaths.h"

#include <windows.h>

#include <cwchar>

bool IsPathInsideFolder(const wchar_t* path, const wchar_t* folder, wchar_t* fullPath) {
    wchar_t fullFolder[MAX_PATH];
    DWORD pathLength = GetFullPathNameW(path, MAX_PATH, fullPath, nullptr);
    DWORD folderLength = GetFullPathNameW(folder, MAX_PATH, fullFolder, nullptr);
    if (!pathLength || pathLength >= MAX_PATH || !folderLength || folderLength >= MAX_PATH)
        return false;
    while (folderLength > 0 && fullFolder[folderLength - 1] == L'\\')
        fullFolder[--folderLength] = 0;
    // A stream name ("file:stream") or a device path never counts as inside.
    if (wcschr(fullPath + 2, L':') || wcsncmp(fullPath, L"\\\\", 2) == 0)
        return false;
    return pathLength > folderLength + 1 && _wcsnicmp(fullPath, fullFolder, folderLength) == 0 &&
           fullPath[folderLength] == L'\\';
}

bool IsServableNoteFile(const BusinessOptions& business, const wchar_t* path, wchar_t* fullPath) {
    wchar_t resolved[MAX_PATH], parent[MAX_PATH], noteId[MAX_PATH];
    DWORD length = GetFullPathNameW(path, MAX_PATH, resolved, nullptr);
    if (!length || length >= MAX_PATH)
        return false;
    GetDirectoryPart(parent, resolved);
    GetFileNamePart(noteId, parent);
    wchar_t own[kPathSize], ownFull[MAX_PATH];
    if (!GetNoteAttachmentFolder(business, noteId, own) || !IsPathInsideFolder(path, own, fullPath))
        return false;
    length = GetFullPathNameW(own, MAX_PATH, ownFull, nullptr);
    GetDirectoryPart(parent, fullPath);
    return length && length < MAX_PATH && _wcsicmp(parent, ownFull) == 0 && !IsDirectory(fullPath);
}
