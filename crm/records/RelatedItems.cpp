#include "crm/records/RelatedItems.h"

#include "crm/records/RecordFields.h"
#include "quarn/store/LRecord.h"

#include <cwchar>

const RelatedTable kRelatedTables[3] = {
    {kNotesTable, kNoteRelatedToType, kNoteRelatedToID, true},
    {kTodosTable, kTodoRelatedToType, kTodoRelatedToID, false},
    {kCalendarNotesTable, kCalendarNoteRelatedToType, kCalendarNoteRelatedToID, false},
};

bool IsRelatedTo(const LRecord& record, const RelatedTable& table, int type, const wchar_t* id) {
    if (record.GetInt(table.typeField, kRelatedNone) != type)
        return false;
    wchar_t owner[kRecordIdSize];
    record.GetString(owner, table.idField, L"");
    return _wcsicmp(owner, id) == 0;
}
