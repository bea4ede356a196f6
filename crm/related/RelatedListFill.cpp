// Filling the related lists from the records attached to the shown owner.

#include "crm/related/RelatedLists.h"
#include "crm/related/RelatedListTables.h"

#include "crm/business/BusinessOptions.h"
#include "crm/records/NoteAttachments.h"
#include "crm/records/RecordFields.h"
#include "crm/records/RelatedItems.h"
#include "quarn/base/TextConvert.h"
#include "quarn/files/LPaths.h"
#include "quarn/store/LRecordIterator.h"
#include "quarn/ui/lists/LListSorter.h"

#include <commctrl.h>

#include <cwchar>

namespace {

// Empties the list; false when there is nothing to fill it with.
bool StartFill(EntityListWindow& window, int listId, const wchar_t* ownerId) {
    if (listId < 0 || !window.Item(listId))
        return false;
    window.ClearList(listId);
    return ownerId && ownerId[0];
}

void SortList(EntityListWindow& window, RelatedListKind kind) {
    if (LListSorter* sorter = window.RelatedSorter(kind))
        SortListViewByColumn(sorter);
}

wchar_t* Field(const LRecord& record, const wchar_t* name, wchar_t* out,
               const wchar_t* defaultValue = L"") {
    return record.GetString(out, name, defaultValue);
}

} // namespace

void FillRelatedContacts(EntityListWindow& window, const wchar_t* ownerId) {
    int listId = window.RelatedListId(kRelatedContactsList);
    if (!StartFill(window, listId, ownerId))
        return;
    wchar_t folder[kPathSize], account[kPathSize];
    window.Options()->TableFolder(folder, kContactsTable);
    wchar_t first[kPathSize], last[kPathSize], description[kPathSize], address[kPathSize],
        email[kPathSize], home[kPathSize], mobile[kPathSize];
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        const LRecord& contact = it.current;
        if (_wcsicmp(Field(contact, kContactAccountID, account), ownerId) != 0)
            continue;
        const wchar_t* cells[] = {Field(contact, kContactFirstName, first),
                                  Field(contact, kContactLastName, last),
                                  Field(contact, kContactDescription, description),
                                  Field(contact, kContactPrimaryAddress, address),
                                  Field(contact, kContactEmail, email),
                                  Field(contact, kContactPhoneHome, home),
                                  Field(contact, kContactPhoneMobile, mobile),
                                  contact.Id()};
        AppendRelatedRow(window, listId, cells, kContactColumns);
    }
    SortList(window, kRelatedContactsList);
}

void FillRelatedNotes(EntityListWindow& window, const wchar_t* ownerId, int ownerType) {
    int listId = window.RelatedListId(kRelatedNotesList);
    if (!StartFill(window, listId, ownerId))
        return;
    const RelatedTable& table = kRelatedTables[0];
    wchar_t folder[kPathSize];
    window.Options()->TableFolder(folder, table.name);
    wchar_t subject[kPathSize], attachment[kPathSize], fileName[kPathSize];
    LString text;
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        LRecord& note = it.current;
        if (!IsRelatedTo(note, table, ownerType, ownerId))
            continue;
        // An attachment left in another business's folder (a restore, a move of the data)
        // comes into this one; the walk saves the note.
        KeepNoteAttachmentInFolder(*window.Options(), note);
        note.GetLString(kNote, text);
        GetFileNamePart(fileName, Field(note, kNoteAttachment, attachment));
        const wchar_t* cells[] = {Field(note, kNoteSubject, subject), text.Text(), fileName,
                                  note.Id()};
        AppendRelatedRow(window, listId, cells, kNoteColumns);
    }
    SortList(window, kRelatedNotesList);
}

void FillRelatedTodos(EntityListWindow& window, const wchar_t* ownerId, int ownerType) {
    int listId = window.RelatedListId(kRelatedTodosList);
    if (!StartFill(window, listId, ownerId))
        return;
    const RelatedTable& table = kRelatedTables[1];
    wchar_t folder[kPathSize];
    window.Options()->TableFolder(folder, table.name);
    wchar_t name[kPathSize], description[kPathSize], status[kPathSize], priority[16];
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        const LRecord& todo = it.current;
        if (!IsRelatedTo(todo, table, ownerType, ownerId))
            continue;
        FormatStringW(priority, 16, L"%d", todo.GetInt(kTodoPriority, 0));
        const wchar_t* cells[] = {Field(todo, kTodoName, name),
                                  Field(todo, kTodoDescription, description),
                                  Field(todo, kTodoStatus, status), priority, todo.Id()};
        AppendRelatedRow(window, listId, cells, kTodoColumns);
    }
    SortList(window, kRelatedTodosList);
}

void FillRelatedEvents(EntityListWindow& window, const wchar_t* ownerId, int ownerType) {
    int listId = window.RelatedListId(kRelatedEventsList);
    if (!StartFill(window, listId, ownerId))
        return;
    const RelatedTable& table = kRelatedTables[2];
    wchar_t folder[kPathSize];
    window.Options()->TableFolder(folder, table.name);
    wchar_t topic[kPathSize], description[kPathSize], type[kPathSize], status[kPathSize],
        owner[kPathSize], duration[kPathSize], start[kPathSize], reminder[16];
    for (LRecordIterator it(folder); it.current.IsBound(); it.Next()) {
        const LRecord& event = it.current;
        if (!IsRelatedTo(event, table, ownerType, ownerId))
            continue;
        int minutes = event.GetInt(kCalendarNoteReminderDisplay, 0);
        reminder[0] = 0;
        if (minutes > 0)
            FormatStringW(reminder, 16, L"%d", minutes);
        const wchar_t* cells[] = {Field(event, kCalendarNoteName, topic),
                                  Field(event, kCalendarNoteDescription, description),
                                  Field(event, kCalendarNoteType, type),
                                  Field(event, kCalendarNoteStatus, status),
                                  Field(event, kCalendarNoteAssignedTo, owner),
                                  Field(event, kCalendarNoteDuration, duration, kDefaultDuration),
                                  Field(event, kCalendarNoteDateTimeStart, start),
                                  reminder,
                                  event.Id()};
        AppendRelatedRow(window, listId, cells, kEventColumns);
    }
    SortList(window, kRelatedEventsList);
}
