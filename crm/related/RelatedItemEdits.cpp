// Adding, editing and deleting the items of the related lists through the quick-add dialogs.

#include "crm/related/RelatedLists.h"
#include "crm/related/RelatedListTables.h"

#include "crm/business/BusinessOptions.h"
#include "crm/related/QuickAddDialogs.h"
#include "crm/records/ItemDeletes.h"
#include "crm/records/NoteAttachments.h"
#include "crm/records/RecordDeletes.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RecordLookups.h"
#include "crm/views/EntityPropertyPanel.h"
#include "quarn/base/DateTimeText.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/FolderTree.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecord.h"
#include "quarn/ui/MessageBoxes.h"

#include <commctrl.h>

#include <cwchar>
#include <ctime>

namespace {

void ShowNotSaved(EntityListWindow& window) {
    ShowErrorMessageBox(window.Handle(), kRecordInUseText, L"Corvane");
}

wchar_t* TableFolder(const EntityListWindow& window, const wchar_t* table, wchar_t* out) {
    return window.Options()->TableFolder(out, table);
}

// The first selected row of the active list and its record id; false when there is none.
bool FirstSelectedItem(const EntityListWindow& window, int* listId, int* row, wchar_t* id) {
    *listId = ActiveRelatedListId(window);
    if (*listId < 0 || !window.Item(*listId))
        return false;
    *row = window.GetSelectedListRow(*listId);
    if (*row < 0)
        return false;
    ReadRelatedRowId(window, *listId, *row, id);
    return id[0] != 0;
}

void SetLink(LRecord& record, const wchar_t* typeField, const wchar_t* idField,
             const wchar_t* ownerId, int ownerType) {
    record.SetString(idField, ownerId);
    record.SetInt(typeField, ownerType);
}

// The note's cells 1 to 3 from the record.
void NoteCells(const LRecord& note, wchar_t* subject, LString& text, wchar_t* fileName) {
    wchar_t attachment[kPathSize];
    note.GetString(subject, kNoteSubject, L"");
    note.GetLString(kNote, text);
    GetFileNamePart(fileName, note.GetString(attachment, kNoteAttachment, L""));
}

void ToTodo(LRecord& todo, const TodoDialogValues& values) {
    todo.SetString(kTodoName, values.name);
    todo.SetString(kTodoDescription, values.description.Text());
    todo.SetString(kTodoStatus, values.status);
    todo.SetInt(kTodoPriority, values.priority);
}

// The event's fields from the dialog; the reminder is off (0) for a start already past, while
// the minutes stay on show.
void ToEvent(LRecord& event, const EventDialogValues& values) {
    wchar_t start[32];
    FormatDateTimeText(static_cast<time_t>(values.startTime), start);
    event.SetString(kCalendarNoteName, values.topic);
    event.SetString(kCalendarNoteDescription, values.description.Text());
    event.SetString(kCalendarNoteType, values.type);
    event.SetString(kCalendarNoteStatus, values.status);
    event.SetString(kCalendarNoteAssignedTo, values.owner);
    event.SetString(kCalendarNoteDuration, values.duration);
    event.SetString(kCalendarNoteDateTimeStart, start);
    event.SetInt(kCalendarNoteReminderDisplay, values.reminder);
    bool past = values.startTime < static_cast<long long>(time(nullptr));
    event.SetInt(kCalendarNoteReminder, past ? 0 : values.reminder);
}

void SetEventRow(EntityListWindow& window, int listId, int row, const EventDialogValues& values,
                 const wchar_t* id) {
    wchar_t start[32], reminder[16];
    FormatDateTimeText(static_cast<time_t>(values.startTime), start);
    FormatStringW(reminder, 16, L"%d", values.reminder);
    const wchar_t* cells[] = {values.topic,
                              values.description.Text(),
                              values.type,
                              values.status,
                              values.owner,
                              values.duration,
                              start,
                              reminder,
                              id};
    if (row < 0) {
        row = AppendRelatedRow(window, listId, cells, kEventColumns);
        SelectOnlyRelatedRow(window, listId, row);
    } else {
        SetRelatedRowCells(window, listId, row, cells, kEventColumns - 2);
    }
}

void SetTodoRow(EntityListWindow& window, int listId, int row, const TodoDialogValues& values,
                const wchar_t* id) {
    wchar_t priority[16];
    FormatStringW(priority, 16, L"%d", values.priority);
    const wchar_t* cells[] = {values.name, values.description.Text(), values.status, priority, id};
    if (row < 0) {
        row = AppendRelatedRow(window, listId, cells, kTodoColumns);
        SelectOnlyRelatedRow(window, listId, row);
    } else {
        SetRelatedRowCells(window, listId, row, cells, kTodoColumns - 2);
    }
}

void SetContactRow(EntityListWindow& window, int listId, int row,
                   const ContactDialogValues& values) {
    const wchar_t* cells[] = {values.firstName,      values.lastName, values.description.Text(),
                              values.address.Text(), values.email,    values.homePhone,
                              values.mobile,         values.id};
    if (row < 0) {
        row = AppendRelatedRow(window, listId, cells, kContactColumns);
        SelectOnlyRelatedRow(window, listId, row);
    } else {
        SetRelatedRowCells(window, listId, row, cells, kContactColumns - 2);
    }
}

void SetNoteRow(EntityListWindow& window, int listId, int row, const LRecord& note) {
    wchar_t subject[kPathSize], fileName[kPathSize];
    LString text;
    NoteCells(note, subject, text, fileName);
    const wchar_t* cells[] = {subject, text.Text(), fileName, note.Id()};
    if (row < 0) {
        row = AppendRelatedRow(window, listId, cells, kNoteColumns);
        SelectOnlyRelatedRow(window, listId, row);
    } else {
        SetRelatedRowCells(window, listId, row, cells, kNoteColumns - 2);
    }
}

void AddContact(EntityListWindow& window, const wchar_t* accountId, int listId) {
    ContactDialogValues values;
    if (!RunContactDialog(window.Handle(), true, *window.Options(), values))
        return;
    wchar_t folder[kPathSize];
    LRecord contact;
    if (!contact.Open(values.id, TableFolder(window, kContactsTable, folder)))
        return;
    contact.SetString(kContactAccountID, accountId);
    if (!contact.Flush())
        ShowNotSaved(window);
    SetContactRow(window, listId, -1, values);
}

void AddNote(EntityListWindow& window, const wchar_t* ownerId, int ownerType, int listId) {
    NoteDialogValues values;
    if (!RunNoteDialog(window.Handle(), true, values))
        return;
    wchar_t folder[kPathSize];
    LRecord note;
    note.CreateNew(TableFolder(window, kNotesTable, folder));
    note.SetString(kNoteSubject, values.subject);
    note.SetString(kNote, values.description.Text());
    SetLink(note, kNoteRelatedToType, kNoteRelatedToID, ownerId, ownerType);
    if (!note.Flush() || !note.Id()[0]) {
        ShowNotSaved(window);
        return;
    }
    if (values.attachment[0])
        ReplaceNoteAttachment(*window.Options(), note, values.attachment);
    SetNoteRow(window, listId, -1, note);
}

void AddTodo(EntityListWindow& window, const wchar_t* ownerId, int ownerType, int listId) {
    TodoDialogValues values;
    if (!RunTodoDialog(window.Handle(), true, values))
        return;
    wchar_t folder[kPathSize];
    LRecord todo;
    todo.CreateNew(TableFolder(window, kTodosTable, folder));
    ToTodo(todo, values);
    SetLink(todo, kTodoRelatedToType, kTodoRelatedToID, ownerId, ownerType);
    if (!todo.Flush() || !todo.Id()[0]) {
        ShowNotSaved(window);
        return;
    }
    SetTodoRow(window, listId, -1, values, todo.Id());
}

void AddEvent(EntityListWindow& window, const wchar_t* ownerId, int ownerType, int listId) {
    EventDialogValues values;
    values.startTime = static_cast<long long>(time(nullptr));
    // As New in the event view: only a planned event's reminder fires, and a new event that
    // showed no status kept its reminder silent.
    CopyStringW(L"Planned", values.status, kQuickAddTextSize);
    if (!RunEventDialog(window.Handle(), true, *window.Options(), values))
        return;
    wchar_t folder[kPathSize];
    LRecord event;
    event.CreateNew(TableFolder(window, kCalendarNotesTable, folder));
    ToEvent(event, values);
    SetLink(event, kCalendarNoteRelatedToType, kCalendarNoteRelatedToID, ownerId, ownerType);
    if (!event.Flush() || !event.Id()[0]) {
        ShowNotSaved(window);
        return;
    }
    SetEventRow(window, listId, -1, values, event.Id());
}

void EditNote(EntityListWindow& window, LRecord& note, int listId, int row) {
    NoteDialogValues values;
    note.GetString(values.subject, kNoteSubject, L"");
    note.GetLString(kNote, values.description);
    note.GetString(values.attachment, kNoteAttachment, L"");
    NoteDialogValues before;
    CopyStringW(values.subject, before.subject, kQuickAddTextSize);
    before.description.AssignString(values.description);
    CopyStringW(values.attachment, before.attachment, kQuickAddTextSize);
    if (!RunNoteDialog(window.Handle(), false, values))
        return;
    bool pathChanged = _wcsicmp(values.attachment, before.attachment) != 0;
    if (!pathChanged && wcscmp(values.subject, before.subject) == 0 &&
        wcscmp(values.description.Text(), before.description.Text()) == 0)
        return;
    if (pathChanged)
        ReplaceNoteAttachment(*window.Options(), note, values.attachment);
    note.SetString(kNoteSubject, values.subject);
    note.SetString(kNote, values.description.Text());
    if (!note.Flush())
        ShowNotSaved(window);
    SetNoteRow(window, listId, row, note);
}

void EditTodo(EntityListWindow& window, LRecord& todo, int listId, int row) {
    TodoDialogValues values;
    todo.GetString(values.name, kTodoName, L"");
    todo.GetLString(kTodoDescription, values.description);
    todo.GetString(values.status, kTodoStatus, L"");
    values.priority = todo.GetInt(kTodoPriority, 0);
    if (!RunTodoDialog(window.Handle(), false, values))
        return;
    ToTodo(todo, values);
    if (!todo.Flush())
        ShowNotSaved(window);
    SetTodoRow(window, listId, row, values, todo.Id());
}

void EditEvent(EntityListWindow& window, LRecord& event, int listId, int row) {
    EventDialogValues values;
    wchar_t start[kPathSize];
    event.GetString(values.topic, kCalendarNoteName, L"");
    event.GetLString(kCalendarNoteDescription, values.description);
    event.GetString(values.type, kCalendarNoteType, L"");
    event.GetString(values.status, kCalendarNoteStatus, L"");
    event.GetString(values.owner, kCalendarNoteAssignedTo, L"");
    event.GetString(values.duration, kCalendarNoteDuration, kDefaultDuration);
    event.GetString(start, kCalendarNoteDateTimeStart, L"");
    if (!ParseStoredStartTime(start, &values.startTime))
        values.startTime = static_cast<long long>(time(nullptr));
    values.reminder = event.GetInt(kCalendarNoteReminderDisplay, -1);
    if (!RunEventDialog(window.Handle(), false, *window.Options(), values))
        return;
    ToEvent(event, values);
    if (!event.Flush())
        ShowNotSaved(window);
    SetEventRow(window, listId, row, values, event.Id());
}

void EditContact(EntityListWindow& window, LRecord& contact, int listId, int row) {
    ContactDialogValues values;
    CopyStringW(contact.Id(), values.id, kQuickAddTextSize);
    contact.GetString(values.prefix, kContactSalutation, L"");
    contact.GetString(values.firstName, kContactFirstName, L"");
    contact.GetString(values.lastName, kContactLastName, L"");
    contact.GetLString(kContactDescription, values.description);
    contact.GetLString(kContactPrimaryAddress, values.address);
    contact.GetString(values.email, kContactEmail, L"");
    contact.GetString(values.homePhone, kContactPhoneHome, L"");
    contact.GetString(values.mobile, kContactPhoneMobile, L"");
    // The dialog writes the contact itself.
    contact.Close();
    if (RunContactDialog(window.Handle(), false, *window.Options(), values))
        SetContactRow(window, listId, row, values);
}

const wchar_t* TableOfKind(RelatedListKind kind) {
    switch (kind) {
    case kRelatedContactsList:
        return kContactsTable;
    case kRelatedTodosList:
        return kTodosTable;
    case kRelatedEventsList:
        return kCalendarNotesTable;
    default:
        return kNotesTable;
    }
}

bool DeleteItem(RelatedListKind kind, const wchar_t* id, const BusinessOptions& options) {
    switch (kind) {
    case kRelatedContactsList:
        return DeleteContactWithRelatedItems(options, id);
    case kRelatedTodosList:
        return DeleteTodoRecord(id, options);
    case kRelatedEventsList:
        return DeleteEventRecord(id, options);
    default:
        return DeleteNoteRecord(id, options);
    }
}

} // namespace

void AddRelatedItem(const wchar_t* ownerId, EntityListWindow& window, int ownerType) {
    if (!ownerId || !ownerId[0])
        return;
    RelatedListKind kind = KindOfTab(window.ActiveRelatedTab());
    int listId = window.RelatedListId(kind);
    if (listId < 0 || !window.Item(listId))
        return;
    switch (kind) {
    case kRelatedContactsList:
        if (ownerType == kOwnerAccount)
            AddContact(window, ownerId, listId);
        break;
    case kRelatedNotesList:
        AddNote(window, ownerId, ownerType, listId);
        break;
    case kRelatedTodosList:
        AddTodo(window, ownerId, ownerType, listId);
        break;
    case kRelatedEventsList:
        AddEvent(window, ownerId, ownerType, listId);
        break;
    }
    UpdateRelatedButtons(window);
}

void EditRelatedItem(EntityListWindow& window) {
    int listId = -1, row = -1;
    wchar_t id[kPathSize];
    if (!FirstSelectedItem(window, &listId, &row, id))
        return;
    RelatedListKind kind = KindOfTab(window.ActiveRelatedTab());
    wchar_t folder[kPathSize];
    LRecord record;
    if (!IsSafeRecordId(id) || !record.Open(id, TableFolder(window, TableOfKind(kind), folder)))
        return;
    switch (kind) {
    case kRelatedContactsList:
        EditContact(window, record, listId, row);
        break;
    case kRelatedNotesList:
        EditNote(window, record, listId, row);
        break;
    case kRelatedTodosList:
        EditTodo(window, record, listId, row);
        break;
    case kRelatedEventsList:
        EditEvent(window, record, listId, row);
        break;
    }
}

void DeleteSelectedRelatedItems(EntityListWindow& window) {
    int listId = ActiveRelatedListId(window);
    if (listId < 0 || !window.Item(listId) || window.GetSelectedListCount(listId) == 0)
        return;
    if (!AskOkCancel(L"Delete", L"Cancel", window.Handle(),
                     L"Do you want to delete the selected record(s)?", L"Confirm Delete"))
        return;
    RelatedListKind kind = KindOfTab(window.ActiveRelatedTab());
    wchar_t id[kPathSize];
    for (int row = window.GetListItemCount(listId) - 1; row >= 0; --row) {
        if (!IsListItemSelected(window.Handle(), listId, row))
            continue;
        ReadRelatedRowId(window, listId, row, id);
        if (DeleteItem(kind, id, *window.Options()))
            DeleteListItem(window.Handle(), listId, row);
    }
    UpdateRelatedButtons(window);
}

bool DeleteNoteRecord(const wchar_t* noteId, const BusinessOptions& business) {
    if (!noteId || !IsSafeRecordId(noteId))
        return false;
    wchar_t folder[kPathSize], attachments[kPathSize];
    business.TableFolder(folder, kNotesTable);
    LRecord note;
    if (!LRecord::Exists(folder, noteId) || !note.Open(noteId, folder))
        return false;
    DeleteNoteAttachments(business, note);
    note.Close();
    if (!LRecord::Delete(folder, noteId))
        return false;
    // A folder left without NoteAttachment pointing into it goes too.
    if (GetNoteAttachmentFolder(business, noteId, attachments))
        ForceDeleteFolderTree(attachments);
    return true;
}
