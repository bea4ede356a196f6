// The attachment menu of the notes lists: open the attachment of a note, or choose another.

#include "crm/related/RelatedLists.h"
#include "crm/related/RelatedListTables.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/NoteAttachments.h"
#include "crm/related/QuickAddDialogs.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "quarn/files/FileRetry.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecord.h"
#include "quarn/system/ShellOpen.h"
#include "quarn/ui/frame/FrameMenus.h"

#include <cwchar>

namespace {

AttachmentChooser g_chooser = ChooseAttachmentFile;

// Opens the note of the first selected row of the notes list.
bool OpenSelectedNote(EntityListWindow& window, LRecord& note, int* row) {
    int listId = window.RelatedListId(kRelatedNotesList);
    if (listId < 0 || !window.Item(listId))
        return false;
    *row = window.GetSelectedListRow(listId);
    wchar_t id[kPathSize], folder[kPathSize];
    ReadRelatedRowId(window, listId, *row, id);
    if (!id[0] || !IsSafeRecordId(id))
        return false;
    return note.Open(id, window.Options()->TableFolder(folder, kNotesTable));
}

} // namespace

void SetAttachmentChooser(AttachmentChooser chooser) {
    g_chooser = chooser ? chooser : ChooseAttachmentFile;
}

bool ReplaceNoteAttachment(const BusinessOptions& options, LRecord& note, const wchar_t* source) {
    wchar_t folder[kPathSize], sourceFolder[kPathSize];
    GetDirectoryPart(sourceFolder, source ? source : L"");
    if (!source || !source[0] || !GetNoteAttachmentFolder(options, note.Id(), folder) ||
        _wcsicmp(sourceFolder, folder) != 0)
        return CopyNoteAttachment(options, note, source);
    // The file is about to be deleted with the folder: keep it aside under its own name.
    wchar_t name[kPathSize], temporary[kPathSize], aside[kPathSize], copy[kPathSize];
    GetFileNamePart(name, source);
    if (!GetTempPathW(kPathSize, temporary) || !GetTempFileNameW(temporary, L"att", 0, aside))
        return false;
    DeleteFileW(aside);
    if (!CreateDirectoryW(aside, nullptr))
        return false;
    JoinFolderName(copy, aside, name);
    bool stored =
        CopyFileRetry(kRecordBudgetMs, source, copy) && CopyNoteAttachment(options, note, copy);
    DeleteFileW(copy);
    RemoveDirectoryW(aside);
    return stored;
}

void ShowNoteAttachmentMenu(EntityListWindow& window, int ownerType) {
    int listId = window.RelatedListId(kRelatedNotesList);
    if (listId < 0 || !window.Item(listId))
        return;
    int row = window.GetSelectedListRow(listId);
    if (row < 0)
        return;
    wchar_t attachment[kPathSize];
    window.GetListItemText(listId, row, 3, attachment);
    AttachmentCommands commands = AttachmentCommandsOf(ownerType);
    LPopupMenu menu(nullptr, 0);
    menu.AppendItem(commands.open, L"Open attachment");
    menu.AppendItem(commands.select, L"Select attachment");
    menu.EnableItem(commands.open, attachment[0] != 0);
    window.ShowPopupMenuAtCursor(menu.Root());
}

void OpenNoteAttachment(EntityListWindow& window) {
    LRecord note;
    int row = -1;
    if (!OpenSelectedNote(window, note, &row))
        return;
    wchar_t attachment[kPathSize];
    note.GetString(attachment, kNoteAttachment, L"");
    // Only the note's own copy: a path written into the record elsewhere (a network share,
    // a program) is not handed to the shell.
    if (IsAttachmentInNoteFolder(*window.Options(), note))
        OpenLocalDocument(attachment);
}

void SelectNoteAttachment(EntityListWindow& window) {
    wchar_t chosen[kPathSize] = L"";
    if (!g_chooser(window.Handle(), chosen))
        return;
    LRecord note;
    int row = -1;
    if (!OpenSelectedNote(window, note, &row))
        return;
    wchar_t attachment[kPathSize], fileName[kPathSize];
    note.GetString(attachment, kNoteAttachment, L"");
    if (_wcsicmp(chosen, attachment) == 0)
        return;
    ReplaceNoteAttachment(*window.Options(), note, chosen);
    GetFileNamePart(fileName, note.GetString(attachment, kNoteAttachment, L""));
    window.SetListItemText(window.RelatedListId(kRelatedNotesList), row, 3, fileName);
}
