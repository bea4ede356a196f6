#pragma once
// What the related-list operations share: the lists' columns, which list the active tab
// shows, and the reading and writing of their rows.

#include "crm/views/EntityListWindow.h"

class LRecord;

// Column counts including column 0 (the delete cross) and the hidden id column at the end.
constexpr int kContactColumns = 9;
constexpr int kNoteColumns = 5;
constexpr int kTodoColumns = 6;
constexpr int kEventColumns = 10;

extern const LListColumn kRelatedContactColumns[];
extern const LListColumn kRelatedNoteColumns[];
extern const LListColumn kRelatedTodoColumns[];
extern const LListColumn kRelatedEventColumns[];

// The list kind of an active tab value (0 contacts, 1 notes, 2 to-dos, 3 events).
RelatedListKind KindOfTab(int tab);
// The list of the active tab; -1 when the window has none.
int ActiveRelatedListId(const EntityListWindow& window);
// The number of columns of that kind's list.
int RelatedColumnCount(RelatedListKind kind);

// A row's record id (last column) into out (260).
void ReadRelatedRowId(const EntityListWindow& window, int listId, int row, wchar_t* out);
// Appends a row: cells[0] .. cells[count - 2] for columns 1 .. count - 1 and the id last; the
// row shows the delete cross. Answers the row.
int AppendRelatedRow(EntityListWindow& window, int listId, const wchar_t* const* cells, int count);
// Sets columns 1 .. count of a row.
void SetRelatedRowCells(EntityListWindow& window, int listId, int row, const wchar_t* const* cells,
                        int count);
// Selects only that row and shows it.
void SelectOnlyRelatedRow(EntityListWindow& window, int listId, int row);

// A stored event start "YYYY-MM-DD HH:MM:SS" with every part in range and a year from 1970 to
// 3000 (64-bit times: events after 2038 keep their start) as a time value; false otherwise.
bool ParseStoredStartTime(const wchar_t* text, long long* out);

// CopyNoteAttachment, made safe for a source inside the note's own attachment folder (which
// CopyNoteAttachment empties first): such a file is first copied aside. True when stored.
bool ReplaceNoteAttachment(const BusinessOptions& options, LRecord& note, const wchar_t* source);
