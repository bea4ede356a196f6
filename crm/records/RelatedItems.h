#pragma once
// The related-to link of to-dos, events and notes: a type field (1 account, 2 contact, 3 lead)
// and an id field per table. Related-to ids compare without regard to case.

class LRecord;

struct RelatedTable {
    const wchar_t* name;
    const wchar_t* typeField;
    const wchar_t* idField;
    bool isNotes;
};

// Notes, Todos and CalendarNotes.
extern const RelatedTable kRelatedTables[3];

// The record's link names the owner (type and id, the id in any case).
bool IsRelatedTo(const LRecord& record, const RelatedTable& table, int type, const wchar_t* id);
