#include "crm/records/NoteAttachments.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/records/RecordTables.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LFileFinder.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecord.h"

#include <cwchar>

namespace {

bool CopyIntoFolder(const wchar_t* folder, const wchar_t* source, LRecord& note) {
    wchar_t name[kPathSize], target[kPathSize];
    GetFileNamePart(name, source);
    if (!name[0] || !CreateFolderTree(folder))
        return false;
    JoinFolderName(target, folder, name);
    if (!CopyFileRetry(kRecordBudgetMs, source, target))
        return false;
    note.SetString(kNoteAttachment, target);
    return true;
}

} // namespace

bool GetNoteAttachmentFolder(const BusinessOptions& options, const wchar_t* noteId, wchar_t* out) {
    out[0] = 0;
    if (!IsSafeRecordId(noteId))
        return false;
    wchar_t notes[kPathSize];
    JoinFolderName(out, GetNotesFolder(options, notes), noteId);
    return true;
}

bool DeleteNoteAttachments(const BusinessOptions& options, LRecord& note) {
    wchar_t attachment[kPathSize];
    note.GetString(attachment, kNoteAttachment, L"");
    if (!attachment[0])
        return true;
    wchar_t folder[kPathSize];
    if (GetNoteAttachmentFolder(options, note.Id(), folder))
        ForceDeleteFolderTree(folder);
    note.SetString(kNoteAttachment, L"");
    return note.Flush();
}

bool CopyNoteAttachment(const BusinessOptions& options, LRecord& note, const wchar_t* source) {
    if (!source || !source[0]) {
        DeleteNoteAttachments(options, note);
        return false;
    }
    wchar_t name[kPathSize];
    return ReplaceNoteAttachment(options, note, source, GetFileNamePart(name, source));
}

bool ReplaceNoteAttachment(const BusinessOptions& options, LRecord& note, const wchar_t* source,
                           const wchar_t* fileName) {
    wchar_t folder[kPathSize], staged[kPathSize], target[kPathSize];
    if (!fileName[0] || !GetNoteAttachmentFolder(options, note.Id(), folder) ||
        !CreateFolderTree(folder) || !GetTempFileNameW(folder, L"new", 0, staged))
        return false;
    if (!CopyFileRetry(kRecordBudgetMs, source, staged)) {
        DeleteFileW(staged);
        return false;
    }
    // The old attachment goes only now that the new one is safely in the folder.
    LFileFinder finder;
    for (bool more = finder.First(folder, L"*"); more; more = finder.Next()) {
        wchar_t path[kPathSize];
        JoinFolderName(path, folder, finder.Name());
        if (finder.IsDotEntry() || _wcsicmp(path, staged) == 0)
            continue;
        if (finder.IsFolder()) {
            ForceDeleteFolderTree(path);
        } else {
            SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
            DeleteFileRetry(kRecordBudgetMs, path);
        }
    }
    finder.Close();
    JoinFolderName(target, folder, fileName);
    if (!MoveFileRetry(staged, target)) {
        // The copy stays under its staging name rather than being lost.
        CopyStringW(staged, target, kPathSize);
    }
    note.SetString(kNoteAttachment, target);
    return note.Flush();
}

bool KeepNoteAttachmentInFolder(const BusinessOptions& options, LRecord& note) {
    wchar_t attachment[kPathSize], folder[kPathSize], current[kPathSize];
    note.GetString(attachment, kNoteAttachment, L"");
    // Only files on a local drive move: a network or device path named in a record (which the
    // web service or another program may have written) is never read on its say-so.
    if (!IsLocalDrivePath(attachment) || !GetNoteAttachmentFolder(options, note.Id(), folder))
        return false;
    GetDirectoryPart(current, attachment);
    if (_wcsicmp(current, folder) == 0)
        return false;
    return CopyIntoFolder(folder, attachment, note);
}

bool IsAttachmentInNoteFolder(const BusinessOptions& options, const LRecord& note) {
    wchar_t attachment[kPathSize], folder[kPathSize], current[kPathSize];
    note.GetString(attachment, kNoteAttachment, L"");
    if (!IsLocalDrivePath(attachment) || wcsstr(attachment, L"..") ||
        !GetNoteAttachmentFolder(options, note.Id(), folder))
        return false;
    GetDirectoryPart(current, attachment);
    return _wcsicmp(current, folder) == 0;
}
